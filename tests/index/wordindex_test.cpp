#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "wordindex.h"

using namespace slovar;

TEST(WordIndex, EntryNumbersMapToBlockAndRow) {
    const struct {
        std::uint32_t entry;
        int block;
        int row;
    } cases[] = {
        {0, 0, 0}, {9999, 0, 9999}, {10000, 1, 0}, {19999, 1, 9999}, {20000, 2, 0}, {49999, 2, 29999},
    };
    for (const auto& c : cases) {
        int block = -1;
        int row = -1;
        ASSERT_TRUE(WordIndex::locate(c.entry, block, row)) << c.entry;
        EXPECT_EQ(block, c.block) << c.entry;
        EXPECT_EQ(row, c.row) << c.entry;
        EXPECT_EQ(WordIndex::entryAt(c.block, c.row), static_cast<long>(c.entry));
    }
    int block = -1;
    int row = -1;
    EXPECT_FALSE(WordIndex::locate(50000, block, row));
    for (auto [b, r] : {std::pair{0, 10000}, {1, 29999}, {0, 30000}, {3, 0}, {2, -1}})
        EXPECT_EQ(WordIndex::entryAt(b, r), -1) << b << "," << r;
}

TEST(WordIndex, VisitingTheBlocksInOrderVisitsEntriesAscending) {
    long expected = 0;
    for (int block = 0; block < WordIndex::kBlocks; ++block) {
        for (int row = 0; row < WordIndex::kBlockRows; ++row) {
            const long entry = WordIndex::entryAt(block, row);
            if (entry < 0)
                continue;
            ASSERT_EQ(entry, expected);
            ++expected;
        }
    }
    EXPECT_EQ(expected, 50000);
}

TEST(WordIndex, ColumnsFillIndependentlyAndUnfilledCellsReadEmpty) {
    WordIndex index;
    index.append(Column::DisplayText, "A");
    index.append(Column::DisplayText, "");
    index.append(Column::DisplayText, "C");
    index.append(Column::PageNumber, "0010");
    EXPECT_EQ(index.entryCount(), 3u);
    EXPECT_EQ(index.filled(Column::PageNumber), 1u);
    EXPECT_EQ(index.cell(0, 0, 2), "C");
    EXPECT_EQ(index.cell(0, 0, 1), "");
    EXPECT_EQ(index.cell(0, 2, 0), "0010");
    EXPECT_EQ(index.cell(0, 2, 2), "");
    EXPECT_EQ(index.cell(0, 1, 0), "");
    EXPECT_EQ(index.cell(0, 0, 29999), "");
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
    for (int k = 0; k <= 50001; ++k)
        index.append(Column::DisplayText, std::to_string(k));
    EXPECT_EQ(index.filled(Column::DisplayText), 50000u);
    EXPECT_EQ(index.entryCount(), 50000u);
    EXPECT_EQ(index.text(49999, Column::DisplayText), "49999");
    EXPECT_EQ(index.text(50000, Column::DisplayText), "");
}
