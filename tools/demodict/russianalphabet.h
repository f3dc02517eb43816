#pragma once
// The Russian alphabet over Windows-1251 bytes: which bytes are small letters,
// their dictionary order (Ё right after Е, which byte order does not give) and
// the capitals and crossword spelling of a word.

#include <string>
#include <string_view>

namespace slovar::demodict {

constexpr unsigned char kSmallYo = 0xB8;    // ё
constexpr unsigned char kCapitalYo = 0xA8;  // Ё
constexpr unsigned char kSmallA = 0xE0;     // а
constexpr unsigned char kSmallE = 0xE5;     // е
constexpr unsigned char kSmallYa = 0xFF;    // я
constexpr unsigned char kCapitalE = 0xC5;   // Е

// а-я and ё.
bool isSmallLetter(unsigned char byte);

// Dictionary order: hyphen before every letter, Ё after Е; then by length.
bool alphabeticalLess(std::string_view a, std::string_view b);

// The headword as a dictionary prints it: capitals, Ё kept.
std::string displayText(std::string_view word);

// The word as crossword setters write it: capitals only, Ё as Е, no hyphen,
// blank or stress mark.
std::string crosswordForm(std::string_view word);

}  // namespace slovar::demodict
