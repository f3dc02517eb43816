#include "searches.h"

#include <cstring>

#include "cp1251.h"

namespace slovar {

namespace {

constexpr char kAnyLetter = '+';

// True when text agrees with pattern at every place that does not hold '+';
// both have the same length.
bool agrees(const char* text, std::string_view pattern) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != kAnyLetter && pattern[i] != text[i]) return false;
    }
    return true;
}

}  // namespace

// Scans the display texts in entry order straight from the column's arena: the
// length test, then one memcmp, and no allocation per row.
Hits findHeadwords(const WordIndex& index, std::string_view typed) {
    Hits hits;
    if (typed.empty()) return hits;
    const std::string prefix = cp1251::upperCase(typed);
    const WordIndex::ColumnData column = index.columnData(Column::DisplayText);
    const char* arena = column.arena.data();
    std::uint64_t begin = 0;
    for (std::size_t entry = 0; entry < column.ends.size(); ++entry) {
        const std::uint64_t end = column.ends[entry];
        // An empty display text is never a hit, since the prefix is never empty.
        if (end - begin >= prefix.size() &&
            std::memcmp(arena + begin, prefix.data(), prefix.size()) == 0) {
            hits.push_back(static_cast<std::uint32_t>(entry));
        }
        begin = end;
    }
    return hits;
}

// The length test comes first, so only crossword forms of the pattern's length
// are compared place by place.
Hits findCrosswordWords(const WordIndex& index, std::string_view pattern) {
    Hits hits;
    if (pattern.empty()) return hits;
    const std::string upper = cp1251::upperCase(pattern);
    const WordIndex::ColumnData column = index.columnData(Column::CrossForm);
    const char* arena = column.arena.data();
    std::uint64_t begin = 0;
    for (std::size_t entry = 0; entry < column.ends.size(); ++entry) {
        const std::uint64_t end = column.ends[entry];
        if (end - begin == upper.size() && agrees(arena + begin, upper))
            hits.push_back(static_cast<std::uint32_t>(entry));
        begin = end;
    }
    return hits;
}

}  // namespace slovar
