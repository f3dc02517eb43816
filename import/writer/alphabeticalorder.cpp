/*
 * Turns a display text into a sort key: one byte for its letter group, then one weight per byte of
 * text, so that plain byte comparison gives the dictionary order. The weights come from a table
 * built on first use and shared by later calls.
 */
#include "import/writer/alphabeticalorder.h"

#include <array>

#include "base/cp1251.h"
#include "import/writer/letterrooms.h"

namespace slovar::import {
namespace {

// Every byte's weight: a permutation of 0..255, so the key keeps every
// difference of the text.
const std::array<unsigned char, 256>& weights() {
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> w{};
        std::array<bool, 256> placed{};
        int next = 0;
        // Only a byte's first placing counts, which lets the last loop run over all 256 and fill
        // just the gaps.
        auto place = [&](unsigned char byte) {
            if (!placed[byte]) {
                placed[byte] = true;
                w[byte] = static_cast<unsigned char>(next++);
            }
        };
        for (int b = 0; b < 256; ++b)
            if (!cp1251::isLetter(static_cast<unsigned char>(b)))
                place(static_cast<unsigned char>(b));
        // Case counts at each position, not just as a tie-break: A < a < B, so "Ab" sorts before
        // "aa".
        for (unsigned char c = 'A'; c <= 'Z'; ++c) {
            place(c);
            place(static_cast<unsigned char>(c + ('a' - 'A')));
        }
        for (int group = 0; group < kRussianLetters; ++group) {
            const unsigned char capital = groupCapital(group);
            place(capital);
            place(cp1251::lower(capital));
        }
        for (int b = 0; b < 256; ++b)
            place(static_cast<unsigned char>(b));  // the other Cyrillic letters
        return w;
    }();
    return table;
}

}  // namespace

std::string AlphabeticalOrder::key(std::string_view display) {
    std::string key;
    key.reserve(display.size() + 1);
    appendKey(key, display);
    return key;
}

void AlphabeticalOrder::appendKey(std::string& out, std::string_view display) {
    const auto& w = weights();
    // Digits weigh less than letters, so without this leading byte they would sort ahead of А.
    const int group = display.empty() ? kOtherGroup : letterGroupOf(static_cast<unsigned char>(display[0]));
    const std::size_t at = out.size();
    out.resize(at + 1 + display.size());
    // Taken after the resize, which may move the buffer.
    char* key = out.data() + at;
    *key++ = static_cast<char>(group);
    for (char c : display)
        *key++ = static_cast<char>(w[static_cast<unsigned char>(c)]);
}

}  // namespace slovar::import
