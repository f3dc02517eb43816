#include "session/formsearch.h"

#include <algorithm>

#include "base/russianletters.h"
#include "forms/volumeforms.h"

namespace slovar {

CrossFormTable::CrossFormTable(const WordIndex& index) {
    rows_.reserve(index.entryCount());
    index.store(Column::CrossForm).forEachLine([&](std::size_t entry, std::string_view text) {
        const std::string form = russian::crosswordForm(text);
        rows_.push_back(Row{static_cast<std::uint32_t>(forms_.size()), static_cast<std::uint32_t>(form.size()),
                            static_cast<std::uint32_t>(entry)});
        forms_ += form;
    });
    std::sort(rows_.begin(), rows_.end(), [this](const Row& a, const Row& b) {
        const int order = formOf(a).compare(formOf(b));
        return order != 0 ? order < 0 : a.entry < b.entry;
    });
}

std::vector<std::uint32_t> CrossFormTable::entriesOf(std::string_view form) const {
    const auto first = std::partition_point(rows_.begin(), rows_.end(), [&](const Row& r) { return formOf(r) < form; });
    std::vector<std::uint32_t> entries;
    for (auto it = first; it != rows_.end() && formOf(*it) == form; ++it)
        entries.push_back(it->entry);
    return entries;
}

namespace {

// How many Ё a Windows-1251 text holds, capital or small.
std::size_t yoCount(std::string_view text) {
    constexpr char kCapitalYo = static_cast<char>(0xA8);
    constexpr char kSmallYo = static_cast<char>(0xB8);
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return c == kCapitalYo || c == kSmallYo; }));
}

}  // namespace

LemmaSearch::LemmaSearch() = default;
LemmaSearch::~LemmaSearch() = default;

void LemmaSearch::reset() { tables_.clear(); }

const CrossFormTable& LemmaSearch::table(const Library& library, std::size_t v) const {
    if (tables_.size() != library.size()) {
        tables_.clear();
        tables_.resize(library.size());
    }
    if (!tables_[v])
        tables_[v] = std::make_unique<CrossFormTable>(library[v].index);
    return *tables_[v];
}

void LemmaSearch::search(const Library& library, std::string_view typed, SearchResult& result) const {
    find(library, typed, true, result);
}

void LemmaSearch::searchOthers(const Library& library, std::string_view typed, SearchResult& result) const {
    find(library, typed, false, result);
}

void LemmaSearch::find(const Library& library, std::string_view typed, bool withItself, SearchResult& result) const {
    const std::string word = russian::crosswordForm(typed);
    if (word.empty())
        return;
    const std::size_t typedYos = yoCount(typed);
    std::uint32_t typedText = 0;
    bool named = false;
    for (std::size_t v = 0; v < library.size(); ++v) {
        const Volume& volume = library[v];
        std::vector<std::uint32_t> entries = volume.forms().lemmasOf(typed);
        // A headword the forms do not know is still a lemma of itself.
        const std::vector<std::uint32_t> itself = table(library, v).entriesOf(word);
        std::vector<std::uint32_t> merged;
        std::set_union(entries.begin(), entries.end(), itself.begin(), itself.end(), std::back_inserter(merged));
        entries = std::move(merged);
        for (const std::uint32_t entry : entries) {
            const bool isItself = russian::crosswordForm(volume.index.text(entry, Column::CrossForm)) == word;
            // The word itself is left out of the others (the prefix hits show
            // it) unless it is spelt with Ё where the word has Е (елка, ЁЛКА).
            if (isItself && !withItself && yoCount(volume.index.text(entry, Column::DisplayText)) <= typedYos)
                continue;
            if (isItself && withItself) {
                result.hits.push_back(Hit{static_cast<std::uint32_t>(v), entry, Hit::Kind::Headword, 0});
                continue;
            }
            if (!named) {
                typedText = result.addText(std::string(typed));
                named = true;
            }
            result.hits.push_back(Hit{static_cast<std::uint32_t>(v), entry, Hit::Kind::Lemma, typedText});
        }
    }
}

void CrosswordFormsSearch::search(const Library& library, std::string_view pattern, SearchResult& result) const {
    if (pattern.empty())
        return;
    for (std::size_t v = 0; v < library.size(); ++v) {
        const Volume& volume = library[v];
        volume.forms().matchingForms(pattern, [&](std::uint32_t entry, std::string_view form) {
            if (entry >= volume.index.entryCount())
                return;
            if (russian::crosswordForm(volume.index.text(entry, Column::CrossForm)) == form)
                return;
            result.hits.push_back(
                Hit{static_cast<std::uint32_t>(v), entry, Hit::Kind::Form, result.addText(std::string(form))});
        });
    }
}

}  // namespace slovar
