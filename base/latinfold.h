#pragma once
// Windows-1251 with Latin letters folded: what the index holds of a headword
// of another Latin-script language, and what a typed word is searched as.
// A letter with a diacritic the code page cannot hold is written as its base
// letter (É as E, Ç as C, Ř as R), a few as two (ß as ss, Æ as AE, Œ as OE);
// combining marks (the stress mark among them) are dropped; any other
// character outside the code page becomes '?'.

#include <cstddef>
#include <string>
#include <string_view>

namespace slovar::latinfold {

// The Latin letters a code point is folded to, in its case; empty for a code
// point that is no folded Latin letter (and for one the code page holds).
std::string_view baseLetters(char32_t codePoint);

// Whether the code point is a combining mark (U+0300 to U+036F).
inline bool isCombiningMark(char32_t codePoint) { return codePoint >= 0x0300 && codePoint <= 0x036F; }

enum class Fold { kept, folded, dropped, replaced };

// Appends the code point to Windows-1251 text: as its byte, its base letters,
// nothing (a combining mark) or '?'; says which.
Fold append(std::string& out, char32_t codePoint);

struct Folded {
    std::string bytes;         // Windows-1251
    std::size_t folded = 0;    // characters written as their base letters or dropped
    std::size_t replaced = 0;  // characters written as '?', invalid UTF-8 or UTF-16 among them
};

Folded toWindows1251(std::string_view utf8);
Folded toWindows1251(std::u16string_view utf16);

}  // namespace slovar::latinfold
