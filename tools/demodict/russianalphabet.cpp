/*
 * Compares words in Russian dictionary order and makes a headword's display and crossword forms,
 * all on Windows-1251 bytes.
 */
#include "russianalphabet.h"

#include <algorithm>

#include "cp1251.h"

namespace slovar::demodict {

namespace {

constexpr unsigned char kStressMark = 0xB4;  // ´, the acute some word lists use

// Letters take odd ranks so that ё, whose byte lies outside а-я, fits into an even gap: е is 2 * 5
// + 1 = 11, ё 12, ж 13. A hyphen sorts before them; other bytes rank from 100 up, past я at 63.
int alphabetRank(unsigned char byte) {
    if (byte == '-')
        return 0;
    if (byte == kSmallYo)
        return 2 * (kSmallE - kSmallA) + 2;
    if (byte >= kSmallA)
        return 2 * (byte - kSmallA) + 1;
    return 100 + byte;
}

}  // namespace

bool isSmallLetter(unsigned char byte) { return byte >= kSmallA || byte == kSmallYo; }

bool alphabeticalLess(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return alphabetRank(static_cast<unsigned char>(x)) < alphabetRank(static_cast<unsigned char>(y));
    });
}

std::string displayText(std::string_view word) { return cp1251::upperCase(word); }

std::string crosswordForm(std::string_view word) {
    std::string form;
    form.reserve(word.size());
    // Raising the case first leaves only the capital Ё to fold: "ёлка" gives "ЕЛКА".
    for (char c : cp1251::upperCase(word)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '-' || byte == ' ' || byte == kStressMark || byte == 0xA0)
            continue;
        form += static_cast<char>(byte == kCapitalYo ? kCapitalE : byte);
    }
    return form;
}

}  // namespace slovar::demodict
