/*
 * Holds the parts of the column store that allocate, grow and free memory, and the entry-level
 * calls built on them. Bytes and line ends are each written in two steps: ask for room, write
 * there, then commit, and only committed data counts. Growth moves the storage, so pointers and
 * views taken earlier from that column are dead afterwards.
 */
#include "index/wordindex.h"

#include <algorithm>
#include <cstring>

#include "base/memorytuning.h"

namespace slovar {

namespace {

// Tables of line ends from this size up are mapped and populated at once.
constexpr std::size_t kPopulatedTableBytes = 64 * 1024;

}  // namespace

std::string_view WordIndex::text(std::uint32_t entry, Column column) const {
    const ColumnStore& s = store(column);
    // line() does no range check, and columns may differ in length, so a short column answers with
    // an empty view here.
    if (entry >= s.lineCount())
        return {};
    return s.line(entry);
}

std::uint32_t WordIndex::filled(Column column) const { return static_cast<std::uint32_t>(store(column).lineCount()); }

std::uint32_t WordIndex::entryCount() const {
    std::uint32_t count = 0;
    for (const ColumnStore& s : columns_)
        count = std::max(count, static_cast<std::uint32_t>(s.lineCount()));
    return count;
}

void WordIndex::clearColumn(Column column) { store(column) = ColumnStore{}; }

void WordIndex::append(Column column, std::string_view line) {
    ColumnStore& s = store(column);
    if (s.full())
        return;
    // Each line is followed by CR LF, as in a file, so the next line starts
    // behind it whatever its first byte is.
    static constexpr char kLineEnd[] = {'\r', '\n'};
    const std::size_t begin = s.size();
    char* to = s.room(line.size() + sizeof kLineEnd);
    if (!line.empty())
        std::memcpy(to, line.data(), line.size());
    std::memcpy(to + line.size(), kLineEnd, sizeof kLineEnd);
    s.commit(line.size() + sizeof kLineEnd);
    // The end excludes the CR LF: "AB" appended at offset 0 stores end 2, leaves size 4, and the
    // next line starts at 4.
    s.addLine(static_cast<std::uint32_t>(begin + line.size()));
}

void WordIndex::reserve(Column column, std::size_t bytes) {
    ColumnStore& s = store(column);
    s.room(bytes);
    s.reserveLines(kMaxEntries);
}

char* WordIndex::ColumnStore::room(std::size_t n) {
    if (capacity_ - size_ < n) {
        const std::size_t capacity = std::max(size_ + n, capacity_ + capacity_ / 2);
        std::unique_ptr<char[]> grown(new char[capacity]);  // left uninitialised: bytes are read into it
        if (size_ != 0)
            std::memcpy(grown.get(), bytes_, size_);
        // Only now may the old bytes go: bytes_ may point into the old arena or the mapping, and
        // the copy above reads from it.
        arena_ = std::move(grown);
        mapping_ = Mapping{};
        bytes_ = arena_.get();
        capacity_ = capacity;
    }
    return arena_.get() + size_;
}

void WordIndex::ColumnStore::LineEndsFree::operator()(std::uint32_t* ends) const {
    if (mappedBytes != 0)
        unmapMemory(ends, mappedBytes);
    else
        delete[] ends;
}

std::unique_ptr<std::uint32_t[], WordIndex::ColumnStore::LineEndsFree> WordIndex::ColumnStore::allocateLineEnds(
    std::size_t count) {
    const std::size_t bytes = count * sizeof(std::uint32_t);
    // 50,000 ends take 200,000 bytes and are mapped; 10,000 take 40,000 and come from new[], as
    // does a table whose mapping fails.
    if (bytes >= kPopulatedTableBytes) {
        if (void* table = mapPrefilledMemory(bytes))
            return {static_cast<std::uint32_t*>(table), LineEndsFree{bytes}};
    }
    return {new std::uint32_t[count], LineEndsFree{}};
}

void WordIndex::ColumnStore::adoptMapping(const char* bytes, std::size_t size,
                                          void (*unmap)(const char*, std::size_t)) {
    arena_.reset();
    mapping_ = Mapping{};
    mapping_.bytes = bytes;
    mapping_.size = size;
    mapping_.unmap = unmap;
    bytes_ = bytes;
    // Nothing counts as taken yet; commit raises the size as the reader splits the bytes. Stored
    // line ends are not reset, so the column must be cleared beforehand.
    size_ = 0;
    capacity_ = size;
}

std::uint32_t* WordIndex::ColumnStore::lineRoom(std::size_t n) {
    if (lineCapacity_ - lines_ < n) {
        const std::size_t capacity = std::max(lines_ + n, lineCapacity_ + lineCapacity_ / 2);
        auto grown = allocateLineEnds(capacity);
        if (lines_ != 0)
            std::memcpy(grown.get(), ends_.get(), lines_ * sizeof(std::uint32_t));
        // The deleter moves along with the table, so each table is freed the way it was allocated.
        ends_ = std::move(grown);
        lineCapacity_ = capacity;
    }
    return ends_.get() + lines_;
}

}  // namespace slovar
