#include "fulltext/articlestore.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <cstdio>
#include <cstring>

#include "fulltext/folderpath.h"
#include "fulltext/fulltexterror.h"
#include "fulltext/indexformat.h"
#include "base/readonlyfile.h"

namespace slovar::fulltext {
namespace {

constexpr char kMagic[8] = {'S', 'L', 'V', 'A', 'R', 'T', 'X', '1'};
constexpr std::size_t kHeaderBytes = sizeof kMagic + 4;
// An entry's number and its text's size in the spill's log of places.
constexpr std::size_t kPlaceBytes = 8;
constexpr const char* kPlacesSuffix = ".places";
// The file holds at most this many entries (a volume holds fewer).
constexpr std::uint32_t kMaxStoredEntries = 1000000;

void appendWord(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint32_t wordAt(const unsigned char* bytes) {
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

// Reads size bytes at offset; false on a short or failed read.
bool readAt(int fd, char* buffer, std::size_t size, std::uint64_t offset) {
    while (size > 0) {
        const ssize_t got = ::pread(fd, buffer, size, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        buffer += got, size -= static_cast<std::size_t>(got), offset += static_cast<std::uint64_t>(got);
    }
    return true;
}

// Lets go of the texts' memory: mapped with its pages made at once, since a
// fault a page costs more than the read, or else allocated.
struct Unmap {
    std::size_t bytes = 0;  // 0: allocated with new[]
    void operator()(char* texts) const {
        if (bytes > 0)
            ::munmap(texts, bytes);
        else
            delete[] texts;
    }
};

}  // namespace

ArticleStoreWriter::ArticleStoreWriter(std::string spillPath, Spill spill)
    : spillPath_(std::move(spillPath)), keepFiles_(spill) {
    // Opened without truncating, for resume(); add() makes them empty first.
    for (auto [file, path] : {std::pair{&spill_, spillPath_}, std::pair{&placeLog_, spillPath_ + kPlacesSuffix}}) {
        *file = std::fopen(path.c_str(), "r+b");
        if (*file == nullptr)
            *file = std::fopen(path.c_str(), "w+b");
        failed_ = failed_ || *file == nullptr;
    }
}

ArticleStoreWriter::~ArticleStoreWriter() {
    for (std::FILE* file : {spill_, placeLog_})
        if (file != nullptr)
            std::fclose(file);
    if (keepFiles_ == Spill::Removed) {
        std::remove(spillPath_.c_str());
        std::remove((spillPath_ + kPlacesSuffix).c_str());
    }
}

void ArticleStoreWriter::keep(std::uint32_t entry, std::uint32_t size) {
    if (entry >= places_.size())
        places_.resize(entry + 1);
    places_[entry] = {spilled_, size, true};
    spilled_ += size;
    ++count_;
}

bool ArticleStoreWriter::resume(std::uint32_t count) {
    if (failed_ || count_ > 0)
        return false;
    std::string log(std::size_t{count} * kPlaceBytes, '\0');
    if (!readAt(::fileno(placeLog_), log.data(), log.size(), 0))
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(log.data());
    for (std::uint32_t k = 0; k < count; ++k) {
        const std::uint32_t entry = wordAt(bytes + k * kPlaceBytes);
        if (entry >= kMaxStoredEntries || has(entry)) {
            places_.clear(), spilled_ = 0, count_ = 0;
            return false;
        }
        keep(entry, wordAt(bytes + k * kPlaceBytes + 4));
    }
    struct stat info {};
    if (::fstat(::fileno(spill_), &info) != 0 || static_cast<std::uint64_t>(info.st_size) < spilled_ ||
        ::ftruncate(::fileno(spill_), static_cast<off_t>(spilled_)) != 0 ||
        ::ftruncate(::fileno(placeLog_), static_cast<off_t>(log.size())) != 0 || std::fseek(spill_, 0, SEEK_END) != 0 ||
        std::fseek(placeLog_, 0, SEEK_END) != 0) {
        places_.clear(), spilled_ = 0, count_ = 0;
        return false;
    }
    return true;
}

bool ArticleStoreWriter::add(std::uint32_t entry, std::string_view stored) {
    if (failed_)
        return false;
    if (has(entry))
        return true;
    if (count_ == 0 && (::ftruncate(::fileno(spill_), 0) != 0 || ::ftruncate(::fileno(placeLog_), 0) != 0))
        failed_ = true;
    std::string place;
    appendWord(place, entry);
    appendWord(place, static_cast<std::uint32_t>(stored.size()));
    if (failed_ || stored.size() > UINT32_MAX ||
        std::fwrite(stored.data(), 1, stored.size(), spill_) != stored.size() ||
        std::fwrite(place.data(), 1, place.size(), placeLog_) != place.size()) {
        failed_ = true;
        return false;
    }
    keep(entry, static_cast<std::uint32_t>(stored.size()));
    return true;
}

bool ArticleStoreWriter::sync() {
    for (std::FILE* file : {spill_, placeLog_})
        failed_ = failed_ || std::fflush(file) != 0 || ::fdatasync(::fileno(file)) != 0;
    return !failed_;
}

bool ArticleStoreWriter::write(const std::string& path) {
    if (failed_ || std::fflush(spill_) != 0)
        return false;
    std::string head(kMagic, sizeof kMagic);
    appendWord(head, static_cast<std::uint32_t>(places_.size()));
    std::uint64_t offset = 0;
    appendWord(head, 0);
    for (const Place& place : places_) {
        offset += place.size;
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
        for (++k; k < places_.size() && (places_[k].size == 0 || places_[k].offset == end); ++k)
            end += places_[k].size;
        for (std::uint64_t at = start; written && at < end;) {
            const std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(kCopyBytes, end - at));
            written = readAt(spill, buffer.data(), chunk, at) && std::fwrite(buffer.data(), 1, chunk, file) == chunk;
            at += chunk;
        }
    }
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
    FullTextError damaged(const std::string& what) const { return damagedIndex(path, what); }
};

ArticleStore::ArticleStore(const std::string& indexFolder)
    : d_(std::make_unique<Impl>(withSlash(indexFolder) + kArticleFile)) {
    Impl& d = *d_;
    if (!d.file.isOpen())
        throw d.damaged(std::string(kArticleFile) + " cannot be opened");
    char header[kHeaderBytes];
    if (d.file.size() < kHeaderBytes || !readAt(d.file.fd(), header, kHeaderBytes, 0) ||
        std::memcmp(header, kMagic, sizeof kMagic) != 0)
        throw d.damaged(std::string(kArticleFile) + " is not an article file");
    const std::uint32_t count = wordAt(reinterpret_cast<const unsigned char*>(header + sizeof kMagic));
    const std::uint64_t tableBytes = (std::uint64_t{count} + 1) * 4;
    if (count > kMaxStoredEntries || d.file.size() < kHeaderBytes + tableBytes)
        throw d.damaged(std::string(kArticleFile) + " is truncated");
    std::string table(tableBytes, '\0');
    if (!readAt(d.file.fd(), table.data(), table.size(), kHeaderBytes))
        throw d.damaged(std::string(kArticleFile) + " cannot be read");
    d.offsets.resize(count + 1);
    const auto* bytes = reinterpret_cast<const unsigned char*>(table.data());
    for (std::size_t k = 0; k <= count; ++k) {
        d.offsets[k] = wordAt(bytes + 4 * k);
        if (k > 0 && d.offsets[k] < d.offsets[k - 1])
            throw d.damaged(std::string(kArticleFile) + " has a broken table");
    }
    d.textsStart = kHeaderBytes + tableBytes;
    if (d.file.size() != d.textsStart + d.offsets.back())
        throw d.damaged(std::string(kArticleFile) + " is truncated");
}

ArticleStore::~ArticleStore() = default;
ArticleStore::ArticleStore(ArticleStore&&) noexcept = default;
ArticleStore& ArticleStore::operator=(ArticleStore&&) noexcept = default;

std::string_view ArticleStore::stored(std::uint32_t entry, std::string& buffer) const {
    const Impl& d = *d_;
    if (entry + std::size_t{1} >= d.offsets.size())
        return {};
    const std::size_t size = d.offsets[entry + 1] - d.offsets[entry];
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
    const std::size_t bytes = std::max<std::size_t>(d.offsets.back(), 1);
    void* mapped = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (mapped != MAP_FAILED)
        d.texts = std::unique_ptr<char[], Unmap>(static_cast<char*>(mapped), Unmap{bytes});
    else
        d.texts = std::unique_ptr<char[], Unmap>(new char[bytes], Unmap{});
    if (!readAt(d.file.fd(), d.texts.get(), d.offsets.back(), d.textsStart)) {
        d.texts.reset();
        throw d.damaged(std::string(kArticleFile) + " cannot be read");
    }
    d.loaded = true;
}

}  // namespace slovar::fulltext
