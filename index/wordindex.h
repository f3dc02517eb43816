#pragma once
// The word index: three blocks (StringGrid1..3) of 30,000 rows by 3 columns.
// Entries 0-9,999 live in block 0, 10,000-19,999 in block 1, 20,000-49,999 in
// block 2; the index holds at most 50,000 entries. Rows 10,000-29,999 of the
// first two blocks are never filled and read as empty.
//
// Storage: one byte arena per column with a table of line spans, so a search
// walks contiguous memory instead of 150,000 separately allocated strings.

#include <cstddef>
#include <cstdint>
#include <memory>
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

    // Where a line's text lies in its column's arena.
    struct LineSpan {
        std::uint64_t begin;
        std::uint64_t end;
    };

    // A column's storage. The loader reads a file's bytes straight into the
    // arena and records each line as a span of it, so loading copies nothing;
    // line ends stay in the arena between the texts.
    class ColumnStore {
    public:
        // Room for n more bytes at the end of the arena; commit(n) keeps them.
        char* room(std::size_t n);
        void commit(std::size_t n) { size_ += n; }
        std::size_t size() const { return size_; }
        std::size_t spare() const { return capacity_ - size_; }
        const char* data() const { return arena_.get(); }
        // Forgets the bytes after size (never those of a stored line).
        void truncate(std::size_t size) { size_ = size; }

        bool full() const { return lines_.size() >= kMaxEntries; }
        void addLine(std::uint64_t begin, std::uint64_t end) {  // ignored when full
            if (!full()) lines_.push_back({begin, end});
        }
        std::span<const LineSpan> lines() const { return lines_; }
        void reserveLines(std::size_t count) { lines_.reserve(count); }

    private:
        std::unique_ptr<char[]> arena_;
        std::size_t size_ = 0;
        std::size_t capacity_ = 0;
        std::vector<LineSpan> lines_;
    };

    ColumnStore& store(Column column) { return columns_[static_cast<int>(column)]; }
    const ColumnStore& store(Column column) const { return columns_[static_cast<int>(column)]; }

private:
    ColumnStore columns_[kColumns];
};

}  // namespace slovar
