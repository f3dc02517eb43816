#pragma once
// The word index: three columns (display text, crossword form, page name),
// line k of each belonging to entry k; the index holds at most 50,000 entries
// (layout::kMaxEntries).
//
// Storage: one byte arena per column with a table of line ends, so a search
// walks contiguous memory instead of 150,000 separately allocated strings.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "index/layout/dictionarylayout.h"

namespace slovar {

enum class Column : int { DisplayText = 0, CrossForm = 1, PageNumber = 2 };

class WordIndex {
public:
    static constexpr int kColumns = 3;
    static constexpr std::uint32_t kMaxEntries = layout::kMaxEntries;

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
        // Takes a file's bytes mapped into memory as the arena, in place of a
        // copy: the bytes are then taken with commit, and unmap(bytes, size)
        // is called when the store lets them go.
        void adoptMapping(const char* bytes, std::size_t size, void (*unmap)(const char*, std::size_t));
        void commit(std::size_t n) { size_ += n; }
        std::size_t size() const { return size_; }
        std::size_t spare() const { return capacity_ - size_; }
        const char* data() const { return bytes_; }
        // Forgets the bytes after size (never those of a stored line).
        void truncate(std::size_t size) { size_ = size; }

        std::size_t lineCount() const { return lines_; }
        bool full() const { return lines_ >= kMaxEntries; }
        // Ends the next line at offset end; ignored when full.
        void addLine(std::uint32_t end) {
            if (!full())
                *lineRoom(1) = end, ++lines_;
        }
        // Room for the ends of n more lines; commitLines(n) keeps them. The
        // loader writes a block's line ends there without a test per line.
        std::uint32_t* lineRoom(std::size_t n);
        void commitLines(std::size_t n) { lines_ += n; }
        void reserveLines(std::size_t count) {
            if (count > lines_)
                lineRoom(count - lines_);
        }
        // Where a line after the stored ones would start: behind the last line end.
        std::size_t nextStart() const {
            if (lines_ == 0)
                return 0;
            std::size_t start = ends_[lines_ - 1] + std::size_t{1};
            if (start < size_ && bytes_[start] == '\n')
                ++start;
            return start;
        }
        // End of the last stored line's text, 0 when none is stored.
        std::uint32_t lastEnd() const { return lines_ == 0 ? 0 : ends_[lines_ - 1]; }

        std::string_view line(std::size_t k) const {
            const std::uint32_t start = k == 0 ? 0 : behindLineEnd(ends_[k - 1]);
            return {bytes_ + start, ends_[k] - start};
        }
        // Calls f(k, text) for every stored line, in order.
        template <class F>
        void forEachLine(F&& f) const {
            const char* arena = bytes_;
            std::uint32_t start = 0;
            for (std::size_t k = 0; k < lines_; ++k) {
                if (k != 0)
                    start = behindLineEnd(ends_[k - 1]);
                f(k, std::string_view(arena + start, ends_[k] - start));
            }
        }

    private:
        // A stored line other than the last is followed by its CR, and perhaps an LF.
        std::uint32_t behindLineEnd(std::uint32_t end) const { return end + (bytes_[end + 1] == '\n' ? 2 : 1); }

        // Unmaps an adopted mapping when the store lets it go.
        struct Mapping {
            const char* bytes = nullptr;
            std::size_t size = 0;
            void (*unmap)(const char*, std::size_t) = nullptr;
            Mapping() = default;
            Mapping(Mapping&& other) noexcept { *this = std::move(other); }
            Mapping& operator=(Mapping&& other) noexcept {
                if (this != &other) {
                    release();
                    bytes = std::exchange(other.bytes, nullptr);
                    size = std::exchange(other.size, 0);
                    unmap = std::exchange(other.unmap, nullptr);
                }
                return *this;
            }
            ~Mapping() { release(); }
            void release() {
                if (bytes && unmap)
                    unmap(bytes, size);
                bytes = nullptr;
            }
        };

        std::unique_ptr<char[]> arena_;
        Mapping mapping_;
        const char* bytes_ = nullptr;  // the arena's or the mapping's bytes
        std::size_t size_ = 0;
        std::size_t capacity_ = 0;
        // A table of line ends: a large one is mapped with its pages made at
        // once (memorytuning.h), rather than one fault per page as the loader
        // first writes it.
        struct LineEndsFree {
            LineEndsFree() noexcept : mappedBytes(0) {}
            explicit LineEndsFree(std::size_t bytes) noexcept : mappedBytes(bytes) {}
            std::size_t mappedBytes;  // 0: allocated with new[]
            void operator()(std::uint32_t* ends) const;
        };
        static std::unique_ptr<std::uint32_t[], LineEndsFree> allocateLineEnds(std::size_t count);

        std::unique_ptr<std::uint32_t[], LineEndsFree> ends_;
        std::size_t lines_ = 0;
        std::size_t lineCapacity_ = 0;
    };

    ColumnStore& store(Column column) { return columns_[static_cast<int>(column)]; }
    const ColumnStore& store(Column column) const { return columns_[static_cast<int>(column)]; }

private:
    ColumnStore columns_[kColumns];
};

}  // namespace slovar
