#pragma once
// The two index forms of a headword: the display text (what the lists show
// and what opening a hit looks for in its page) and the crossword form.

#include <cstddef>
#include <string>
#include <string_view>

namespace slovar::import {

struct HeadwordForms {
    std::string display;       // Windows-1251, capitals, blanks at the ends trimmed
    std::string cross;         // Windows-1251, letters only, capitals, Ё as Е
    std::size_t replaced = 0;  // characters outside Windows-1251 written as '?'
    std::size_t folded = 0;    // Latin letters written as their base letters, marks dropped

    // From a headword in UTF-8. The stress mark is dropped, control characters
    // (which would end an index line, or the whole file) become blanks, a
    // Latin letter the code page cannot hold becomes its base letter (ÉTÉ is
    // ETE, latinfold.h), any other such character '?'.
    static HeadwordForms of(std::string_view utf8);
};

}  // namespace slovar::import
