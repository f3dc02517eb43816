#pragma once
// The paradigms: how each form of a lexeme is made from its stem. A form is
// prefix + stem + suffix, the prefix one of the paradigm prefixes of meta.json
// ("", "по", "наи"), the suffix one of suffixes.json, and the form has a tag
// of the gramtab. paradigms.array holds, little-endian, a u16 count of
// paradigms, then for each a u16 length (three times its number of forms)
// and that many u16: the forms' suffix numbers, then their tag numbers, then
// their prefix numbers.
//
// Every number is checked when the file is read, so that nothing that uses
// a paradigm needs to check again.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/lexicon/lexeme.h"
#include "import/lexicon/wordsdawg.h"

namespace slovar::lexicon {

class Paradigms {
public:
    // Reads paradigms.array and suffixes.json of folder; prefixes are the
    // paradigm prefixes (UTF-8), tagCount the number of tags. Throws
    // LexiconError naming the file that is missing or damaged.
    Paradigms(const std::filesystem::path& folder, const std::vector<std::string>& prefixes, std::size_t tagCount);

    std::size_t size() const { return starts_.size() - 1; }
    std::size_t formCount(std::uint16_t paradigm) const { return (starts_[paradigm + 1] - starts_[paradigm]) / 3; }
    std::uint16_t tag(std::uint16_t paradigm, std::size_t form) const;

    // The stem of word (Windows-1251) as the entry's form: word without the
    // form's prefix and suffix. nullopt when the entry names a paradigm or
    // form there is not, or word does not begin and end as the form does.
    std::optional<std::string_view> stemOf(std::string_view word, WordEntry entry) const;

    // Every form of the paradigm on stem (UTF-8), into lexeme.
    void spell(std::uint16_t paradigm, std::string_view stem, Lexeme& lexeme) const;

private:
    struct Affix {
        std::string cp1251;  // as the words DAWG spells it
        std::string utf8;    // as the lexemes are given out
    };
    enum Block { kSuffixes = 0, kTags = 1, kPrefixes = 2 };

    std::uint16_t number(std::uint16_t paradigm, Block block, std::size_t form) const;
    void readSuffixes(const std::filesystem::path& file);
    void readParadigms(const std::filesystem::path& file, std::size_t tagCount);
    void checkParadigm(std::size_t start, std::size_t forms, std::size_t tagCount,
                       const std::filesystem::path& file) const;

    std::vector<Affix> suffixes_;
    std::vector<Affix> prefixes_;
    std::vector<std::uint16_t> numbers_;  // every paradigm's numbers, one after another
    std::vector<std::size_t> starts_;     // where each paradigm begins in numbers_, and the end
};

}  // namespace slovar::lexicon
