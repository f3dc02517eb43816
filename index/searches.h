#pragma once
// The two searches over the word index. Both return entry numbers in ascending
// order, duplicates kept, so a list model can show hits without copying text.

#include <cstdint>
#include <string_view>
#include <vector>

#include "index/wordindex.h"

namespace slovar {

using Hits = std::vector<std::uint32_t>;

// Headword search: entries whose display text begins with the upper-cased
// typed text (Windows-1251 bytes); empty display texts are passed over; an
// empty text gives no hits. No wildcards.
Hits findHeadwords(const WordIndex& index, std::string_view typed);

// Crossword search: entries whose crossword form has exactly as many bytes as
// the upper-cased pattern and agrees with it wherever the pattern holds no '+'.
// An empty pattern gives no hits; the caller skips the search for it, since
// the result lists then keep what they hold.
Hits findCrosswordWords(const WordIndex& index, std::string_view pattern);

}  // namespace slovar
