#pragma once
// Test text: fixtures are written in UTF-8 and compared in the forms the code
// holds, Windows-1251 bytes and the viewer's UTF-16 text.

#include <stdexcept>
#include <string>
#include <string_view>

#include "base/cp1251.h"
#include "base/utf.h"

namespace slovar::test {

// UTF-8 fixture text as Windows-1251 bytes; throws for a character the code
// page cannot hold, so a mistyped fixture fails loudly.
inline std::string cp(std::string_view utf8Text) {
    auto bytes = cp1251::fromUtf8(utf8Text);
    if (!bytes)
        throw std::invalid_argument("fixture text outside Windows-1251: " + std::string(utf8Text));
    return *bytes;
}

// Windows-1251 bytes as UTF-8, for messages and comparisons.
inline std::string utf8(std::string_view cp1251Bytes) { return cp1251::toUtf8(cp1251Bytes); }

// Windows-1251 bytes as the viewer's UTF-16 text.
inline std::u16string utf16(std::string_view cp1251Bytes) { return cp1251::toUtf16(cp1251Bytes); }

// UTF-8 fixture text as UTF-16, and back.
inline std::u16string u16(std::string_view utf8Text) { return utf::toUtf16(utf8Text); }
inline std::string utf8(std::u16string_view text) { return utf::toUtf8(text); }

}  // namespace slovar::test
