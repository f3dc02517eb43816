/*
 * Gathers article texts in a spill file, lays them out in entry order behind a table of offsets,
 * and serves them from the finished file. While writing, add() notes each text's place in places_,
 * and write() turns the sizes into running offsets and copies the bytes. While reading, the
 * constructor checks the table once and stored() relies on it afterwards, taking texts from the
 * file or, after loadAll(), from one block in memory. Once failed_ is set, add() and write()
 * return false.
 */
#include "fulltext/articlestore.h"

#include <unistd.h>

#include <algorithm>

#include <cstdio>
#include <cstring>

#include "fulltext/fulltexterror.h"
#include "fulltext/indexformat.h"
#include "base/memorytuning.h"
#include "base/readonlyfile.h"

namespace slovar::fulltext {
namespace {

constexpr char kMagic[8] = {'S', 'L', 'V', 'A', 'R', 'T', 'X', '1'};
constexpr std::size_t kHeaderBytes = sizeof kMagic + 4;

void appendWord(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint32_t wordAt(const unsigned char* bytes) {
    // The top byte is widened to unsigned first, since a value of 128 or more shifted by 24 does
    // not fit a signed int.
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

// Reads size bytes at offset; false on a short or failed read.
bool readAt(int fd, char* buffer, std::size_t size, std::uint64_t offset) {
    while (size > 0) {
        // pread() leaves the descriptor's own position alone and may return fewer bytes than
        // asked, hence the loop. An interrupted call is repeated; 0 means the file ended too
        // early.
        const ssize_t got = ::pread(fd, buffer, size, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        buffer += got, size -= static_cast<std::size_t>(got), offset += static_cast<std::uint64_t>(got);
    }
    return true;
}

// Lets go of the texts' memory: mapped with its pages made at once
// (memorytuning.h), or else allocated.
struct Unmap {
    std::size_t bytes = 0;  // 0: allocated with new[]
    void operator()(char* texts) const {
        if (bytes > 0)
            unmapMemory(texts, bytes);
        else
            delete[] texts;
    }
};

}  // namespace

ArticleStoreWriter::ArticleStoreWriter(std::string spillPath) : spillPath_(std::move(spillPath)) {
    spill_ = std::fopen(spillPath_.c_str(), "w+b");
    failed_ = spill_ == nullptr;
}

ArticleStoreWriter::~ArticleStoreWriter() {
    if (spill_ != nullptr)
        std::fclose(spill_);
    std::remove(spillPath_.c_str());
}

bool ArticleStoreWriter::add(std::uint32_t entry, std::string_view stored) {
    if (failed_)
        return false;
    // Entries may come in any order. Those skipped over keep a default Place of size 0 and so end
    // up with an empty text.
    if (entry >= places_.size())
        places_.resize(entry + 1);
    Place& place = places_[entry];
    if (place.kept)
        return true;
    if (stored.size() > UINT32_MAX || std::fwrite(stored.data(), 1, stored.size(), spill_) != stored.size()) {
        // A short write may leave part of a text behind, after which spilled_ would no longer
        // match the file, so the failure is final.
        failed_ = true;
        return false;
    }
    place = {spilled_, static_cast<std::uint32_t>(stored.size()), true};
    spilled_ += stored.size();
    return true;
}

bool ArticleStoreWriter::write(const std::string& path) {
    // The copy below reads through the descriptor, past stdio's buffer, so buffered texts must be
    // flushed first. failed_ is tested before that because spill_ may be null.
    if (failed_ || std::fflush(spill_) != 0)
        return false;
    std::string head(kMagic, sizeof kMagic);
    appendWord(head, static_cast<std::uint32_t>(places_.size()));
    std::uint64_t offset = 0;
    // The table has one offset more than there are entries: sizes 5, 0, 3 give 0, 5, 5, 8.
    appendWord(head, 0);
    for (const Place& place : places_) {
        offset += place.size;
        // Offsets are stored in 32 bits. The sum is checked before path is opened, so texts too
        // large for the table leave an existing file untouched.
        if (offset > UINT32_MAX)
            return false;
        appendWord(head, static_cast<std::uint32_t>(offset));
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool written = std::fwrite(head.data(), 1, head.size(), file) == head.size();
    // The texts in entry order, each run of them that lies in a row in the
    // spill file (all of them, when they came in entry order) copied at once.
    constexpr std::size_t kCopyBytes = 1 << 20;
    std::vector<char> buffer(kCopyBytes);
    const int spill = ::fileno(spill_);
    for (std::size_t k = 0; written && k < places_.size();) {
        const std::uint64_t start = places_[k].offset;
        std::uint64_t end = start + places_[k].size;
        // Empty texts never break a run, whatever their offset. Places (0, size 5), (0, size 0),
        // (5, size 3) make one run from 0 to 8.
        for (++k; k < places_.size() && (places_[k].size == 0 || places_[k].offset == end); ++k)
            end += places_[k].size;
        for (std::uint64_t at = start; written && at < end;) {
            const std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(kCopyBytes, end - at));
            written = readAt(spill, buffer.data(), chunk, at) && std::fwrite(buffer.data(), 1, chunk, file) == chunk;
            at += chunk;
        }
    }
    // fclose() comes first so that the file is closed even after a failed copy; it also reports
    // errors from the last buffered bytes.
    return std::fclose(file) == 0 && written;
}

struct ArticleStore::Impl {
    std::string path;
    ReadOnlyFile file;
    std::vector<std::uint32_t> offsets;  // entries + 1
    std::uint64_t textsStart = 0;
    // Every text, once loadAll() has read them.
    std::unique_ptr<char[], Unmap> texts;
    bool loaded = false;

    explicit Impl(const std::string& p) : path(p), file(p) {}
    FullTextError damaged(const std::string& what) const {
        return FullTextError("The full-text index " + path + " is damaged or incomplete (" + what + ")");
    }
};

ArticleStore::ArticleStore(const std::string& indexFolder)
    : d_(std::make_unique<Impl>(indexFolder + (indexFolder.empty() || indexFolder.back() == '/' ? "" : "/") +
                                kArticleFile)) {
    Impl& d = *d_;
    if (!d.file.isOpen())
        throw d.damaged(std::string(kArticleFile) + " cannot be opened");
    char header[kHeaderBytes];
    if (d.file.size() < kHeaderBytes || !readAt(d.file.fd(), header, kHeaderBytes, 0) ||
        std::memcmp(header, kMagic, sizeof kMagic) != 0)
        throw d.damaged(std::string(kArticleFile) + " is not an article file");
    const std::uint32_t count = wordAt(reinterpret_cast<const unsigned char*>(header + sizeof kMagic));
    // Computed in 64 bits, so a huge count from a damaged header cannot wrap to a small table
    // size.
    const std::uint64_t tableBytes = (std::uint64_t{count} + 1) * 4;
    // Checked before the table is allocated, which keeps it to about 4 MB at the limit of 1000000
    // entries.
    if (count > 1000000 || d.file.size() < kHeaderBytes + tableBytes)
        throw d.damaged(std::string(kArticleFile) + " is truncated");
    std::string table(tableBytes, '\0');
    if (!readAt(d.file.fd(), table.data(), table.size(), kHeaderBytes))
        throw d.damaged(std::string(kArticleFile) + " cannot be read");
    d.offsets.resize(count + 1);
    const auto* bytes = reinterpret_cast<const unsigned char*>(table.data());
    for (std::size_t k = 0; k <= count; ++k) {
        d.offsets[k] = wordAt(bytes + 4 * k);
        // Offsets that never decrease keep the subtraction in stored() from wrapping.
        if (k > 0 && d.offsets[k] < d.offsets[k - 1])
            throw d.damaged(std::string(kArticleFile) + " has a broken table");
    }
    d.textsStart = kHeaderBytes + tableBytes;
    // The sizes must match exactly, so extra bytes at the end are refused too. With the ascending
    // table this puts each text inside the file.
    if (d.file.size() != d.textsStart + d.offsets.back())
        throw d.damaged(std::string(kArticleFile) + " is truncated");
}

ArticleStore::~ArticleStore() = default;
ArticleStore::ArticleStore(ArticleStore&&) noexcept = default;
ArticleStore& ArticleStore::operator=(ArticleStore&&) noexcept = default;

std::string_view ArticleStore::stored(std::uint32_t entry, std::string& buffer) const {
    const Impl& d = *d_;
    // Adding in size_t keeps the highest 32-bit entry number from wrapping to 0 where size_t is
    // wider. With 3 entries there are 4 offsets, so entry 2 is the last with a text and 3 gives an
    // empty one.
    if (entry + std::size_t{1} >= d.offsets.size())
        return {};
    const std::size_t size = d.offsets[entry + 1] - d.offsets[entry];
    // This view points into the store's own block and leaves buffer unused; the one returned below
    // is valid only while buffer is unchanged.
    if (d.loaded)
        return std::string_view(d.texts.get() + d.offsets[entry], size);
    buffer.resize(size);
    if (!readAt(d.file.fd(), buffer.data(), size, d.textsStart + d.offsets[entry]))
        throw d.damaged(std::string(kArticleFile) + " cannot be read");
    return buffer;
}

std::u16string ArticleStore::text(std::uint32_t entry) const {
    std::string buffer;
    return decodeText(stored(entry, buffer));
}

bool ArticleStore::loaded() const { return d_->loaded; }

void ArticleStore::loadAll() {
    Impl& d = *d_;
    if (d.loaded)
        return;
    // At least 1, because Unmap reads a size of 0 as memory from new[] and would release a mapping
    // the wrong way.
    const std::size_t bytes = std::max<std::size_t>(d.offsets.back(), 1);
    if (void* mapped = mapPrefilledMemory(bytes))
        d.texts = std::unique_ptr<char[], Unmap>(static_cast<char*>(mapped), Unmap{bytes});
    else
        d.texts = std::unique_ptr<char[], Unmap>(new char[bytes], Unmap{});
    if (!readAt(d.file.fd(), d.texts.get(), d.offsets.back(), d.textsStart)) {
        // loaded is still false here, so stored() goes on reading from the file and a later
        // loadAll() starts afresh.
        d.texts.reset();
        throw d.damaged(std::string(kArticleFile) + " cannot be read");
    }
    d.loaded = true;
}

}  // namespace slovar::fulltext
