#include "index/loadwordindex.h"

#include <cerrno>

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "index/layout/dictionarylayout.h"
#include "base/errors.h"
#include "base/memorytuning.h"
#include "base/readonlyfile.h"

namespace slovar {

namespace {

// Each file is read once, front to back, in blocks of this size.
constexpr std::size_t kReadBlockSize = 1 << 20;
// The splash advances one step after each of these entries is stored.
constexpr std::size_t kFirstProgressEntry = 10000;
constexpr std::size_t kSecondProgressEntry = 20000;

struct IndexFile {
    const char* path;  // after appDir
    Column column;
};

constexpr IndexFile kIndexFiles[] = {
    {layout::kTextIndexFile, Column::DisplayText},
    {layout::kCrossIndexFile, Column::CrossForm},
    {layout::kPageIndexFile, Column::PageNumber},
};

// Calls f with the offset of every CR in data, in order, while f returns
// true; returns the offset behind the CR where f said stop, or size. Lines are
// short, so the bytes are tested sixty-four at a time, one bit a byte, rather
// than with a call per line.
template <class F>
inline std::size_t forEachCr(const char* data, std::size_t size, F&& f) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    auto crBits = [&](std::size_t at) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, cr))));
    };
    for (; i + 64 <= size; i += 64) {
        std::uint64_t mask = crBits(i) | crBits(i + 16) << 16 | crBits(i + 32) << 32 | crBits(i + 48) << 48;
        while (mask != 0) {
            const std::size_t at = i + static_cast<std::size_t>(__builtin_ctzll(mask));
            if (!f(at))
                return at + 1;
            mask &= mask - 1;
        }
    }
#endif
    for (; i < size; ++i) {
        if (data[i] == '\r' && !f(i))
            return i + 1;
    }
    return size;
}

// An index file; anything but a regular file is "File access denied", as a
// folder is. Closes the file when an error leaves the loading early.
class OpenFile {
public:
    explicit OpenFile(const std::string& path) : file_(path) {
        if (!file_.isOpen())
            throw file_.openError() != 0 ? IoError::forOpen(file_.openError(), path) : IoError(5);
    }

    int fd() const { return file_.fd(); }
    std::size_t size() const { return file_.size(); }

    // Reads the next block; 0 at the physical end of file.
    std::size_t read(char* buffer, std::size_t size) {
        const long n = file_.read(buffer, size);
        if (n < 0)
            throw IoError::fromErrno(errno);
        return static_cast<std::size_t>(n);
    }

    void close() {
        if (const int err = file_.close(); err != 0)
            throw IoError::fromErrno(err);
    }

private:
    ReadOnlyFile file_;
};

void unmapBytes(const char* bytes, std::size_t size) { unmapMemory(bytes, size); }

// Maps the file and splits it in place. Returns false, having stored nothing,
// when the file cannot be mapped: it is then read as a copy.
bool mapColumn(OpenFile& file, Column column, WordIndex& index, const std::function<void()>& advance) {
    const std::size_t size = file.size();
    if (size > WordIndex::ColumnStore::kMaxBytes)
        return false;
    WordIndex::ColumnStore& store = index.store(column);
    if (size != 0) {
        const char* bytes = mapPrefilledFile(file.fd(), size);
        if (!bytes)
            return false;
        store.adoptMapping(bytes, size, unmapBytes);
        store.reserveLines(std::min<std::size_t>(WordIndex::kMaxEntries, size + 1));
    }
    ColumnReader reader(store, advance);
    if (reader.take(size))
        reader.finish();
    return true;
}

