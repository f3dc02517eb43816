/*
 * Brings Windows-1251 text to the capitals in which forms are stored and compared, dropping
 * non-letters from words but keeping them in patterns.
 */
#include "forms/crosswordform.h"

#include "base/cp1251.h"

namespace slovar::forms {

namespace {

constexpr unsigned char kCapitalYo = 0xA8;  // Ё
constexpr unsigned char kCapitalIe = 0xC5;  // Е

// A letter of Windows-1251 is a byte that has a case.
bool isLetter(unsigned char byte) { return cp1251::upper(byte) != byte || cp1251::lower(byte) != byte; }

unsigned char capitalWithoutYo(unsigned char byte) {
    const unsigned char capital = cp1251::upper(byte);
    // Upper-casing first lets one comparison catch both ё and Ё.
    return capital == kCapitalYo ? kCapitalIe : capital;
}

}  // namespace

std::string crosswordForm(std::string_view cp1251) {
    std::string form;
    form.reserve(cp1251.size());
    for (char c : cp1251) {
        const auto byte = static_cast<unsigned char>(c);
        if (isLetter(byte))
            form += static_cast<char>(capitalWithoutYo(byte));
    }
    return form;
}

std::string crosswordPattern(std::string_view cp1251) {
    std::string pattern(cp1251);
    // Each byte is replaced in place, so the pattern keeps its length and its positions.
    for (char& c : pattern)
        c = static_cast<char>(capitalWithoutYo(static_cast<unsigned char>(c)));
    return pattern;
}

}  // namespace slovar::forms
