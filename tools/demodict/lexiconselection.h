#pragma once
// Which lexemes of OpenCorpora's Russian lexicon become the demo dictionary's
// articles: what a general explanatory dictionary holds.
//
// The rule. A lexeme qualifies when
//  1. its lemma is a common word: its tag marks no proper name (Name, Surn,
//     Patr, Geox, Orgn, Trad), abbreviation (Abbr) or initial (Init), and no
//     erroneous, distorted, slang or archaic word (Erro, Dist, Slng, Arch);
//     informal words (Infr) stay;
//  2. its lemma begins with a letter that has an alphabet button (not Ъ, Ы, Ь);
//     where the lexicon files an ordinal under its cardinal (первый under
//     один) or a word under its abbreviation (месяц under мес), each is a
//     lexeme of its own here (lexemewords.h), the ordinal a numeral;
//  3. a general dictionary has it, which this tells from the lists beside the
//     lexicon (Е and Ё alike):
//     a. it is a function word, pronoun, numeral or predicative (PREP, CONJ,
//        PRCL, NPRO, NUMR, PRED); or
//     b. the thesaurus has it, as a word of its own or among the related
//        words of another; or
//     c. the hunspell word list holds its lemma, or one of its forms (a
//        plural, a participle of a verb), as a word of its own; or
//     d. it is made by a regular rule from a word that qualifies by a, b or
//        c: a reflexive verb in -ся, -сь of a verb; an adverb in -о, -е of
//        an adjective in -ый, -ий, -ой; a noun in -ость of such an
//        adjective; a verbal noun in -ание, -яние, -ение of a verb in -ать,
//        -ять, -еть, -ить; or it reads as a form of such a word: an adverb
//        that is a noun's form (ночью, весной, дома), an adverb по- of an
//        adjective's form or stem (по-своему, по-русски), a noun declined
//        as an adjective or participle (столовая, данные, мороженое).
// So rare technical words, which neither list has, are left out: of the
// lexicon's 174,756 lexemes about 89,300 qualify, with 87,700 lemmas. Each
// lemma is an entry (ПЕЧЬ once, its noun and its verb two articles).
//
// A quick try may keep fewer lemmas: the words asked for, or maxLemmas of
// them by an even sample (evensample.h).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "import/lexicon/lexemewords.h"
#include "import/lexicon/opencorporalexicon.h"
#include "tools/demodict/thesaurus.h"

namespace slovar::demodict {

// The words a hunspell word list (.dic) holds as words of their own, one a
// line before any '/', in Windows-1251 with ё as е.
class WordListWords {
public:
    static WordListWords fromDic(std::string_view dicUtf8);
    // word: Windows-1251; Е and Ё alike.
    bool has(std::string_view word) const;
    std::size_t size() const { return words_.size(); }

private:
    std::unordered_set<std::string> words_;
};

struct SelectedLexeme {
    std::string lemma;         // UTF-8, with ё: the headword (an ordinal's nominative: первый)
    std::string lexiconLemma;  // UTF-8: the lexeme's lemma in the lexicon (один)
    std::uint16_t paradigm = 0;
    std::uint16_t lemmaTag = 0;                             // the tag of the headword's form
    lexicon::LexemePart part = lexicon::LexemePart::Whole;  // which of its lexeme's words (lexemewords.h)
};

// The forms a selected lexeme takes of its lexeme in the lexicon.
class SelectedForms {
public:
    explicit SelectedForms(const lexicon::OpenCorporaLexicon& lexicon) : lexicon_(lexicon), words_(lexicon) {}
    // fn(word, tag) for each, in the paradigm's order, but those in figures
    // (lemmaforms.h); the word (UTF-8) is valid during the call.
    void forEach(const SelectedLexeme& selected,
                 const std::function<void(std::string_view word, std::uint16_t tag)>& fn) const;

private:
    const lexicon::OpenCorporaLexicon& lexicon_;
    const lexicon::LexemeWords words_;
};

struct LexemeSelection {
    // In the lexicon's order: the lemmas in Windows-1251 byte order, the
    // lexemes of one lemma one after another.
    std::vector<SelectedLexeme> lexemes;
    std::size_t lemmas = 0;  // distinct lemmas among them
    std::size_t lexemesRead = 0;
    std::size_t marked = 0;  // names, abbreviations, erroneous, slang and archaic words
    std::size_t withoutAlphabetButton = 0;
    std::size_t rare = 0;        // common words neither list has
    std::size_t derived = 0;     // qualified as made from a word that qualifies
    std::size_t sampledOut = 0;  // lemmas left out for maxLemmas or onlyWords
};

struct SelectionLimits {
    std::size_t maxLemmas = 0;           // 0: every lemma that qualifies
    std::vector<std::string> onlyWords;  // UTF-8, any case; empty: every lemma
};

LexemeSelection selectLexemes(const lexicon::OpenCorporaLexicon& lexicon, const WordListWords& wordList,
                              const Thesaurus& thesaurus, const SelectionLimits& limits = {});

}  // namespace slovar::demodict
