// Ё folded into Е, and the crossword forms of words and patterns.

#include <gtest/gtest.h>

#include <string>

#include "base/russianletters.h"
#include "tests/common/cp1251text.h"

using namespace slovar;
using test::cp;
using test::utf8;

namespace {

// Two forms of the same input: one for words, where anything but a letter is dropped, and one for
// patterns, where positions and signs such as '+' must survive. Inputs are converted to
// Windows-1251 first and results back to UTF-8 for comparison.
TEST(RussianLetters, CrosswordFormsOfWordsAndPatterns) {
    struct Case {
        const char* typed;
        const char* form;     // letters only, capitals, Ё as Е
        const char* pattern;  // every byte kept, capitals, Ё as Е
    };
    // "ё+к+" becomes "ЕК" as a word but "Е+К+" as a pattern. Latin and Ukrainian letters count as
    // letters and are kept in both; digits, hyphens and spaces stay only in the pattern.
    const Case cases[] = {
        {"ёлка", "ЕЛКА", "ЕЛКА"},
        {"Трёхъярусный", "ТРЕХЪЯРУСНЫЙ", "ТРЕХЪЯРУСНЫЙ"},
        {"кто-нибудь", "КТОНИБУДЬ", "КТО-НИБУДЬ"},
        {"ё+к+", "ЕК", "Е+К+"},
        {"2D-cafe", "DCAFE", "2D-CAFE"},
        {"ґанок і їжак", "ҐАНОКІЇЖАК", "ҐАНОК І ЇЖАК"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const std::string typed = cp(c.typed);
        EXPECT_EQ(utf8(russian::crosswordForm(typed)), c.form) << c.typed;
        EXPECT_EQ(utf8(russian::crosswordPattern(typed)), c.pattern) << c.typed;
    }
}

// Folding keeps the case: Ё gives Е and ё gives е. It works on whole strings and on single UTF-16
// units.
TEST(RussianLetters, YoFoldsIntoYeInEitherCase) {
    EXPECT_EQ(utf8(russian::withoutYo(cp("Ёжик и ёлка, Ель"))), "Ежик и елка, Ель");
    EXPECT_EQ(russian::withoutYo(u'Ё'), u'Е');
    EXPECT_EQ(russian::withoutYo(u'ё'), u'е');
    EXPECT_EQ(russian::withoutYo(u'ж'), u'ж');
    EXPECT_TRUE(russian::holdsYo(cp("трёх")));
    EXPECT_TRUE(russian::holdsYo(cp("ЁЖ")));
    EXPECT_FALSE(russian::holdsYo(cp("ЕЖ е")));
}

TEST(RussianLetters, OnlyRussianLettersAreCapitalOrSmallLetters) {
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        const char32_t c = cp1251::toUnicode(byte);
        // Ё lies outside the run А to Я in Unicode, so a plain range check would miss it. Latin
        // and Ukrainian letters must answer false to both questions.
        EXPECT_EQ(russian::isCapitalLetter(byte), c == U'Ё' || (c >= U'А' && c <= U'Я')) << b;
        EXPECT_EQ(russian::isSmallLetter(byte), c == U'ё' || (c >= U'а' && c <= U'я')) << b;
    }
}

}  // namespace
