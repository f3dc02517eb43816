/*
 * Runs the headword and crossword searches one volume after another and turns each entry the index
 * finds into a hit tagged with its volume number. Hits are added behind those already in the
 * result, so several searches can fill one result in turn.
 */
#include "session/searchstrategy.h"

#include "base/russianletters.h"
#include "index/searches.h"

namespace slovar {

namespace {

void append(SearchResult& result, std::uint32_t volume, const Hits& entries) {
    result.hits.reserve(result.hits.size() + entries.size());
    for (const std::uint32_t entry : entries)
        result.hits.push_back(Hit{volume, entry, Hit::Kind::Headword, 0});
}

}  // namespace

void PrefixSearch::search(const Library& library, std::string_view text, SearchResult& result) const {
    for (std::size_t v = 0; v < library.size(); ++v)
        append(result, static_cast<std::uint32_t>(v), findHeadwords(library[v].index, text));
}

void CrosswordSearch::search(const Library& library, std::string_view pattern, SearchResult& result) const {
    for (std::size_t v = 0; v < library.size(); ++v)
        searchVolume(library[v], static_cast<std::uint32_t>(v), pattern, result);
}

void CrosswordSearch::searchVolume(const Volume& volume, std::uint32_t v, std::string_view pattern,
                                   SearchResult& result) const {
    // The choice is made per volume: folding Ё where the index does hold it would miss the entries
    // spelt with Ё.
    if (russian::holdsYo(pattern) && !volume.crossHoldsYo())
        append(result, v, findCrosswordWords(volume.index, russian::crosswordPattern(pattern)));
    else
        append(result, v, findCrosswordWords(volume.index, pattern));
}

}  // namespace slovar
