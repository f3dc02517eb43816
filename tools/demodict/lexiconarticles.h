#pragma once
// The demo's cards from the lexicon. Each lemma of a selection is an entry;
// its lexemes of one kind (one part of speech, one lexeme tag: a noun's
// gender and animacy, a verb's aspect) make one card, whose forms are theirs
// together, and a lemma of several kinds has a card for each, numbered, one
// after another in its entry (ПЕЧЬ: 1. существительное, 2. глагол). A card
// is the word's heading line in italics, then its paradigm
// (paradigmtable.h); the related words the thesaurus has close the lemma's
// last card.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "import/importer.h"
#include "tools/demodict/lexiconselection.h"
#include "tools/demodict/paradigmtable.h"
#include "tools/demodict/thesaurus.h"

namespace slovar::demodict {

class LexiconArticles {
public:
    // The selection is kept by reference and must outlive this.
    LexiconArticles(const lexicon::OpenCorporaLexicon& lexicon, const LexemeSelection& selection,
                    const Thesaurus& thesaurus);

    // The cards of every lemma of the selection, added to source.
    void addCards(import::Source& source);

    // Every form of the lexemes of the entry whose display text is display
    // (Windows-1251 capitals, as the index holds it), in Windows-1251.
    std::vector<std::string> formsOf(std::string_view display) const;

    std::size_t articles() const { return articles_; }
    std::size_t lemmasWithRelated() const { return withRelated_; }

private:
    void addLemma(std::size_t begin, std::size_t end, import::Source& source);
    import::Card cardOf(const std::vector<const SelectedLexeme*>& kind, std::string_view number) const;

    const lexicon::OpenCorporaLexicon& lexicon_;
    const LexemeSelection& selection_;
    const Thesaurus& thesaurus_;
    const SelectedForms forms_;
    const ParadigmTable table_;
    std::unordered_map<std::string, std::vector<const SelectedLexeme*>> lexemesOf_;  // by display text
    std::size_t articles_ = 0;
    std::size_t withRelated_ = 0;
};

}  // namespace slovar::demodict
