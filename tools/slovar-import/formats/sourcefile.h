#pragma once
// The files of a source. Every file a reader takes in, the one the user named
// and its companions alike, is opened here and only here: a regular file
// only (a named pipe, a device or a folder is refused at once, before
// anything could block on it), read whole into memory, and gzip or dictzip
// data inflated with a cap, so a compressed bomb fails cleanly.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "readonlyfile.h"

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

private:
    std::string path_;
    ReadOnlyFile file_;
};

// The file beside stem whose name is stem's name followed by suffix, in any
// case: stem + suffix itself when it is there, else the first (in byte
// order) of the folder's names that differ from it only in the case of ASCII
// letters. nullopt when there is none.
std::optional<std::string> findSibling(const std::string& stem, std::string_view suffix);

// Inflates gzip data (one or more members; dictzip is gzip). `name` is used in
// messages. At most maxInflatedSize(data.size()) bytes are produced.
std::string inflateGzip(std::string_view data, const std::string& name);

// True when the bytes start with gzip's magic number.
bool isGzip(std::string_view bytes);

// The most bytes compressed data of the given size may inflate to: real
// dictionaries compress well under 20:1, so a hundredfold (at least 64 MiB,
// at most 2 GiB) leaves room while a bomb still stops early.
std::size_t maxInflatedSize(std::size_t compressedSize);

}  // namespace slovar::import
