#pragma once
// text/forms.dat: the word forms of a volume's entries, as FormsWriter writes
// it and FormsReader reads it.
//
// The file answers two questions fast: which entries a typed word is a form
// of, and which forms fit a crossword pattern. It holds (form, entry) pairs:
// the form a crossword form (capitals, letters only, Ё as Е; Windows-1251,
// 1 to 255 bytes), the entry the line number of the entry in the index files.
// Numbers are little-endian.
//
//   header, 32 bytes
//      0  8  magic "SLVFORMS"
//      8  4  version, 1
//     12  4  entry count: one past the highest entry number
//     16  4  pairs: (form, entry) pairs in the file
//     20  4  sections (at most 255)
//     24  4  the file's size in bytes
//     28  4  CRC-32 (zlib's) of the file's bytes but these four: bytes 0-27, then 32 to the end
//   section table, 20 bytes a section, in ascending form length
//      0  4  form length L, 1 to 255
//      4  4  forms: distinct forms of length L, at least 1
//      8  4  where the section's records start, from the start of the file
//     12  4  bytes of the records
//     16  4  where the section's restart table starts, from the start of the file
//   then the sections' records and restart tables.
//
// A section holds its forms in byte order, each once, each as a record:
//   shared   1 byte              bytes the form has in common with the one before
//   rest     L - shared bytes    the rest of the form
//   count    varint              how many entries it is a form of, at least 1
//   entries  count varints       the first entry number, then each entry minus
//                                the one before it (above 0): ascending
// A varint holds 7 bits a byte, low bits first, and the high bit on every byte
// but its last; at most 5 bytes, at most 2^32 - 1.
// Records 0, 16, 32, ... are restart points: their shared is 0, so a reader
// may start at one. The restart table holds each one's offset from the start
// of the section's records, ascending: ceil(forms / 16) 32-bit numbers.
//
// A lemma's forms of one length share long beginnings, so a form costs about
// eight bytes with its entry: the rest of the form, the shared byte, the
// count and the entry's varint.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/varint.h"

namespace slovar::forms::format {

inline constexpr char kMagic[8] = {'S', 'L', 'V', 'F', 'O', 'R', 'M', 'S'};
inline constexpr std::uint32_t kVersion = 1;
inline constexpr std::size_t kHeaderBytes = 32;
inline constexpr std::size_t kSectionBytes = 20;
inline constexpr std::size_t kMaxFormLength = 255;
inline constexpr std::size_t kRestartInterval = 16;
inline constexpr std::size_t kMaxVarintBytes = 5;

// Header fields, by offset.
inline constexpr std::size_t kVersionAt = 8;
inline constexpr std::size_t kEntryCountAt = 12;
inline constexpr std::size_t kPairsAt = 16;
inline constexpr std::size_t kSectionsAt = 20;
inline constexpr std::size_t kFileSizeAt = 24;
inline constexpr std::size_t kChecksumAt = 28;

// The checksum of a file's bytes (at least a header's), as the header holds it.
std::uint32_t checksum(std::string_view file);

inline void putU32(std::string& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<char>(value >> (8 * i));
}

inline void appendU32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>(value >> (8 * i));
}

inline std::uint32_t getU32(const unsigned char* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

// Reads a varint (base/varint.h) at p, never past end: false for one that
// runs past end, is longer than 5 bytes or above 2^32 - 1.
inline bool readVarint(const unsigned char*& p, const unsigned char* end, std::uint32_t& value) {
    std::uint64_t result = 0;
    if (!varint::read(p, end, result, kMaxVarintBytes) || result > UINT32_MAX)
        return false;
    value = static_cast<std::uint32_t>(result);
    return true;
}

}  // namespace slovar::forms::format