// Reads one file straight into its column's arena, block by block.
void loadColumn(const std::string& path, Column column, WordIndex& index, const std::function<void()>& advance,
                IndexStorage storage) {
    OpenFile file(path);
    if (storage == IndexStorage::Map && mapColumn(file, column, index, advance)) {
        file.close();
        if (advance)
            advance();
        return;
    }
    WordIndex::ColumnStore& store = index.store(column);
    const std::size_t expected = std::min(file.size(), WordIndex::ColumnStore::kMaxBytes);
    store.room(expected + 1);  // the extra byte lets the end-of-file read happen without growing
    store.reserveLines(std::min<std::size_t>(WordIndex::kMaxEntries, expected + 1));

    ColumnReader reader(store, advance);
    for (;;) {
        const std::size_t want = store.spare() != 0 ? std::min(store.spare(), kReadBlockSize) : kReadBlockSize;
        char* block = reader.block(want);
        const std::size_t n = file.read(block, want);
        if (n == 0) {
            reader.finish();
            break;
        }
        if (!reader.take(n))
            break;
    }
    file.close();
    if (advance)
        advance();
}

}  // namespace

ColumnReader::ColumnReader(WordIndex::ColumnStore& store, const std::function<void()>& advance)
    : store_(store), advance_(advance) {}

char* ColumnReader::block(std::size_t size) {
    // Lines past entry 50,000 are read and not kept: their blocks go into the
    // same room behind the last kept line again and again.
    if (store_.full())
        store_.truncate(store_.lastEnd());
    else if (store_.size() + size > WordIndex::ColumnStore::kMaxBytes)
        throw IoError::fromErrno(EFBIG);
    return store_.room(size);
}

bool ColumnReader::take(std::size_t n) {
    if (ended_ || n == 0)
        return !ended_;
    const char* bytes = store_.data() + store_.size();
    std::size_t kept = n;
    if (const void* end = std::memchr(bytes, layout::kEndOfFile, n)) {
        kept = static_cast<std::size_t>(static_cast<const char*>(end) - bytes);
    }
    // Every CR ends a line. The ends are written in runs that stop where the
    // splash advances and at the last kept entry.
    const auto base = static_cast<std::uint32_t>(store_.size());
    std::size_t from = 0;
    while (from < kept && !store_.full()) {
        const std::size_t entry = store_.lineCount();
        const std::size_t stop = entry <= kFirstProgressEntry    ? kFirstProgressEntry + 1
                                 : entry <= kSecondProgressEntry ? kSecondProgressEntry + 1
                                                                 : WordIndex::kMaxEntries;
        const std::size_t room = std::min(stop - entry, kept - from);  // a line end is a byte
        std::uint32_t* ends = store_.lineRoom(room);
        std::size_t added = 0;
        const auto offset = static_cast<std::uint32_t>(base + from);
        from += forEachCr(bytes + from, kept - from, [&](std::size_t at) {
            ends[added++] = offset + static_cast<std::uint32_t>(at);
            return added != room;
        });
        store_.commitLines(added);
        if (added == stop - entry)
            progress();
    }
    store_.commit(kept);  // nothing after the logical end of file is kept
    if (kept < n) {
        finish();
        return false;
    }
    return true;
}

void ColumnReader::finish() {
    if (ended_)
        return;
    ended_ = true;
    if (!store_.full() && store_.nextStart() < store_.size()) {
        store_.addLine(static_cast<std::uint32_t>(store_.size()));
        progress();
    }
}

void ColumnReader::progress() {
    const std::size_t entry = store_.lineCount() - 1;
    if ((entry == kFirstProgressEntry || entry == kSecondProgressEntry) && advance_)
        advance_();
}

void LoadWordIndex(const std::string& appDir, WordIndex& index, const std::function<void()>& advance,
                   IndexStorage storage) {
    for (const IndexFile& f : kIndexFiles)
        index.clearColumn(f.column);
    // An error leaves the loading where it arose; a line not yet ended is not stored.
    for (const IndexFile& f : kIndexFiles)
        loadColumn(appDir + f.path, f.column, index, advance, storage);
}

void splitIndexLines(std::string_view bytes, const std::function<void(std::string_view line)>& onLine) {
    WordIndex::ColumnStore store;
    const std::function<void()> noProgress;
    ColumnReader reader(store, noProgress);
    if (!bytes.empty())
        std::memcpy(reader.block(bytes.size()), bytes.data(), bytes.size());
    if (reader.take(bytes.size()))
        reader.finish();
    store.forEachLine([&](std::size_t, std::string_view line) { onLine(line); });
}

}  // namespace slovar
