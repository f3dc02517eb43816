#include "wordindex.h"

#include <algorithm>
#include <cstring>

namespace slovar {

namespace {

constexpr std::uint32_t kSecondBlockStart = 10000;
constexpr std::uint32_t kThirdBlockStart = 20000;

}  // namespace

bool WordIndex::locate(std::uint32_t entry, int& block, int& row) {
    if (entry >= kMaxEntries) return false;
    if (entry < kSecondBlockStart) {
        block = 0;
        row = static_cast<int>(entry);
    } else if (entry < kThirdBlockStart) {
        block = 1;
        row = static_cast<int>(entry - kSecondBlockStart);
    } else {
        block = 2;
        row = static_cast<int>(entry - kThirdBlockStart);
    }
    return true;
}

long WordIndex::entryAt(int block, int row) {
    if (row < 0 || row >= kBlockRows) return -1;
    switch (block) {
    case 0: return row < static_cast<int>(kSecondBlockStart) ? row : -1;
    case 1: return row < static_cast<int>(kThirdBlockStart - kSecondBlockStart)
                       ? static_cast<long>(kSecondBlockStart) + row
                       : -1;
    case 2: return static_cast<long>(kThirdBlockStart) + row;
    default: return -1;
    }
}

std::string_view WordIndex::cell(int block, int column, int row) const {
    const long entry = entryAt(block, row);
    if (entry < 0 || column < 0 || column >= kColumns) return {};
    return text(static_cast<std::uint32_t>(entry), static_cast<Column>(column));
}

std::string_view WordIndex::text(std::uint32_t entry, Column column) const {
    const ColumnStore& s = store(column);
    if (entry >= s.lines().size()) return {};
    const LineSpan line = s.lines()[entry];
    return {s.data() + line.begin, static_cast<std::size_t>(line.end - line.begin)};
}

std::uint32_t WordIndex::filled(Column column) const {
    return static_cast<std::uint32_t>(store(column).lines().size());
}

std::uint32_t WordIndex::entryCount() const {
    std::uint32_t count = 0;
    for (const ColumnStore& s : columns_) count = std::max(count, static_cast<std::uint32_t>(s.lines().size()));
    return count;
}

void WordIndex::clearColumn(Column column) {
    store(column) = ColumnStore{};
}

void WordIndex::append(Column column, std::string_view line) {
    ColumnStore& s = store(column);
    if (s.full()) return;
    const std::uint64_t begin = s.size();
    if (!line.empty()) std::memcpy(s.room(line.size()), line.data(), line.size());
    s.commit(line.size());
    s.addLine(begin, s.size());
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
        if (size_ != 0) std::memcpy(grown.get(), arena_.get(), size_);
        arena_ = std::move(grown);
        capacity_ = capacity;
    }
    return arena_.get() + size_;
}

}  // namespace slovar
