#pragma once
// The words a lexeme of the lexicon holds. Mostly one, its lemma's; but
// OpenCorpora files an ordinal numeral under its cardinal (первый under
// один, второй under два) and a few words under their abbreviation (месяц
// under мес, сборник under сб), which a dictionary gives as words of their
// own. So a lexeme holds one word or two, each some of its forms, the first
// of them its lemma.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "import/lexicon/opencorporalexicon.h"

namespace slovar::lexicon {

enum class LexemePart : std::uint8_t {
    Whole,         // every form: the lexeme is one word
    Cardinal,      // the forms but the ordinal's
    Ordinal,       // the ordinal's forms (ADJF, Anum)
    Abbreviation,  // an abbreviation's own forms (Abbr)
    FullWord,      // the forms of the word an abbreviation stands for
};

class LexemeWords {
public:
    struct Word {
        LexemePart part = LexemePart::Whole;
        std::size_t lemma = 0;  // the number of its lemma among the lexeme's forms
    };

    explicit LexemeWords(const OpenCorporaLexicon& lexicon);

    // The words of a lexeme, the one of its lemma first.
    std::vector<Word> wordsOf(const Lexeme& lexeme) const;
    // The word the lexeme's form number form belongs to.
    Word wordOf(const Lexeme& lexeme, std::size_t form) const;
    // Whether a form of that tag belongs to a word that is that part.
    bool takes(LexemePart part, std::uint16_t tag) const;

private:
    bool has(std::uint16_t tag, const std::optional<GrammemeId>& grammeme) const;

    const OpenCorporaLexicon& lexicon_;
    std::optional<GrammemeId> ordinal_;
    std::optional<GrammemeId> abbreviation_;
};

}  // namespace slovar::lexicon
