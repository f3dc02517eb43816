/*
 * Splits a lexeme into the one or two words it holds by looking for the Anum and Abbr grammemes in
 * the tags of its forms. Both grammeme ids are looked up once, at construction. wordsOf picks the
 * parts and their lemmas, and wordOf then uses takes to assign a single form to one of those
 * parts.
 */
#include "import/lexicon/lexemewords.h"

namespace slovar::lexicon {

LexemeWords::LexemeWords(const OpenCorporaLexicon& lexicon)
    : lexicon_(lexicon), ordinal_(lexicon.grammemes().find("Anum")), abbreviation_(lexicon.grammemes().find("Abbr")) {}

// A grammeme the catalogue lacks counts as absent from each tag, so without Anum no lexeme is
// split into cardinal and ordinal.
bool LexemeWords::has(std::uint16_t tag, const std::optional<GrammemeId>& grammeme) const {
    return grammeme && lexicon_.tag(tag).has(*grammeme);
}

std::vector<LexemeWords::Word> LexemeWords::wordsOf(const Lexeme& lexeme) const {
    const std::uint16_t lemmaTag = lexeme.lemma().tag;
    // The first form of the second word: an ordinal after a cardinal's forms,
    // a full word after an abbreviation's.
    const auto second = [&](const std::optional<GrammemeId>& grammeme, bool secondHasIt) -> std::optional<std::size_t> {
        for (std::size_t i = 1; i < lexeme.size(); ++i)
            if (has(lexeme[i].tag, grammeme) == secondHasIt)
                return i;
        return std::nullopt;
    };
    if (!has(lemmaTag, ordinal_))
        if (const auto ordinal = second(ordinal_, true))
            return {{LexemePart::Cardinal, 0}, {LexemePart::Ordinal, *ordinal}};
    if (has(lemmaTag, abbreviation_))
        if (const auto fullWord = second(abbreviation_, false))
            return {{LexemePart::Abbreviation, 0}, {LexemePart::FullWord, *fullWord}};
    return {{LexemePart::Whole, 0}};
}

LexemeWords::Word LexemeWords::wordOf(const Lexeme& lexeme, std::size_t form) const {
    const std::vector<Word> words = wordsOf(lexeme);
    // The two parts of a split take opposite sides of one grammeme test, so exactly one of them
    // claims the form.
    for (const Word& word : words)
        if (takes(word.part, lexeme[form].tag))
            return word;
    return words.front();
}

bool LexemeWords::takes(LexemePart part, std::uint16_t tag) const {
    switch (part) {
    case LexemePart::Whole:
        return true;
    case LexemePart::Cardinal:
        return !has(tag, ordinal_);
    case LexemePart::Ordinal:
        return has(tag, ordinal_);
    case LexemePart::Abbreviation:
        return has(tag, abbreviation_);
    case LexemePart::FullWord:
        return !has(tag, abbreviation_);
    }
    return true;
}

}  // namespace slovar::lexicon
