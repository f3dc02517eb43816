#include "loadwordindex.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "errors.h"

namespace slovar {

namespace {

// Each file is read once, front to back, in blocks of this size.
constexpr std::size_t kReadBlockSize = 1 << 20;
// Entry numbers after whose storing the splash advances one step.
constexpr std::uint64_t kFirstProgressEntry = 10000;
constexpr std::uint64_t kSecondProgressEntry = 20000;

struct IndexFile {
    const char* path;  // after appDir
    Column column;
};

constexpr IndexFile kIndexFiles[] = {
    {"text/text.cd", Column::DisplayText},
    {"text/cross.cd", Column::CrossForm},
    {"text/page.cd", Column::PageNumber},
};

// Closes the file when an error leaves the loading early.
class OpenFile {
public:
    explicit OpenFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        if (fd_ < 0) throw IoError::forOpen(errno, path);
    }
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int fd() const { return fd_; }

    // Size of a regular file, 0 for anything else (pipes, devices).
    std::size_t regularSize() const {
        struct stat st {};
        if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return 0;
        return static_cast<std::size_t>(st.st_size);
    }

    // Reads the next block; 0 at the physical end of file.
    std::size_t read(char* buffer, std::size_t size) {
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, size);
            if (n >= 0) return static_cast<std::size_t>(n);
            if (errno != EINTR) throw IoError::fromErrno(errno);
        }
    }

    void close() {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0 && errno != EINTR) throw IoError::fromErrno(errno);
    }

private:
    int fd_;
};

// Reads one file straight into its column's arena, block by block, and records
// each line as a span of the arena. Lines past entry 50,000 are read and not
// kept: their blocks are read into the same spare room again and again.
void loadColumn(const std::string& path, Column column, WordIndex& index,
                const std::function<void()>& advance) {
    OpenFile file(path);
    WordIndex::ColumnStore& store = index.store(column);
    const std::size_t expected = file.regularSize();
    store.room(expected + 1);  // the extra byte lets the end-of-file read happen without growing
    store.reserveLines(std::min<std::size_t>(WordIndex::kMaxEntries, expected + 1));

    std::uint64_t entry = 0;
    std::uint64_t lineBegin = 0;
    std::uint64_t lineEnd = 0;
    bool lineStarted = false;
    auto onText = [&](std::string_view piece) {
        const auto offset = static_cast<std::uint64_t>(piece.data() - store.data());
        if (!lineStarted) lineBegin = offset;
        lineEnd = offset + piece.size();
        lineStarted = true;
    };
    auto onEnd = [&] {
        if (lineStarted) {
            store.addLine(lineBegin, lineEnd);
        } else {
            // An empty line sits behind the line before it, so the end of the
            // last kept line still marks where the kept bytes end.
            const std::uint64_t at = store.lines().empty() ? 0 : store.lines().back().end;
            store.addLine(at, at);
        }
        lineStarted = false;
        if ((entry == kFirstProgressEntry || entry == kSecondProgressEntry) && advance) advance();
        ++entry;
    };

    LineSplitter splitter;
    for (;;) {
        if (store.full()) store.truncate(store.lines().back().end);
        const std::size_t want = store.spare() != 0 ? std::min(store.spare(), kReadBlockSize) : kReadBlockSize;
        char* block = store.room(want);
        const std::size_t n = file.read(block, want);
        if (n == 0) {
            splitter.finish(onEnd);
            break;
        }
        store.commit(n);
        if (!splitter.feed(std::string_view(block, n), onText, onEnd)) break;
    }
    file.close();
    if (advance) advance();
}

}  // namespace

void LoadWordIndex(const std::string& appDir, WordIndex& index,
                   const std::function<void()>& advance) {
    for (const IndexFile& f : kIndexFiles) index.clearColumn(f.column);
    // An error leaves the loading where it arose; a line not yet ended is not stored.
    for (const IndexFile& f : kIndexFiles) loadColumn(appDir + f.path, f.column, index, advance);
}

void splitIndexLines(std::string_view bytes,
                     const std::function<void(std::string_view line)>& onLine) {
    std::string line;
    LineSplitter splitter;
    auto onText = [&](std::string_view piece) { line.append(piece); };
    auto onEnd = [&] {
        onLine(line);
        line.clear();
    };
    if (splitter.feed(bytes, onText, onEnd)) splitter.finish(onEnd);
}

}  // namespace slovar
