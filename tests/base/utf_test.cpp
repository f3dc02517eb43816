/*
 * Checks the conversions between UTF-8 and UTF-16 and the search for control characters in UTF-8.
 * Valid text must survive both directions. Broken text is never refused: bad bytes become U+FFFD
 * on the way to UTF-16, and lone surrogates become '?' on the way back. The control character
 * search has an exact test and two quick ones that may only err towards yes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/utf.h"

using namespace slovar;

namespace {

TEST(Utf, RoundTrips) {
    const struct {
        const char* utf8;
        std::u16string utf16;
    } cases[] = {
        {"", u""},
        {"abc", u"abc"},
        {"Ёлка ©", u"Ёлка ©"},
        {"€ — №", u"\u20AC \u2014 \u2116"},
        {"\xF0\x9F\x98\x80 x", u"\U0001F600 x"},  // beyond the BMP: a surrogate pair
        {"\xEF\xBF\xBF", u"\uFFFF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf::toUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(utf::toUtf8(c.utf16), c.utf8) << c.utf8;
    }
}

// After a failure the decoder moves on by one byte and tries again. "\xD0z" therefore keeps its z,
// the three bytes of an encoded surrogate give three replacements, and "\xFF\xD0\x90" recovers to
// a correct А.
TEST(Utf, EachByteThatStartsNoCharacterIsAReplacement) {
    const struct {
        std::string bytes;
        std::u16string utf16;
    } cases[] = {
        {"a\x80z", u"a\uFFFDz"},                            // stray continuation byte
        {"\xD0", u"\uFFFD"},                                // cut at the end
        {"\xD0z", u"\uFFFDz"},                              // missing continuation
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // overlong form
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
        {"\xFF\xD0\x90", u"\uFFFD\u0410"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf::toUtf16(c.bytes), c.utf16);
}

TEST(Utf, LoneSurrogateIsWrittenAsAQuestionMark) {
    EXPECT_EQ(utf::toUtf8(std::u16string{char16_t(0xD800), u'a'}), "?a");
    EXPECT_EQ(utf::toUtf8(std::u16string{u'a', char16_t(0xDC00)}), "a?");
}

TEST(Utf, ControlCharactersAndTheQuickTestsBeforeThem) {
    // length is the number of bytes of the control character that starts at pos, and 0 means that
    // none does. A C1 character takes two bytes, 0xC2 and then 0x80 to 0x9F, so "\xC2\xA0" is just
    // past the range and "\xD0\x85" has the wrong first byte.
    const struct {
        std::string utf8;
        std::size_t pos;
        std::size_t length;
    } cases[] = {
        {"a\tb", 1, 1},     {"\r", 0, 1},       {"\x7F", 0, 1},         {"\xC2\x85", 0, 2},  // C0, DEL, C1
        {"\xC2\x9F", 0, 2}, {"\xC2\xA0", 0, 0}, {"\xC2", 0, 0},         {"\xC2\x0A", 0, 0},  // C2 before LF starts none
        {"\xC2\x0A", 1, 1}, {"\xD0\x85", 0, 0}, {"\xE2\x80\xA8", 0, 0}, {" ", 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf::controlCharacterAt(c.utf8, c.pos), c.length) << c.utf8 << " at " << c.pos;
    // The quick tests never say no where a control character starts.
    for (int b = 0; b < 256; ++b) {
        // The two ends of the C1 range, and a byte that cannot continue a character.
        for (const char next : {'\x80', '\x9F', 'a'}) {
            const std::string two{static_cast<char>(b), next};
            // Tested in one direction: a quick yes without a control character is allowed, as 0xC2
            // alone cannot tell what follows.
            if (utf::controlCharacterAt(two, 0) != 0) {
                EXPECT_TRUE(utf::mayStartControlCharacter(static_cast<unsigned char>(b))) << b;
                std::string eight = "abcdefgh";
                // The pair fills the last two of the eight bytes; the letters before it hold no
                // control character.
                std::memcpy(eight.data() + 6, two.data(), 2);
                EXPECT_TRUE(utf::anyMayStartControlCharacter(bytewords::load(eight.data()))) << b;
            }
        }
    }
    // Ordinary Cyrillic must get a no, or the quick test would save nothing on such text. Its
    // bytes 0x9A and 0x82 lie between 0x80 and 0x9F but do not follow 0xC2.
    EXPECT_FALSE(utf::anyMayStartControlCharacter(bytewords::load("\xD0\x9A\xD0\xBE\xD1\x82 x")));
}

}  // namespace
