#pragma once
// Bytes put aside on disk while an import runs and read back later, so that
// they take no memory meanwhile: a file in the staging folder, unlinked as
// soon as it is made, so that it goes when it is closed, whatever happens.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace slovar::import {

class ScratchFile {
public:
    // `purpose` completes the message of a failure: "cannot keep <purpose> in
    // <folder>: <reason>" (a WriteError).
    ScratchFile(const std::filesystem::path& folder, std::string purpose);
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // Appends bytes at the end (gathered, written a megabyte at a time).
    void append(std::string_view bytes);
    // The bytes appended so far.
    std::uint64_t size() const { return size_; }
    // Appends to out the size bytes at offset of those appended.
    void readAt(std::uint64_t offset, std::size_t size, std::string& out);
    // The size bytes at offset, read with what follows them (a megabyte in
    // all), for a reader going through the file in order; valid until the
    // next call.
    std::string_view readOn(std::uint64_t offset, std::size_t size);
    // Empty again, its disk space given back.
    void clear();

private:
    void flush();
    void write(std::string_view bytes);
    [[noreturn]] void fail(int error) const;

    std::string folder_;
    std::string purpose_;
    int fd_ = -1;
    std::string pending_;        // appended, not yet written
    std::uint64_t written_ = 0;  // the bytes in the file
    std::uint64_t size_ = 0;
    std::string ahead_;  // bytes read on from aheadStart_
    std::uint64_t aheadStart_ = 0;
};

}  // namespace slovar::import
