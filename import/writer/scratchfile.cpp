/*
 * Holds a byte sequence in two stretches: the file has the bytes below written_, and pending_
 * those from there up to size_. append() fills pending_ and flush() moves it out through write();
 * readAt() flushes first when its range reaches past written_. readOn() returns slices of ahead_,
 * a window that it fills through readAt(). Transfers name their offsets, so reading leaves the
 * place of the next write alone.
 */
#include "import/writer/scratchfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "import/writer/outputfolder.h"

namespace slovar::import {

namespace {

constexpr std::size_t kGathered = std::size_t{1} << 20;

}  // namespace

ScratchFile::ScratchFile(const std::filesystem::path& folder, std::string purpose)
    : folder_(folder.string()), purpose_(std::move(purpose)) {
    std::string path = folder_ + "/.scratch-XXXXXX";
    // mkostemp puts the name it chose into path, which the unlink below then uses.
    fd_ = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd_ < 0)
        fail(errno);
    ::unlink(path.c_str());
}

ScratchFile::~ScratchFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

void ScratchFile::append(std::string_view bytes) {
    size_ += bytes.size();
    if (pending_.size() + bytes.size() > kGathered)
        flush();
    // pending_ is empty by now, flushed above if it held anything, so writing past it keeps the
    // order. With 600 KiB pending, 500 KiB more flushes the 600 and starts a new gathering.
    if (bytes.size() >= kGathered) {
        write(bytes);
        return;
    }
    if (pending_.capacity() < kGathered)
        pending_.reserve(kGathered);
    pending_.append(bytes);
}

void ScratchFile::flush() {
    write(pending_);
    pending_.clear();
}

void ScratchFile::write(std::string_view rest) {
    while (!rest.empty()) {
        const ssize_t done = ::pwrite(fd_, rest.data(), rest.size(), static_cast<off_t>(written_));
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            fail(done < 0 ? errno : ENOSPC);
        // A write may take only part of the bytes; the loop goes on with the remainder.
        rest.remove_prefix(static_cast<std::size_t>(done));
        written_ += static_cast<std::uint64_t>(done);
    }
}

void ScratchFile::readAt(std::uint64_t offset, std::size_t size, std::string& out) {
    if (offset + size > written_)
        flush();
    const std::size_t at = out.size();
    out.resize(at + size);
    std::size_t got = 0;
    while (got < size) {
        const ssize_t done = ::pread(fd_, out.data() + at + got, size - got, static_cast<off_t>(offset + got));
        if (done < 0 && errno == EINTR)
            continue;
        // Zero means that the file ended early, for which errno has no reason. Cutting out back to
        // its old length leaves the caller none of the partial bytes.
        if (done <= 0) {
            out.resize(at);
            fail(done < 0 ? errno : 0);
        }
        got += static_cast<std::size_t>(done);
    }
}

std::string_view ScratchFile::readOn(std::uint64_t offset, std::size_t size) {
    if (offset < aheadStart_ || offset + size > aheadStart_ + ahead_.size()) {
        const std::uint64_t left = size_ > offset ? size_ - offset : 0;
        ahead_.clear();
        // With 1.5 MiB appended, a small read at 1 MiB fetches the remaining 0.5 MiB; a request
        // above a megabyte is fetched whole.
        readAt(offset, std::max<std::size_t>(size, static_cast<std::size_t>(std::min<std::uint64_t>(kGathered, left))),
               ahead_);
        aheadStart_ = offset;
    }
    return std::string_view(ahead_).substr(offset - aheadStart_, size);
}

void ScratchFile::clear() {
    pending_.clear();
    // The window must go too, or readOn() would serve old bytes for offsets appended anew.
    ahead_.clear();
    aheadStart_ = 0;
    if (written_ > 0 && ::ftruncate(fd_, 0) != 0)
        fail(errno);
    written_ = 0;
    size_ = 0;
}

void ScratchFile::fail(int error) const {
    throw WriteError("cannot keep " + purpose_ + " in " + folder_ + ": " +
                     (error ? std::strerror(error) : "the file was cut short"));
}

}  // namespace slovar::import
