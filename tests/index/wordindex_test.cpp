/*
 * Fills the columns of a WordIndex by append and reads the cells back by entry number and column.
 * The columns grow separately, the longest one gives the entry count, and a cell that was not
 * filled reads as an empty string.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "index/wordindex.h"

using namespace slovar;

TEST(WordIndex, ColumnsFillIndependentlyAndUnfilledCellsReadEmpty) {
    WordIndex index;
    index.append(Column::DisplayText, "A");
    index.append(Column::DisplayText, "");
    index.append(Column::DisplayText, "C");
    index.append(Column::PageNumber, "0010");
    // An appended empty text takes up a cell, so DisplayText has three and "C" is entry 2, while
    // PageNumber has one.
    EXPECT_EQ(index.entryCount(), 3u);
    EXPECT_EQ(index.filled(Column::PageNumber), 1u);
    EXPECT_EQ(index.text(2, Column::DisplayText), "C");
    EXPECT_EQ(index.text(1, Column::DisplayText), "");
    EXPECT_EQ(index.text(0, Column::PageNumber), "0010");
    EXPECT_EQ(index.text(2, Column::PageNumber), "");
    EXPECT_EQ(index.text(0, Column::CrossForm), "");
    EXPECT_EQ(index.text(29999, Column::DisplayText), "");
    EXPECT_EQ(index.text(100, Column::DisplayText), "");
}

TEST(WordIndex, AppendedTextsComeBackAsTheyWereGiven) {
    // Texts a file could not hold, too: a leading LF, a CR inside, empty ones.
    const std::string texts[] = {"A", "\nB", "", "\n", "C\rD", "", "\r\n", "E"};
    WordIndex index;
    for (const std::string& t : texts)
        index.append(Column::CrossForm, t);
    for (std::uint32_t k = 0; k < std::size(texts); ++k)
        EXPECT_EQ(index.text(k, Column::CrossForm), texts[k]) << k;
}

TEST(WordIndex, KeepsAtMostFiftyThousandEntries) {
    WordIndex index;
    // The loop appends 50002 texts, "0" to "50001"; the last two are dropped without an exception,
    // and entry 49999 keeps its own text.
    for (int k = 0; k <= 50001; ++k)
        index.append(Column::DisplayText, std::to_string(k));
    EXPECT_EQ(index.filled(Column::DisplayText), 50000u);
    EXPECT_EQ(index.entryCount(), 50000u);
    EXPECT_EQ(index.text(49999, Column::DisplayText), "49999");
    EXPECT_EQ(index.text(50000, Column::DisplayText), "");
}
