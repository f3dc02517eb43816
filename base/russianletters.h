#pragma once
// The Russian letters as the dictionary holds and compares them. Ё is a
// letter of its own in the alphabet (its button and its pages follow Е's),
// but a word is compared with its Ё written as Е: the crossword form, the
// full-text index and the word list's look-ups all fold it so.

#include <string>
#include <string_view>

namespace slovar::russian {

// In Windows-1251 А..Я and а..я are two runs of 32 bytes; Ё and ё stand apart.
inline constexpr unsigned char kCapitalA = 0xC0;
inline constexpr unsigned char kCapitalIe = 0xC5;  // Е
inline constexpr unsigned char kCapitalYa = 0xDF;
inline constexpr unsigned char kSmallA = 0xE0;
inline constexpr unsigned char kSmallIe = 0xE5;  // е
inline constexpr unsigned char kCapitalYo = 0xA8;
inline constexpr unsigned char kSmallYo = 0xB8;

// А..Я and Ё.
constexpr bool isCapitalLetter(unsigned char byte) {
    return (byte >= kCapitalA && byte <= kCapitalYa) || byte == kCapitalYo;
}
// а..я and ё.
constexpr bool isSmallLetter(unsigned char byte) { return byte >= kSmallA || byte == kSmallYo; }

// Ё as Е and ё as е; any other byte (or UTF-16 unit) as it is.
constexpr unsigned char withoutYo(unsigned char byte) {
    return byte == kCapitalYo ? kCapitalIe : byte == kSmallYo ? kSmallIe : byte;
}
constexpr char16_t withoutYo(char16_t unit) { return unit == u'Ё' ? u'Е' : unit == u'ё' ? u'е' : unit; }
std::string withoutYo(std::string_view word);

// Whether Windows-1251 text holds Ё or ё.
bool holdsYo(std::string_view text);

// The crossword form of a word (Windows-1251), as the index holds it:
// upper-cased, every byte that is not a letter (hyphen, blank, stress mark,
// digit) left out, Ё written as Е.
std::string crosswordForm(std::string_view word);

// A crossword pattern as crossword forms are compared with it: upper-cased,
// Ё read as Е, every other byte ('+' for a letter not known yet) kept where
// it stands.
std::string crosswordPattern(std::string_view typed);

}  // namespace slovar::russian
