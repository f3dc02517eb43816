#pragma once
// The small Russian letters of Windows-1251, as the word list and the lexicon
// spell their lemmas. Their dictionary order and the index forms of a
// headword are the importer's (importer.h).

#include <algorithm>
#include <string>
#include <string_view>

namespace slovar::demodict {

constexpr unsigned char kSmallYo = 0xB8;        // ё
constexpr unsigned char kCapitalYo = 0xA8;      // Ё
constexpr unsigned char kSmallA = 0xE0;         // а
constexpr unsigned char kSmallE = 0xE5;         // е
constexpr unsigned char kSmallHardSign = 0xFA;  // ъ
constexpr unsigned char kSmallYeru = 0xFB;      // ы
constexpr unsigned char kSmallSoftSign = 0xFC;  // ь

// а-я and ё.
constexpr bool isSmallLetter(unsigned char byte) { return byte >= kSmallA || byte == kSmallYo; }

// No alphabet button opens the words that begin with Ъ, Ы or Ь.
inline bool beginsWithoutButton(std::string_view word) {
    if (word.empty())
        return false;
    const auto initial = static_cast<unsigned char>(word.front());
    return initial == kSmallHardSign || initial == kSmallYeru || initial == kSmallSoftSign;
}

// The word with ё written as е: the key both spellings of a word share.
inline std::string yoAsE(std::string_view word) {
    std::string key(word);
    std::replace(key.begin(), key.end(), static_cast<char>(kSmallYo), static_cast<char>(kSmallE));
    return key;
}

}  // namespace slovar::demodict
