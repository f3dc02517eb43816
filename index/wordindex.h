#pragma once
// The word index: three blocks (StringGrid1..3) of 30,000 rows by 3 columns.
// Entries 0-9,999 live in block 0, 10,000-19,999 in block 1, 20,000-49,999 in
// block 2; the index holds at most 50,000 entries. Rows 10,000-29,999 of the
// first two blocks are never filled and read as empty.
//
// Storage: one byte arena per column with an offset table, so a search walks
// contiguous memory instead of 150,000 separately allocated strings.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace slovar {

enum class Column : int { DisplayText = 0, CrossForm = 1, PageNumber = 2 };

class WordIndex {
public:
    static constexpr int kBlocks = 3;
    static constexpr int kBlockRows = 30000;
    static constexpr int kColumns = 3;
    static constexpr std::uint32_t kMaxEntries = 50000;

    // Block and row of an entry number; false for entry numbers of 50,000 and above.
    static bool locate(std::uint32_t entry, int& block, int& row);
    // Entry number of a block's row, or -1 for a row that never holds an entry.
    static long entryAt(int block, int row);

    // Cell reading: the empty text for a cell that no line filled.
    std::string_view cell(int block, int column, int row) const;
    // The text of an entry's column; empty for entries no line filled.
    std::string_view text(std::uint32_t entry, Column column) const;

    // Entries for which the column holds a line (the line count, capped at 50,000).
    std::uint32_t filled(Column column) const;
    // One past the highest entry any column holds: the range a search scans.
    std::uint32_t entryCount() const;

    // Loading: lines arrive in entry order, column by column.
    void clearColumn(Column column);
    void append(Column column, std::string_view line);  // ignored past 50,000
    void reserve(Column column, std::size_t bytes);

    // Loading a line in pieces, as a file's blocks arrive: appendPart adds bytes
    // to the open line, endLine stores it as the next entry, dropOpenLine
    // forgets the bytes of a line that will not be ended. Past 50,000 entries
    // nothing is kept.
    void appendPart(Column column, std::string_view bytes);
    void endLine(Column column);
    void dropOpenLine(Column column);

    // A column as the searches scan it: entry k's text is
    // arena[k == 0 ? 0 : ends[k - 1], ends[k]).
    struct ColumnData {
        std::string_view arena;
        std::span<const std::uint64_t> ends;
    };
    ColumnData columnData(Column column) const;

private:
    struct ColumnStore {
        std::string arena;
        std::vector<std::uint64_t> ends;  // ends[k] = end of entry k in arena
    };
    ColumnStore columns_[kColumns];
};

}  // namespace slovar
