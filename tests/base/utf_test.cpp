#include <gtest/gtest.h>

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

}  // namespace
