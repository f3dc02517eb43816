#pragma once
// The list of an index folder's files, with their sizes and checksums
// (zlib's crc32), written last when an index is made and checked before
// Xapian opens anything in the folder. Xapian does not promise to survive a
// damaged file (six bytes changed in one can crash it), so an index whose
// files are not exactly those it was made with is refused, never opened.
//
// The file kManifestFile: the line kManifestHeader, then one line a file in
// name order, "name size crc32" (the size in decimal, the checksum in eight
// hex digits), then the line "end", so that a manifest cut short is no
// manifest. Every other entry of the folder is a regular file it lists.

#include <string>

namespace slovar::fulltext {

inline constexpr const char* kManifestFile = "manifest";
inline constexpr const char* kManifestHeader = "slovar full-text index 1";

// Writes the manifest of the files folder holds now. Throws FullTextError,
// naming folder and the cause, when it cannot.
void writeManifest(const std::string& folder);

// Throws FullTextError, naming folder and what is wrong, unless folder holds
// a manifest and exactly the files it lists, each a regular file (not a
// link) of its size and checksum. The sizes are compared first, so most
// damage costs no read.
void checkManifest(const std::string& folder);

}  // namespace slovar::fulltext
