// The dictionary's order of display texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "import/writer/alphabeticalorder.h"
#include "tests/import/importtestutil.h"

using namespace slovar::import;
using importtest::cp;
using importtest::utf8;

namespace {

TEST(AlphabeticalOrder, RussianOrderWithYoAfterIeEverywhereAndOtherScriptsLast) {
    // clang-format off
    const std::vector<std::string> expected = {
        "А", "А Я", "А-Я", "АБ", "АЕ", "АЕЯ", "АЁ", "АЁА", "АЖ",
        "Е", "ЕЕ", "ЕЯ",                  // Е's words, Ё inside a word after Е...
        "Ё", "ЁЕ", "ЁЁ", "ЁЖ",            // ...and Ё's own words after all of Е's
        "Ж", "ЗЁ",
        "Щ", "ЩЯ", "Ъ", "ЫЗ", "Ь", "Э", "Ю", "Я",
        " А", "-ЛИБО", "1 МАЯ", "2", "?-ЧАСТИЦА", "A", "ABC", "Z", "ЇЖАК", "І",
    };
    // clang-format on
    std::vector<std::string> texts;
    for (const std::string& e : expected)
        texts.push_back(cp(e));
    std::mt19937 random(7);
    std::shuffle(texts.begin(), texts.end(), random);
    std::sort(texts.begin(), texts.end(), AlphabeticalOrder::less);
    std::vector<std::string> sorted;
    for (const std::string& t : texts)
        sorted.push_back(utf8(t));
    EXPECT_EQ(sorted, expected);
}

TEST(AlphabeticalOrder, SmallLettersSortAsTheirCapitals) {
    // The demo dictionary sorts its lemmas in small letters.
    const char* ordered[] = {"ель", "елька", "ёж", "ж", "кто", "кто-то", "ктото"};
    for (std::size_t i = 0; i + 1 < std::size(ordered); ++i) {
        EXPECT_TRUE(AlphabeticalOrder::less(cp(ordered[i]), cp(ordered[i + 1]))) << ordered[i];
        EXPECT_FALSE(AlphabeticalOrder::less(cp(ordered[i + 1]), cp(ordered[i]))) << ordered[i];
    }
}

TEST(AlphabeticalOrder, DifferentTextsNeverTie) {
    // Every byte has a weight of its own, so the order is total and does not
    // depend on the order the source gave.
    std::set<std::string> keys;
    for (int b = 0; b < 256; ++b)
        keys.insert(AlphabeticalOrder::key(cp("Ж") + static_cast<char>(b)));
    EXPECT_EQ(keys.size(), 256u);
}

}  // namespace
