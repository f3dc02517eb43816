#pragma once
// Reading a source's files whole into memory: only regular files (a named
// pipe or a device is refused before anything could block on it), and gzip or
// dictzip data inflated with a cap, so a compressed bomb fails cleanly.

#include <cstddef>
#include <string>
#include <string_view>

namespace slovar::import {

// The bytes of the regular file at path. ImportError (naming the file) when it
// is missing, not a regular file, unreadable, empty or larger than 1 GiB.
std::string readSourceFile(const std::string& path);

// The bytes of the file at path, inflated when its name ends in ".gz" or ".dz".
std::string readMaybeCompressed(const std::string& path);

// Inflates gzip data (one or more members; dictzip is gzip). `name` is used in
// messages. At most maxInflatedSize(data.size()) bytes are produced.
std::string inflateGzip(std::string_view data, const std::string& name);

// The most bytes compressed data of the given size may inflate to: real
// dictionaries compress well under 20:1, so a hundredfold (at least 64 MiB,
// at most 2 GiB) leaves room while a bomb still stops early.
std::size_t maxInflatedSize(std::size_t compressedSize);

// True when path names an existing regular file.
bool isRegularFile(const std::string& path);

bool endsWith(std::string_view text, std::string_view suffix);

}  // namespace slovar::import
