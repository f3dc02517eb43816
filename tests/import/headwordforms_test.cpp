// The index forms of a headword: display text and crossword form.

#include <gtest/gtest.h>

#include <string>

#include "import/writer/headwordforms.h"
#include "tests/import/importtestutil.h"

using namespace slovar::import;
using importtest::cp;
using importtest::utf8;

namespace {

TEST(HeadwordForms, DisplayAndCrosswordForms) {
    struct Case {
        std::string headword;
        std::string display;  // UTF-8 here
        std::string cross;
        std::size_t replaced;
    };
    const Case cases[] = {
        {"кот", "КОТ", "КОТ", 0},
        {"ёлка", "ЁЛКА", "ЕЛКА", 0},
        {"кто-нибудь", "КТО-НИБУДЬ", "КТОНИБУДЬ", 0},
        {"трёхъярусный", "ТРЁХЪЯРУСНЫЙ", "ТРЕХЪЯРУСНЫЙ", 0},
        {"за\u0301мок", "ЗАМОК", "ЗАМОК", 0},  // the stress mark is dropped
        {"Нью-Йорк", "НЬЮ-ЙОРК", "НЬЮЙОРК", 0},
        {"по-моему, да!", "ПО-МОЕМУ, ДА!", "ПОМОЕМУДА", 0},
        {"2D-принтер", "2D-ПРИНТЕР", "DПРИНТЕР", 0},
        {"α-частица", "?-ЧАСТИЦА", "ЧАСТИЦА", 1},
        // Latin letters with diacritics become their base letters; what has none, "?".
        {"café 😀", "CAFE ?", "CAFE", 1},
        {"ÉTÉ", "ETE", "ETE", 0},
        {"Straße", "STRASSE", "STRASSE", 0},
        {"Řeka Łaba Øre œuvre", "REKA LABA ORE OEUVRE", "REKALABAOREOEUVRE", 0},
        {"e\u0300lan", "ELAN", "ELAN", 0},  // a combining mark is dropped
        {"ґанок і їжак", "ҐАНОК І ЇЖАК", "ҐАНОКІЇЖАК", 0},
        {"  a\tb\r\nc\x1A ", "A B  C", "ABC", 0},  // control characters never reach an index line
        {" \u0301 ", "", "", 0},
    };
    for (const Case& c : cases) {
        const HeadwordForms forms = HeadwordForms::of(c.headword);
        EXPECT_EQ(utf8(forms.display), c.display) << c.headword;
        EXPECT_EQ(utf8(forms.cross), c.cross) << c.headword;
        EXPECT_EQ(forms.replaced, c.replaced) << c.headword;
    }
}

}  // namespace
