#pragma once
// Every search of the session is one strategy: it takes what the user typed
// and appends its hits, each naming its volume and entry, over the whole
// library, volume after volume unless it ranks its hits itself.

#include <string_view>

#include "session/hit.h"
#include "session/library.h"

namespace slovar {

class SearchStrategy {
public:
    virtual ~SearchStrategy() = default;
    // text is Windows-1251, as typed (the strategy upper-cases it).
    virtual void search(const Library& library, std::string_view text, SearchResult& result) const = 0;
};

// Every entry whose display text begins with the upper-cased text; in the
// order of the volumes and, within one, in entry order.
class PrefixSearch : public SearchStrategy {
public:
    void search(const Library& library, std::string_view text, SearchResult& result) const override;
};

// Every entry whose crossword form has the pattern's length and agrees with
// the upper-cased pattern wherever it holds no '+'. A volume whose crossword
// index holds no Ё reads a Ё of the pattern as Е.
class CrosswordSearch : public SearchStrategy {
public:
    void search(const Library& library, std::string_view pattern, SearchResult& result) const override;
    // The same over one volume, the library's volume number v.
    void searchVolume(const Volume& volume, std::uint32_t v, std::string_view pattern, SearchResult& result) const;
};

}  // namespace slovar
