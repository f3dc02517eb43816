#pragma once
// The small Russian letters of Windows-1251, as the word list spells its
// lemmas. Their dictionary order and the index forms of a headword are the
// importer's (alphabeticalorder.h, headwordforms.h).

namespace slovar::demodict {

constexpr unsigned char kSmallYo = 0xB8;    // ё
constexpr unsigned char kCapitalYo = 0xA8;  // Ё
constexpr unsigned char kSmallA = 0xE0;     // а
constexpr unsigned char kSmallE = 0xE5;     // е

// а-я and ё.
constexpr bool isSmallLetter(unsigned char byte) { return byte >= kSmallA || byte == kSmallYo; }

}  // namespace slovar::demodict
