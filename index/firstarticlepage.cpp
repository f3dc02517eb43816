#include "index/firstarticlepage.h"

#include <string_view>

#include "index/layout/dictionarylayout.h"

namespace slovar {

// The first page that holds articles holds the beginning of the first of
// them, so its name is the least an entry of the index names.
std::string firstArticlePage(const WordIndex& index) {
    std::string_view first;
    index.store(Column::PageNumber).forEachLine([&](std::size_t, std::string_view page) {
        if (!page.empty() && (first.empty() || page < first))
            first = page;
    });
    return first.empty() ? std::string() : layout::pageFileName(first);
}

}  // namespace slovar
