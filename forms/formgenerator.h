#pragma once
// The word forms of a headword from a hunspell word list (.dic) and its affix
// rules (.aff): Debian's Russian one, hunspell-ru, where it is installed.
//
// A headword is looked up by its crossword form among the lemmas of the word
// list, so every line of the same letters (homonyms, a word listed with Е and
// with Ё, a name and a common noun) counts, and its forms are the union of
// what each line's flags give, the lemma itself among them. Forms are held in
// the crossword form (capitals, letters only, Ё as Е) in Windows-1251; words
// and rules with a letter Windows-1251 cannot hold are left out.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/affixrules.h"

namespace slovar::forms {

struct HunspellFiles;

class FormGenerator {
public:
    // From the texts of an .aff and a .dic file, both UTF-8.
    static FormGenerator fromText(std::string_view affUtf8, std::string_view dicUtf8);
    // Reads the two files; throws IoError when one cannot be read.
    static FormGenerator load(const HunspellFiles& files);
    // The Russian word list where it is installed, else nullopt.
    static std::optional<FormGenerator> installed();

    // The forms of a headword in Windows-1251 or UTF-8, sorted in byte order,
    // without duplicates; empty when the word list has no such lemma.
    std::vector<std::string> formsOf(std::string_view headwordCp1251) const;
    std::vector<std::string> formsOfUtf8(std::string_view headwordUtf8) const;

    // Lines of the word list that were kept, and lemmas (distinct crossword forms).
    std::size_t lineCount() const { return lines_.size(); }
    std::size_t lemmaCount() const;
    // Calls f for each line kept: its word (Windows-1251) and flag field.
    void forEachLine(const std::function<void(std::string_view word, std::string_view flags)>& f) const;

    const AffixRules& rules() const { return rules_; }

private:
    // A text kept in text_: the lines' texts are all kept there, so the word
    // list's 150,000 lines are few allocations and sort fast.
    struct Text {
        std::uint32_t at;
        std::uint32_t size;
    };
    struct Line {
        Text key;  // the word's crossword form
        Text word;
        Text flags;
    };

    Text keep(std::string_view bytes);
    std::string_view text(Text t) const { return std::string_view(text_).substr(t.at, t.size); }
    std::vector<std::string> formsOfKey(const std::string& key) const;

    AffixRules rules_;
    std::string text_;
    std::vector<Line> lines_;  // sorted by key
};

}  // namespace slovar::forms
