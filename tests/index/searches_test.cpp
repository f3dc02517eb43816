/*
 * Checks two searches over a WordIndex: findHeadwords, which matches the beginning of an entry,
 * and findCrosswordWords, which matches a whole entry against a pattern. The tests fill one
 * column, run their queries and compare the hits, which are entry numbers in ascending order.
 * Typed lower case finds upper-case entries, while the stored text is compared as it stands.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/cp1251text.h"
#include "index/searches.h"

using namespace slovar;

namespace {

using test::cp;

// An entry's number is its position in the list, because append adds at the end of the column; the
// hit lists below rely on this.
WordIndex indexOf(Column column, const std::vector<const char*>& texts) {
    WordIndex index;
    for (const char* t : texts)
        index.append(column, cp(t));
    return index;
}

}  // namespace

TEST(HeadwordSearch, Rules) {
    const WordIndex index = indexOf(Column::DisplayText, {
                                                             "АБВ",   // 0
                                                             "АБ",    // 1
                                                             "абв",   // 2: lower case in the index is found by nothing
                                                             "АБВГ",  // 3
                                                             "",      // 4
                                                             "А Б",   // 5
                                                             "+А",    // 6
                                                             "АБВ",   // 7: duplicate of 0
                                                             "ЁЖ",    // 8
                                                             "ABC",   // 9
                                                         });
    // A hit must begin with the typed text: "АБВ" finds 0, 3 and 7, but "Б" finds nothing though
    // it stands inside several entries. An empty query finds nothing rather than everything, and
    // '+' is an ordinary character here.
    const struct {
        const char* typed;
        Hits hits;
    } cases[] = {
        {"", {}},
        {"а", {0, 1, 3, 5, 7}},
        {"А", {0, 1, 3, 5, 7}},
        {"абв", {0, 3, 7}},
        {"АбВ", {0, 3, 7}},
        {"АБВГ", {3}},
        {"АБВГД", {}},
        {"А ", {5}},
        {" ", {}},
        {"+", {6}},
        {"ё", {8}},
        {"abc", {9}},
        {"Б", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(findHeadwords(index, cp(c.typed)), c.hits) << c.typed;
}

TEST(HeadwordSearch, EntriesInEveryBlockInEntryOrder) {
    WordIndex index;
    // Matches lie at 0, 10000, 20000, 30000 and 40000, so a search that stopped early or restarted
    // its numbering would lose or misnumber hits.
    for (int k = 0; k < 50000; ++k)
        index.append(Column::DisplayText, k % 10000 == 0 ? cp("Я") : "X");
    EXPECT_EQ(findHeadwords(index, cp("я")), (Hits{0, 10000, 20000, 30000, 40000}));
}

TEST(CrosswordSearch, Rules) {
    const WordIndex index =
        indexOf(Column::CrossForm, {
                                       "КОШКА",   // 0
                                       "КОШКИ",   // 1
                                       "кошка",   // 2: lower case in the index is matched only by '+'
                                       "МЫШКА",   // 3
                                       "КОШК",    // 4
                                       "КОШКАН",  // 5
                                       "К?Ш*.",   // 6
                                       "К Ш К",   // 7
                                       "КОШКА",   // 8: duplicate of 0
                                       "",        // 9
                                   });
    // '+' stands for exactly one character, so the lengths must agree: "к+ш+а" finds 0 and 8 but
    // not the six-letter entry 5, which "++++++" does find. '?' and '*' match only themselves.
    const struct {
        const char* pattern;
        Hits hits;
    } cases[] = {
        {"", {}},
        {"к+ш+а", {0, 8}},
        {"К+Ш+А", {0, 8}},
        {"+++++", {0, 1, 2, 3, 6, 7, 8}},
        {"кошк+", {0, 1, 8}},
        {"+ош+а", {0, 8}},
        {"+++КА", {0, 3, 8}},
        {"К?Ш*.", {6}},
        {"К+Ш+.", {6}},
        {"К?+++", {6}},
        {"К+Ш+К", {7}},
        {"К Ш К", {7}},
        {"++++++", {5}},
        {"++++", {4}},
        {"+++++++++++", {}},
        {"КОШ", {}},
        {"?????", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(findCrosswordWords(index, cp(c.pattern)), c.hits) << c.pattern;
}
