#pragma once
// The searches over word forms: a typed word's headwords, and the forms that
// fit a crossword pattern. Each volume answers from its forms file, or for
// lemmas through libhunspell where it has none (forms/volumeforms.h).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "session/searchstrategy.h"

namespace slovar {

// The entries of one volume by their crossword form, Ё read as Е, sorted
// once: a word's own headwords are found by a binary search, not by a pass
// over the whole index (slovar-query lemma - asks thousands of words).
class CrossFormTable {
public:
    explicit CrossFormTable(const WordIndex& index);
    // The entries whose crossword form is form (Ё as Е), ascending.
    std::vector<std::uint32_t> entriesOf(std::string_view form) const;

private:
    struct Row {
        std::uint32_t offset;  // into forms_
        std::uint32_t length;
        std::uint32_t entry;
    };
    std::string_view formOf(const Row& row) const { return std::string_view(forms_).substr(row.offset, row.length); }
    std::string forms_;
    std::vector<Row> rows_;  // by form, then entry
};

// The entries of which the typed word is a form, volume after volume in
// entry order: Lemma hits naming the typed word, and a Headword hit for an
// entry whose crossword form is the word itself. Е and Ё are equal.
class LemmaSearch : public SearchStrategy {
public:
    LemmaSearch();
    ~LemmaSearch() override;

    void search(const Library& library, std::string_view typed, SearchResult& result) const override;
    // Without the headwords that are the word itself, which the prefix hits
    // show: what the headword search lists above them. A headword spelt with
    // Ё where the typed word has Е (ЁЛКА for елка), which the exact prefix
    // search does not find, is kept, as a Lemma hit.
    void searchOthers(const Library& library, std::string_view typed, SearchResult& result) const;
    // Forgets the volumes' tables: a library was loaded anew.
    void reset();

private:
    void find(const Library& library, std::string_view typed, bool withItself, SearchResult& result) const;
    const CrossFormTable& table(const Library& library, std::size_t v) const;
    mutable std::vector<std::unique_ptr<CrossFormTable>> tables_;  // by volume, made on first use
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
