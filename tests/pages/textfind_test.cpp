#include <gtest/gtest.h>

#include <string>

#include "tests/common/cp1251text.h"
#include "pages/textfind.h"

using namespace slovar;
using namespace slovar::test;

namespace {

struct FindCase {
    const char* text;
    const char* what;
    int start;
    int length;
    bool wholeWord;
    bool matchCase;
    int expected;
};

// Offsets are UTF-16 units; every Cyrillic letter is one.
const FindCase kFindCases[] = {
    {"Кот и КОТ", "кот", 0, 100, false, false, 0},
    {"Кот и КОТ", "кот", 1, 100, false, false, 6},  // starts after the first
    {"Кот и КОТ", "кот", 0, 100, false, true, -1},  // with case: neither
    {"Кот и КОТ", "КОТ", 0, 100, false, true, 6},
    {"ёлка ЁЛКА", "ЁЛКА", 1, 100, false, false, 5},     // Ё folds like any letter
    {"Paris PARIS", "paris", 1, 100, false, false, 6},  // Latin too
    {"Éclair éclair", "ÉCLAIR", 1, 100, false, false, 7},
    {"котёнок кот", "кот", 0, 100, true, false, 8},  // whole word skips "котёнок"
    {"котёнок", "кот", 0, 100, true, false, -1},
    {"_кот кот1 кот", "кот", 0, 100, true, false, 10},  // underscore and digit are word characters
    {"(кот)", "кот", 0, 100, true, false, 1},
    {"кот\r\nкот", "кот", 1, 100, true, false, 5},  // a break is no word character
    {"abcabc", "abc", 0, 3, false, false, 0},       // the match must fit the range
    {"abcabc", "abc", 1, 4, false, false, -1},
    {"abcabc", "abc", 1, 5, false, false, 3},
    {"abcabc", "abc", 3, 1 << 30, false, false, 3},  // a range past the end ends there
    {"abcabc", "abc", 7, 10, false, false, -1},      // start past the end
    {"abcabc", "abc", -5, 100, false, false, 0},
    {"abc", "", 0, 10, false, false, -1},  // nothing to find finds nothing
    {"", "a", 0, 10, false, false, -1},
};

TEST(FindText, Cases) {
    for (const FindCase& c : kFindCases)
        EXPECT_EQ(findText(u16(c.text), u16(c.what), c.start, c.length, c.wholeWord, c.matchCase), c.expected)
            << '"' << c.text << "\" / \"" << c.what << "\" from " << c.start << " len " << c.length
            << (c.wholeWord ? " whole word" : "") << (c.matchCase ? " match case" : "");
}

TEST(FindText, StepsThroughOccurrences) {
    const std::u16string text = u16("Слово, слово и СЛОВО.");
    const std::u16string what = u16("слово");
    std::vector<int> found;
    int start = 0;
    for (int p; (p = findText(text, what, start, static_cast<int>(text.size()), false, false)) >= 0;) {
        found.push_back(p);
        start = p + static_cast<int>(what.size());
    }
    EXPECT_EQ(found, (std::vector<int>{0, 7, 15}));
}

TEST(FindExact, FirstOccurrenceWithCase) {
    const std::u16string text = u16("АБВ абв абвгд абв");
    EXPECT_EQ(findExact(text, u16("АБВ")), 0);
    EXPECT_EQ(findExact(text, u16("абв")), 4);
    EXPECT_EQ(findExact(text, u16("бвг")), 9);   // inside a longer word
    EXPECT_EQ(findExact(text, u16("аБв")), -1);  // another case is not found
    EXPECT_EQ(findExact(text, u""), -1);
    EXPECT_EQ(findExact(u"", u16("а")), -1);
}

}  // namespace

// Opening a found word selects its first occurrence that stands as a whole
// word; only a page without one falls back to the first occurrence at all.
TEST(FindOpenedWord, PrefersTheFirstWholeWordOccurrence) {
    struct Case {
        const char* text;
        const char* word;
        int expected;
    };
    // clang-format off
    const Case cases[] = {
        {"АБРАКАДАБРА. АД, ад",       "АД",  13},  // inside a longer word first
        {"CALCIFICATION CAT",          "CAT", 14},
        {"ВОДОВОЗ ВВОД ВОД",           "ВОД", 13},
        {"ГОРА\u0301 ГОРАЗДО",         "ГОРА", 0},  // a stress mark belongs to the word
        {"ПОДВОДА ВОДА",               "ВОД",  3},  // never whole: the first occurrence
        {"АД",                         "АД",   0},
        {"ад АД1 АД_",                 "АД",   3},  // a digit or _ is part of a word, as in find
        {"нет",                        "АД",  -1},
        {"нет",                        "",    -1},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(findOpenedWord(u16(c.text), u16(c.word)), c.expected) << c.text;
}
