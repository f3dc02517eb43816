#pragma once
// The word forms of a headword from the lexicon: every form of every word
// whose lemma is the headword (a lexeme's, or an ordinal's or a full word's
// that the lexicon files under another, lexemewords.h), so that homonyms
// count together (ПЕЧЬ gives the noun's печью and the verb's пеку) and a
// lexeme's irregular forms come with it (человек: людей; идти: шёл; хороший:
// лучше, хорош). Each е of the headword is read also as ё, as the lexicon
// writes ё. A headword that is no lemma of the lexicon (a participle, a
// plural the lexicon files under its singular) gets none.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/lexicon/opencorporalexicon.h"

namespace slovar::lexicon {

// Whether a form is spelled in letters: the lexicon gives ordinals in figures
// too (1-й, 1-го of один), which no text spells out as a word.
bool isSpelledOut(std::string_view word);

class LemmaForms {
public:
    explicit LemmaForms(OpenCorporaLexicon lexicon) : lexicon_(std::move(lexicon)) {}

    // The installed lexicon (lexiconlocation.h); nullopt when there is none
    // or it cannot be read, as for a missing word list.
    static std::optional<LemmaForms> installed();

    // The forms of a headword given in Windows-1251, in any case, as the
    // lexicon spells them (Windows-1251, small letters, with ё), the lemma
    // among them; sorted, without duplicates, without those in figures.
    std::vector<std::string> formsOf(std::string_view headwordCp1251) const;

    const OpenCorporaLexicon& lexicon() const { return lexicon_; }

private:
    OpenCorporaLexicon lexicon_;
};

}  // namespace slovar::lexicon
