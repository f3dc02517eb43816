/*
 * Checks the Windows-1251 conversions in both directions and the code page's own case folding.
 * Single bytes are tested first, over the full range of 256, then whole strings through UTF-8 and
 * UTF-16. The conversion from Unicode can fail and returns an optional, so the tests make sure of
 * a value before they use it or compare the optional as a whole. Case folding is checked by two
 * strings whose letters match index by index.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/cp1251.h"

using namespace slovar;

namespace {

// The 256 byte values in order. The zero byte is part of the string, so a conversion that stops at
// a terminator would fail the round trip.
std::string allBytes() {
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    return bytes;
}

}  // namespace

TEST(Cp1251, EveryByteHasItsOwnCodePointAndComesBack) {
    std::set<char32_t> seen;
    for (int b = 0; b < 256; ++b) {
        const char32_t c = cp1251::toUnicode(static_cast<unsigned char>(b));
        // insert reports false for a code point already in the set, which would mean that two
        // bytes share one and the way back is ambiguous.
        EXPECT_TRUE(seen.insert(c).second) << "byte " << b;
        ASSERT_TRUE(cp1251::fromUnicode(c).has_value()) << "byte " << b;
        EXPECT_EQ(*cp1251::fromUnicode(c), b);
    }
    const std::string bytes = allBytes();
    EXPECT_EQ(cp1251::fromUtf8(cp1251::toUtf8(bytes)), bytes);
    // UTF-16 holds one unit a byte, the byte's code point.
    const std::u16string units = cp1251::toUtf16(bytes);
    // Fatal on a mismatch, because the loop below indexes units up to 255.
    ASSERT_EQ(units.size(), 256u);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(units[static_cast<std::size_t>(b)], cp1251::toUnicode(static_cast<unsigned char>(b))) << "byte " << b;
}

TEST(Cp1251, CodePointsOfTheHighHalf) {
    // Picked where a simple offset would go wrong: 0x88 is the euro sign, and 0x98, which the code
    // page leaves undefined, maps to the code point of the same number.
    const struct {
        unsigned char byte;
        char32_t code;
    } cases[] = {
        {0x80, 0x0402}, {0x88, 0x20AC}, {0x98, 0x0098}, {0x99, 0x2122}, {0xA5, 0x0490}, {0xA8, 0x0401},
        {0xAD, 0x00AD}, {0xB4, 0x0491}, {0xB5, 0x00B5}, {0xB8, 0x0451}, {0xB9, 0x2116}, {0xBF, 0x0457},
        {0xC0, 0x0410}, {0xDF, 0x042F}, {0xE0, 0x0430}, {0xFF, 0x044F}, {0x41, 0x0041}, {0x00, 0x0000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp1251::toUnicode(c.byte), c.code) << int(c.byte);
    }
}

TEST(Cp1251, Utf8Conversion) {
    // The literal is split after \xB9 because a hex escape takes in as many hex digits as follow;
    // "\xB95" would be one escape, not № and a 5.
    EXPECT_EQ(cp1251::toUtf8("\xCA\xEE\xF8\xEA\xE0 \xB9"
                             "5"),
              "Кошка №5");
    EXPECT_EQ(cp1251::fromUtf8("Ёлка €"), std::string("\xA8\xEB\xEA\xE0 \x88"));
    // Empty input is a success with an empty string, not a refusal.
    EXPECT_EQ(cp1251::fromUtf8(""), std::string());
    // Characters the code page cannot hold and malformed UTF-8 are refused.
    for (const char* bad : {"ß", "中", "😀", "\xFF", "\xD0", "\xC0\x80", "\xED\xA0\x80", "\xE2\x82", "a\x80"}) {
        EXPECT_FALSE(cp1251::fromUtf8(bad).has_value()) << bad;
    }
}

TEST(Cp1251, UpperCasingFoldsCyrillicAndLatinLettersOnly) {
    const std::string small =
        *cp1251::fromUtf8("абвгдеёжзийклмнопрстуфхцчшщъыьэюяђѓєѕіїјљњћќўџґabcdefghijklmnopqrstuvwxyz");
    const std::string capital =
        *cp1251::fromUtf8("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯЂЃЄЅІЇЈЉЊЋЌЎЏҐABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // Equal lengths let the loop below pair the letters by index.
    ASSERT_EQ(small.size(), capital.size());
    EXPECT_EQ(cp1251::upperCase(small), capital);
    for (std::size_t i = 0; i < small.size(); ++i) {
        EXPECT_EQ(cp1251::lower(static_cast<unsigned char>(capital[i])), static_cast<unsigned char>(small[i]));
    }
    // Every other byte stays: capitals, digits, '+', µ, №, the undefined 0x98, ...
    const std::set<char> letters(small.begin(), small.end());
    for (int b = 0; b < 256; ++b) {
        if (letters.count(static_cast<char>(b)))
            continue;
        EXPECT_EQ(cp1251::upper(static_cast<unsigned char>(b)), b) << "byte " << b;
    }
}
