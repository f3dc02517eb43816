#include "index/searches.h"

#include <cstring>

#include "base/cp1251.h"

namespace slovar {

namespace {

constexpr char kAnyLetter = '+';

// True when text agrees with pattern at every place that does not hold '+';
// both have the same length.
bool agrees(const char* text, std::string_view pattern) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != kAnyLetter && pattern[i] != text[i])
            return false;
    }
    return true;
}

}  // namespace

// Scans the display texts in entry order straight from the column's arena: the
// length test, then one memcmp, and no allocation per row.
Hits findHeadwords(const WordIndex& index, std::string_view typed) {
    Hits hits;
    if (typed.empty())
        return hits;
    const std::string prefix = cp1251::upperCase(typed);
    index.store(Column::DisplayText).forEachLine([&](std::size_t entry, std::string_view text) {
        // An empty display text is never a hit, since the prefix is never empty.
        if (text.size() >= prefix.size() && std::memcmp(text.data(), prefix.data(), prefix.size()) == 0)
            hits.push_back(static_cast<std::uint32_t>(entry));
    });
    return hits;
}

// The length test comes first, so only crossword forms of the pattern's length
// are compared place by place.
Hits findCrosswordWords(const WordIndex& index, std::string_view pattern) {
    Hits hits;
    if (pattern.empty())
        return hits;
    const std::string upper = cp1251::upperCase(pattern);
    index.store(Column::CrossForm).forEachLine([&](std::size_t entry, std::string_view form) {
        if (form.size() == upper.size() && agrees(form.data(), upper))
            hits.push_back(static_cast<std::uint32_t>(entry));
    });
    return hits;
}

}  // namespace slovar
