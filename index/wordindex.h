#pragma once
// The word index: three blocks (StringGrid1..3) of 30,000 rows by 3 columns.
// Entries 0-9,999 live in block 0, 10,000-19,999 in block 1, 20,000-49,999 in
// block 2; the index holds at most 50,000 entries. Rows 10,000-29,999 of the
// first two blocks are never filled and read as empty.
//
// Storage: one byte arena per column with a table of line ends, so a search
// walks contiguous memory instead of 150,000 separately allocated strings.

#include <cstddef>
#include <cstdint>
#include <memory>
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

    // A column's storage. The loader reads a file's bytes straight into the
    // arena, so loading copies nothing, and line ends stay in the arena between
    // the texts. Of each line only the offset where its text ends is kept: its
    // text starts behind the line end of the line before it (a CR, and an LF
    // directly after that CR), so four bytes a line hold the whole table.
    class ColumnStore {
    public:
        // Offsets are 32-bit: a column's bytes stay below 4 GiB.
        static constexpr std::size_t kMaxBytes = 0xFFFFFFF0u;

        // Room for n more bytes at the end of the arena; commit(n) keeps them.
        char* room(std::size_t n);
        void commit(std::size_t n) { size_ += n; }
        std::size_t size() const { return size_; }
        std::size_t spare() const { return capacity_ - size_; }
        const char* data() const { return arena_.get(); }
        // Forgets the bytes after size (never those of a stored line).
        void truncate(std::size_t size) { size_ = size; }

        std::size_t lineCount() const { return lines_; }
        bool full() const { return lines_ >= kMaxEntries; }
        // Ends the next line at offset end; ignored when full.
        void addLine(std::uint32_t end) {
            if (!full()) *lineRoom(1) = end, ++lines_;
        }
        // Room for the ends of n more lines; commitLines(n) keeps them. The
        // loader writes a block's line ends there without a test per line.
        std::uint32_t* lineRoom(std::size_t n);
        void commitLines(std::size_t n) { lines_ += n; }
        void reserveLines(std::size_t count) {
            if (count > lines_) lineRoom(count - lines_);
        }
        // Where a line after the stored ones would start: behind the last line end.
        std::size_t nextStart() const {
            if (lines_ == 0) return 0;
            std::size_t start = ends_[lines_ - 1] + std::size_t{1};
            if (start < size_ && arena_[start] == '\n') ++start;
            return start;
        }
        // End of the last stored line's text, 0 when none is stored.
        std::uint32_t lastEnd() const { return lines_ == 0 ? 0 : ends_[lines_ - 1]; }

        std::string_view line(std::size_t k) const {
            const std::uint32_t start = k == 0 ? 0 : behindLineEnd(ends_[k - 1]);
            return {arena_.get() + start, ends_[k] - start};
        }
        // Calls f(k, text) for every stored line, in order.
        template <class F>
        void forEachLine(F&& f) const {
            const char* arena = arena_.get();
            std::uint32_t start = 0;
            for (std::size_t k = 0; k < lines_; ++k) {
                if (k != 0) start = behindLineEnd(ends_[k - 1]);
                f(k, std::string_view(arena + start, ends_[k] - start));
            }
        }

    private:
        // A stored line other than the last is followed by its CR, and perhaps an LF.
        std::uint32_t behindLineEnd(std::uint32_t end) const {
            return end + (arena_[end + 1] == '\n' ? 2 : 1);
        }

        std::unique_ptr<char[]> arena_;
        std::size_t size_ = 0;
        std::size_t capacity_ = 0;
        std::unique_ptr<std::uint32_t[]> ends_;
        std::size_t lines_ = 0;
        std::size_t lineCapacity_ = 0;
    };

    ColumnStore& store(Column column) { return columns_[static_cast<int>(column)]; }
    const ColumnStore& store(Column column) const { return columns_[static_cast<int>(column)]; }

private:
    ColumnStore columns_[kColumns];
};

}  // namespace slovar
