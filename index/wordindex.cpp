#include "wordindex.h"

#include <algorithm>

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
    const ColumnStore& store = columns_[static_cast<int>(column)];
    if (entry >= store.ends.size()) return {};
    const std::uint64_t begin = entry == 0 ? 0 : store.ends[entry - 1];
    return std::string_view(store.arena).substr(begin, store.ends[entry] - begin);
}

std::uint32_t WordIndex::filled(Column column) const {
    return static_cast<std::uint32_t>(columns_[static_cast<int>(column)].ends.size());
}

std::uint32_t WordIndex::entryCount() const {
    std::uint32_t count = 0;
    for (const ColumnStore& store : columns_)
        count = std::max(count, static_cast<std::uint32_t>(store.ends.size()));
    return count;
}

void WordIndex::clearColumn(Column column) {
    columns_[static_cast<int>(column)] = ColumnStore{};
}

void WordIndex::append(Column column, std::string_view line) {
    dropOpenLine(column);
    appendPart(column, line);
    endLine(column);
}

void WordIndex::reserve(Column column, std::size_t bytes) {
    ColumnStore& store = columns_[static_cast<int>(column)];
    store.arena.reserve(bytes);
    store.ends.reserve(kMaxEntries);
}

void WordIndex::appendPart(Column column, std::string_view bytes) {
    ColumnStore& store = columns_[static_cast<int>(column)];
    if (store.ends.size() < kMaxEntries) store.arena.append(bytes);
}

void WordIndex::endLine(Column column) {
    ColumnStore& store = columns_[static_cast<int>(column)];
    if (store.ends.size() < kMaxEntries) store.ends.push_back(store.arena.size());
}

void WordIndex::dropOpenLine(Column column) {
    ColumnStore& store = columns_[static_cast<int>(column)];
    store.arena.resize(store.ends.empty() ? 0 : store.ends.back());
}

WordIndex::ColumnData WordIndex::columnData(Column column) const {
    const ColumnStore& store = columns_[static_cast<int>(column)];
    return {store.arena, store.ends};
}

}  // namespace slovar
