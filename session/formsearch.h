#pragma once
// The searches over word forms: a typed word's headwords, and the forms that
// fit a crossword pattern. Each volume answers from its forms file, or for
// lemmas through libhunspell where it has none (forms/volumeforms.h).

#include <string_view>

#include "session/searchstrategy.h"

namespace slovar {

// The entries of which the typed word is a form, volume after volume in
// entry order: Lemma hits naming the typed word, and a Headword hit for an
// entry whose crossword form is the word itself. Е and Ё are equal.
class LemmaSearch : public SearchStrategy {
public:
    void search(const Library& library, std::string_view typed, SearchResult& result) const override;
    // Without the headwords that are the word itself: what the headword
    // search lists above its prefix hits.
    void searchOthers(const Library& library, std::string_view typed, SearchResult& result) const;

private:
    void find(const Library& library, std::string_view typed, bool withItself, SearchResult& result) const;
};

// The forms that fit a crossword pattern, each with its headword's entry:
// Form hits naming the form, volume after volume in entry order. A form that
// is its entry's own crossword form is left out: the crossword search lists
// that entry already.
class CrosswordFormsSearch : public SearchStrategy {
public:
    void search(const Library& library, std::string_view pattern, SearchResult& result) const override;
};

}  // namespace slovar
