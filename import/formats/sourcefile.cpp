#include "import/formats/sourcefile.h"

#include <zlib.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "import/cards/card.h"
#include "base/asciitext.h"

namespace slovar::import {

namespace {

// No dictionary source comes near this; a larger file is refused before any
// memory is taken for it, and compressed data may not inflate to more.
constexpr std::uint64_t kMaxSourceFileSize = std::uint64_t{1} << 30;
constexpr std::size_t kMinInflateCap = std::size_t{64} << 20;
constexpr std::size_t kMaxInflateCap = kMaxSourceFileSize;
constexpr std::size_t kInflateRatio = 100;

[[noreturn]] void fail(const std::string& path, const std::string& what) { throw ImportError(path + ": " + what); }

// Why the file at path could not be kept open (openError is ReadOnlyFile's).
std::string whyNotOpen(const std::string& path, int openError) {
    if (openError != 0)
        return std::strerror(openError);
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return "is a folder, not a file";
    return "is not a regular file";
}

}  // namespace

SourceFile::SourceFile(std::string path) : path_(std::move(path)), file_(path_) {
    if (!file_.isOpen())
        fail(path_, whyNotOpen(path_, file_.openError()));
    if (file_.size() == 0)
        fail(path_, "the file is empty");
    if (file_.size() > kMaxSourceFileSize)
        fail(path_, "the file is larger than " + std::to_string(kMaxSourceFileSize >> 20) + " MiB; refused");
}

std::string SourceFile::read() {
    std::string bytes(file_.size(), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const long got = file_.read(bytes.data() + done, bytes.size() - done);
        if (got < 0)
            fail(path_, std::strerror(errno));
        if (got == 0)
            break;  // the file shrank while being read
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    if (bytes.empty())
        fail(path_, "the file is empty");
    const bool compressed = ascii::endsWithIgnoringCase(path_, ".gz") || ascii::endsWithIgnoringCase(path_, ".dz");
    if (compressed || isGzip(bytes))
        return inflateGzip(bytes, path_);
    return bytes;
}

bool SourceFile::isCompressed() {
    if (ascii::endsWithIgnoringCase(path_, ".gz") || ascii::endsWithIgnoringCase(path_, ".dz"))
        return true;
    char magic[2] = {};
    return readAt(0, magic, sizeof magic) == sizeof magic && isGzip(std::string_view(magic, sizeof magic));
}

std::size_t SourceFile::readAt(std::uint64_t offset, char* buffer, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(file_.fd(), buffer + done, size - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            fail(path_, std::strerror(errno));
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

SourceWindow::SourceWindow(SourceFile& file) : file_(file) {
    if (file_.isCompressed()) {
        whole_ = file_.read();
        isWhole_ = true;
        size_ = whole_.size();
    } else {
        size_ = file_.size();
    }
}

std::string_view SourceWindow::from(std::uint64_t offset, std::size_t atLeast) {
    if (offset > size_)
        offset = size_;
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(atLeast, size_ - offset));
    if (isWhole_)
        return std::string_view(whole_).substr(offset);
    const std::uint64_t windowEnd = windowStart_ + window_.size;
    if (offset >= windowStart_ && offset + wanted <= windowEnd)
        return window_.view().substr(offset - windowStart_);
    // A reader going on from the window gets the next one; a piece away from
    // it (an index that goes back now and then) is read alone, the window
    // kept for what follows.
    const bool goesOn = window_.size == 0 || (offset >= windowStart_ && offset < windowEnd + kWindowBytes);
    Buffer& buffer = goesOn ? window_ : piece_;
    const std::size_t length =
        goesOn ? static_cast<std::size_t>(std::min<std::uint64_t>(std::max(wanted, kWindowBytes), size_ - offset))
               : wanted;
    // Grown only when a piece larger than any before is asked for.
    if (buffer.capacity < length) {
        buffer.bytes = std::make_unique_for_overwrite<char[]>(length);
        buffer.capacity = length;
    }
    buffer.size = 0;
    if (file_.readAt(offset, buffer.bytes.get(), length) < length)
        throw ImportError(file_.path() + ": the file shrank while it was read");
    buffer.size = length;
    if (goesOn)
        windowStart_ = offset;
    return buffer.view();
}

std::string_view SourceWindow::at(std::uint64_t offset, std::size_t size) { return from(offset, size).substr(0, size); }

std::optional<std::string> findSibling(const std::string& stem, std::string_view suffix) {
    namespace fs = std::filesystem;
    std::string exact = stem + std::string(suffix);
    std::error_code error;
    if (fs::exists(fs::symlink_status(exact, error)))
        return exact;
    const fs::path stemPath(stem);
    const std::string wanted = stemPath.filename().string() + std::string(suffix);
    const fs::path folder = stemPath.has_parent_path() ? stemPath.parent_path() : fs::path(".");
    std::optional<std::string> found;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (ascii::equalIgnoringCase(name, wanted) && (!found || name < *found))
            found = name;
    }
    if (!found)
        return std::nullopt;
    // The folder as the stem names it, so that messages show the path the user gave.
    return stem.substr(0, stem.size() - stemPath.filename().string().size()) + *found;
}

bool isGzip(std::string_view bytes) {
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f &&
           static_cast<unsigned char>(bytes[1]) == 0x8b;
}

std::size_t maxInflatedSize(std::size_t compressedSize) {
    const std::size_t byRatio =
        compressedSize > kMaxInflateCap / kInflateRatio ? kMaxInflateCap : compressedSize * kInflateRatio;
    return std::clamp(byRatio, kMinInflateCap, kMaxInflateCap);
}

namespace {

// Inflated a piece at a time, each piece appended to what is kept.
constexpr std::size_t kInflatePiece = std::size_t{256} << 10;

// The size gzip data states in its last four bytes: its last member's,
// modulo 4 GiB. A hint only: the data may lie.
std::size_t statedSize(std::string_view data) {
    if (data.size() < 18)
        return 0;
    const auto* end = reinterpret_cast<const unsigned char*>(data.data() + data.size());
    return static_cast<std::size_t>(end[-4]) | static_cast<std::size_t>(end[-3]) << 8 |
           static_cast<std::size_t>(end[-2]) << 16 | static_cast<std::size_t>(end[-1]) << 24;
}

// Why inflated data went past what is allowed for what was read of it.
std::string tooLarge(std::size_t consumed) {
    const std::size_t allowed = maxInflatedSize(consumed);
    if (allowed == kMaxInflateCap || allowed == kMinInflateCap)
        return "decompresses to more than " + std::to_string(allowed >> 20) + " MiB; refused";
    return "decompresses to more than " + std::to_string(kInflateRatio) + " times the " +
           std::to_string(consumed >> 10) + " KiB read of it; refused";
}

}  // namespace

// A bomb is stopped as it inflates, before it takes the memory it asks for:
// at no point may what was read of the data have inflated to more than
// maxInflatedSize of it. Room is made at once for the size the data states
// where that is allowed, so that a source is held once, not grown by copies.
std::string inflateGzip(std::string_view data, const std::string& name) {
    if (!isGzip(data))
        fail(name, "not gzip data (corrupt compressed file)");
    z_stream zs{};
    if (inflateInit2(&zs, 15 + 16) != Z_OK)
        fail(name, "cannot start decompressing");
    auto failInflate = [&](const std::string& what) {
        inflateEnd(&zs);
        fail(name, what);
    };
    std::string out;
    if (const std::size_t stated = statedSize(data); stated <= maxInflatedSize(data.size()))
        out.reserve(stated);
    const auto piece = std::make_unique_for_overwrite<char[]>(kInflatePiece);
    std::size_t consumed = 0;
    while (true) {
        const std::size_t inChunk = std::min<std::size_t>(data.size() - consumed, 1u << 30);
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + consumed));
        zs.avail_in = static_cast<uInt>(inChunk);
        zs.next_out = reinterpret_cast<Bytef*>(piece.get());
        zs.avail_out = static_cast<uInt>(kInflatePiece);
        const int rc = inflate(&zs, Z_NO_FLUSH);
        consumed += inChunk - zs.avail_in;
        const std::size_t produced = kInflatePiece - zs.avail_out;
        if (out.size() + produced > maxInflatedSize(consumed))
            failInflate(tooLarge(consumed));
        out.append(piece.get(), produced);
        if (rc == Z_STREAM_END) {
            // Another gzip member may follow; trailing zero padding is ignored.
            if (isGzip(data.substr(consumed))) {
                inflateReset(&zs);
                continue;
            }
            break;
        }
        if (rc == Z_BUF_ERROR && consumed == data.size())
            failInflate("corrupt compressed data (the file is truncated)");
        if (rc != Z_OK && rc != Z_BUF_ERROR)
            failInflate(std::string("corrupt compressed data (") + (zs.msg ? zs.msg : "inflate failed") + ")");
    }
    inflateEnd(&zs);
    if (out.empty())
        fail(name, "the file is empty once decompressed");
    return out;
}

}  // namespace slovar::import
