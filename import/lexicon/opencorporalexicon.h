#pragma once
// OpenCorpora's Russian lexicon as pymorphy2 compiles it and the npm package
// az ships it (a folder of words.dawg, paradigms.array, suffixes.json,
// gramtab-opencorpora-int.json, grammemes.json and meta.json): every lexeme
// with its forms and their tags, and the lexemes a word is a form of.
//
// A lexeme's part of speech is its lemma's: INFN for a verb, whose personal
// forms, participles and gerunds are forms of the same lexeme with tags of
// their own (VERB, PRTF, PRTS, GRND); ADJF for an adjective, whose short
// forms and comparatives (ADJS, COMP) are forms of it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "import/lexicon/grammemes.h"
#include "import/lexicon/lexeme.h"
#include "import/lexicon/paradigms.h"
#include "import/lexicon/tag.h"
#include "import/lexicon/wordparse.h"
#include "import/lexicon/wordsdawg.h"

namespace slovar::lexicon {

class OpenCorporaLexicon {
public:
    // Reads the folder; throws LexiconError naming the file that is missing
    // or damaged. The words DAWG is checked as it is walked: forEachLexeme,
    // parse and lexemeOf throw LexiconError on a damaged key.
    static OpenCorporaLexicon open(const std::filesystem::path& folder);

    // Every lexeme once, in the byte order of the lemmas in Windows-1251
    // (ё comes before а). The lexeme is valid during the call only.
    void forEachLexeme(const std::function<void(const Lexeme&)>& fn) const;

    // The readings of a word (UTF-8, any case): one for each lexeme and form
    // it is, e.g. "стали" the genitive of "сталь" and a past tense of "стать".
    // Each е of the word is read also as ё, since the lexicon writes ё
    // ("еж" finds "ёж"); a ё is read as itself alone.
    std::vector<WordParse> parse(std::string_view word) const;

    // The whole lexeme of a reading parse gave.
    Lexeme lexemeOf(const WordParse& parse) const;

    std::size_t tagCount() const { return tags_.size(); }
    // Throws ListIndexError for a number the gramtab does not hold.
    const Tag& tag(std::uint16_t index) const;
    const Grammemes& grammemes() const { return grammemes_; }

private:
    explicit OpenCorporaLexicon(const std::filesystem::path& folder);
    std::string_view stemOf(std::string_view word, WordEntry entry) const;

    Grammemes grammemes_;
    std::vector<Tag> tags_;
    Paradigms paradigms_;
    WordsDawg words_;
};

}  // namespace slovar::lexicon
