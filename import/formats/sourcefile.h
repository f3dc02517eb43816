#pragma once
// The files of a source. Every file a reader takes in, the one the user named
// and its companions alike, is opened here and only here: a regular file
// only (a named pipe, a device or a folder is refused at once, before
// anything could block on it), read whole into memory, and gzip or dictzip
// data inflated with a cap, so a compressed bomb fails cleanly.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/readonlyfile.h"

namespace slovar::import {

class SourceFile {
public:
    // Opens the file. ImportError naming it when it is missing, a folder, not
    // a regular file, unreadable, empty or larger than 1 GiB.
    explicit SourceFile(std::string path);
    SourceFile(const SourceFile&) = delete;
    SourceFile& operator=(const SourceFile&) = delete;

    const std::string& path() const { return path_; }

    // The file's bytes, inflated when it is compressed: its name ends in ".gz"
    // or ".dz" (in any case) or its bytes start with gzip's magic number.
    std::string read();

    // Whether read() would inflate the file.
    bool isCompressed();
    std::size_t size() const { return file_.size(); }
    // Reads up to size bytes at offset into buffer, again when interrupted:
    // the bytes read, fewer only at the end of the file. ImportError when the
    // read fails.
    std::size_t readAt(std::uint64_t offset, char* buffer, std::size_t size);

private:
    std::string path_;
    ReadOnlyFile file_;
};

// A source file read a window at a time, so that a large one is never whole
// in memory: what a reader asks for is read when it lies outside the window
// held. A compressed file is inflated whole, as read() does.
class SourceWindow {
public:
    // Windows of about this many bytes; a larger piece asked for gets one of
    // its own size.
    static constexpr std::size_t kWindowBytes = std::size_t{4} << 20;

    explicit SourceWindow(SourceFile& file);
    SourceWindow(const SourceWindow&) = delete;
    SourceWindow& operator=(const SourceWindow&) = delete;

    std::size_t size() const { return size_; }
    // The bytes [offset, offset + size); offset + size <= size(). Valid until
    // the next call.
    std::string_view at(std::uint64_t offset, std::size_t size);
    // At least min(atLeast, size() - offset) bytes from offset on, and as many
    // more as the window holds. Valid until the next call.
    std::string_view from(std::uint64_t offset, std::size_t atLeast);

private:
    SourceFile& file_;
    std::string whole_;  // a compressed file, inflated
    bool isWhole_ = false;
    // Bytes read into memory that is never cleared first.
    struct Buffer {
        std::unique_ptr<char[]> bytes;
        std::size_t capacity = 0;
        std::size_t size = 0;
        std::string_view view() const { return {bytes.get(), size}; }
    };
    Buffer window_;  // bytes [windowStart_, windowStart_ + window_.size) of the file
    std::uint64_t windowStart_ = 0;
    Buffer piece_;  // a piece asked for away from the window
    std::size_t size_ = 0;
};

// The file beside stem whose name is stem's name followed by suffix, in any
// case: stem + suffix itself when it is there, else the first (in byte
// order) of the folder's names that differ from it only in the case of ASCII
// letters. nullopt when there is none.
std::optional<std::string> findSibling(const std::string& stem, std::string_view suffix);

// Inflates gzip data (one or more members; dictzip is gzip). `name` is used in
// messages. What was read of the data never inflates to more than
// maxInflatedSize of it: a bomb is refused while it is still small.
std::string inflateGzip(std::string_view data, const std::string& name);

// True when the bytes start with gzip's magic number.
bool isGzip(std::string_view bytes);

// The most bytes compressed data of the given size may inflate to: real
// dictionaries compress well under 20:1, so a hundredfold (at least 64 MiB,
// at most 1 GiB, the most a source file may be) leaves room while a bomb
// still stops early.
std::size_t maxInflatedSize(std::size_t compressedSize);

}  // namespace slovar::import
