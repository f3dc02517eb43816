#include "sourcefile.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "card.h"

namespace slovar::import {

namespace {

constexpr std::size_t kMinInflateCap = std::size_t{64} << 20;
constexpr std::size_t kMaxInflateCap = std::size_t{2} << 30;
constexpr std::size_t kInflateRatio = 100;
// No dictionary source comes near this; a larger file is refused before any
// memory is taken for it.
constexpr std::uint64_t kMaxSourceFileSize = std::uint64_t{1} << 30;

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

[[noreturn]] void fail(const std::string& path, const std::string& what) { throw ImportError(path + ": " + what); }

}  // namespace

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string readSourceFile(const std::string& path) {
    // O_NONBLOCK: opening a named pipe with no writer must not wait; it is
    // refused below as not a regular file.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0)
        fail(path, std::strerror(errno));
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        fail(path, std::strerror(errno));
    if (S_ISDIR(st.st_mode))
        fail(path, "is a folder, not a file");
    if (!S_ISREG(st.st_mode))
        fail(path, "is not a regular file");
    if (st.st_size == 0)
        fail(path, "the file is empty");
    if (static_cast<std::uint64_t>(st.st_size) > kMaxSourceFileSize)
        fail(path, "the file is larger than " + std::to_string(kMaxSourceFileSize >> 20) + " MiB; refused");
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            fail(path, std::strerror(errno));
        }
        if (got == 0)
            break;  // the file shrank while being read
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    if (bytes.empty())
        fail(path, "the file is empty");
    return bytes;
}

std::size_t maxInflatedSize(std::size_t compressedSize) {
    const std::size_t byRatio =
        compressedSize > kMaxInflateCap / kInflateRatio ? kMaxInflateCap : compressedSize * kInflateRatio;
    return std::clamp(byRatio, kMinInflateCap, kMaxInflateCap);
}

std::string inflateGzip(std::string_view data, const std::string& name) {
    if (data.size() < 2 || static_cast<unsigned char>(data[0]) != 0x1f || static_cast<unsigned char>(data[1]) != 0x8b)
        fail(name, "not gzip data (corrupt compressed file)");
    const std::size_t cap = maxInflatedSize(data.size());
    z_stream zs{};
    if (inflateInit2(&zs, 15 + 16) != Z_OK)
        fail(name, "cannot start decompressing");
    std::string out;
    out.resize(std::min(cap, std::max<std::size_t>(data.size() * 4, 4096)));
    std::size_t produced = 0;
    std::size_t consumed = 0;
    auto failInflate = [&](const std::string& what) {
        inflateEnd(&zs);
        fail(name, what);
    };
    while (true) {
        const std::size_t inChunk = std::min<std::size_t>(data.size() - consumed, 1u << 30);
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + consumed));
        zs.avail_in = static_cast<uInt>(inChunk);
        if (produced == out.size()) {
            if (out.size() >= cap)
                failInflate("decompresses to more than " + std::to_string(cap >> 20) + " MiB; refused");
            out.resize(std::min(cap, out.size() * 2));
        }
        const std::size_t outChunk = std::min<std::size_t>(out.size() - produced, 1u << 30);
        zs.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
        zs.avail_out = static_cast<uInt>(outChunk);
        const int rc = inflate(&zs, Z_NO_FLUSH);
        consumed += inChunk - zs.avail_in;
        produced += outChunk - zs.avail_out;
        if (rc == Z_STREAM_END) {
            // Another gzip member may follow; trailing zero padding is ignored.
            const std::string_view rest = data.substr(consumed);
            if (rest.size() >= 2 && static_cast<unsigned char>(rest[0]) == 0x1f &&
                static_cast<unsigned char>(rest[1]) == 0x8b) {
                inflateReset(&zs);
                continue;
            }
            break;
        }
        if (rc == Z_BUF_ERROR && zs.avail_out != 0 && consumed == data.size())
            failInflate("corrupt compressed data (the file is truncated)");
        if (rc != Z_OK && rc != Z_BUF_ERROR)
            failInflate(std::string("corrupt compressed data (") + (zs.msg ? zs.msg : "inflate failed") + ")");
    }
    inflateEnd(&zs);
    out.resize(produced);
    if (out.empty())
        fail(name, "the file is empty once decompressed");
    return out;
}

std::string readMaybeCompressed(const std::string& path) {
    std::string bytes = readSourceFile(path);
    if (endsWith(path, ".gz") || endsWith(path, ".dz"))
        return inflateGzip(bytes, path);
    return bytes;
}

}  // namespace slovar::import
