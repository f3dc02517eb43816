#pragma once
// Searches in the viewer's plain text (UTF-16, viewer offsets).

#include <string_view>

namespace slovar {

// The viewer's find-text operation: the first match of what in
// [start, start + length) (a range past the end ends at the end), or -1.
// Without matchCase, Cyrillic and Latin letters compare ignoring case;
// with wholeWord a match must not touch a letter, digit or underscore on
// either side. A negative start counts from 0, a negative length reaches the
// end of the text; an empty what finds nothing.
int findText(std::u16string_view text, std::u16string_view what, int start, int length, bool wholeWord, bool matchCase);

// Opening a found word: the first exact, case-sensitive occurrence, or -1
// (also for an empty what).
int findExact(std::u16string_view text, std::u16string_view what);

// Opening a found word: the first exact, case-sensitive occurrence that stands
// as a whole word (no letter or digit right before it, none right after it
// and its stress marks); only when there is none, the first occurrence at
// all, as findExact. -1 when what does not occur (or is empty).
int findOpenedWord(std::u16string_view text, std::u16string_view what);

}  // namespace slovar
