#pragma once
// Letters of the texts a page can hold, without a Unicode library: simple
// case folding (to the small letter, one UTF-16 unit for one) and the letter,
// digit and mark tests that find-in-page needs.
//
// Covered exactly: Basic Latin, Latin-1, Latin Extended-A and -B, IPA, the
// combining marks, Greek and Coptic, Cyrillic with its supplement, Armenian,
// Latin Extended Additional, the letterlike symbols, the number forms and the
// full- and half-width forms, and so every character Windows-1251 holds. Other scripts a page may carry
// through \uN (Greek Extended, Hebrew, Arabic, Devanagari, Thai, kana, Han,
// Hangul) count as letters, digits and marks by their main ranges and have no
// case here.

#include <array>

namespace slovar::unicode {

// The small letter of c, or c when it has none (ς and ß stay as they are).
char16_t toLower(char16_t c);

// The capital letter of c, or c when it has none.
char16_t toUpper(char16_t c);

// toLower of every UTF-16 unit, for a caller that folds a whole page:
// lowerTable()[c] == toLower(c).
const std::array<char16_t, 0x10000>& lowerTable();

// A letter or a number (of any kind: ² and Ⅳ count).
bool isLetterOrNumber(char16_t c);

// A combining mark (a stress mark over a vowel, for example).
bool isMark(char16_t c);

}  // namespace slovar::unicode
