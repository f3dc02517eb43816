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
// The file is tied to the word index it was made for: its header holds that
// index's key (IndexKey below), and a reader refuses a file whose key is not
// its index's (a file copied from another dictionary, or left beside index
// files whose lines have moved). A reader checks the header, the file's size,
// the key and the table of sections when it opens the file, and a section's
// records when it first reads them, each against its own checksum: opening
// never reads the whole file.
//
//   header, 40 bytes
//      0  8  magic "SLVFORMS"
//      8  4  version, 2 (version 1, without the key and the sections'
//            checksums, is refused like a damaged file)
//     12  4  entry count: one past the highest entry number
//     16  4  pairs: (form, entry) pairs in the file
//     20  4  sections (at most 255)
//     24  4  the file's size in bytes (at most 256 MiB)
//     28  4  the index's key: its entries
//     32  4  the index's key: the checksum of its lines
//     36  4  CRC-32 (zlib's) of bytes 0-35 and the section table
//   section table, 20 bytes a section, in ascending form length
//      0  4  form length L, 1 to 255
//      4  4  forms: distinct forms of length L, at least 1
//      8  4  where the section's records start, from the start of the file
//     12  4  bytes of the records; the section's restart table follows them
//     16  4  CRC-32 of the section's records and restart table
//   then the sections' records, each followed by its restart table.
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

#include "index/wordindex.h"

namespace slovar::forms::format {

inline constexpr char kMagic[8] = {'S', 'L', 'V', 'F', 'O', 'R', 'M', 'S'};
inline constexpr std::uint32_t kVersion = 2;
inline constexpr std::size_t kHeaderBytes = 40;
inline constexpr std::size_t kSectionBytes = 20;
inline constexpr std::size_t kMaxFormLength = 255;
inline constexpr std::size_t kRestartInterval = 16;
inline constexpr std::size_t kMaxVarintBytes = 5;
// No volume's forms come near this (the demo's are about 4 MB a volume): a
// larger file is refused before anything is read of it.
inline constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;

// Header fields, by offset.
inline constexpr std::size_t kVersionAt = 8;
inline constexpr std::size_t kEntryCountAt = 12;
inline constexpr std::size_t kPairsAt = 16;
inline constexpr std::size_t kSectionsAt = 20;
inline constexpr std::size_t kFileSizeAt = 24;
inline constexpr std::size_t kIndexEntriesAt = 28;
inline constexpr std::size_t kIndexChecksumAt = 32;
inline constexpr std::size_t kChecksumAt = 36;
// Section table fields, by offset in a row.
inline constexpr std::size_t kSectionLengthAt = 0;
inline constexpr std::size_t kSectionFormsAt = 4;
inline constexpr std::size_t kSectionRecordsAt = 8;
inline constexpr std::size_t kSectionRecordBytesAt = 12;
inline constexpr std::size_t kSectionChecksumAt = 16;

// zlib's CRC-32 of bytes, going on from crc (0 to start).
std::uint32_t crc32(std::string_view bytes, std::uint32_t crc = 0);
// The checksum of a header and its section table (headAndTable: those
// bytes), as the header holds it: of all but its own four bytes.
std::uint32_t headChecksum(std::string_view headAndTable);

// Writes into a file's bytes the checksums its header and section table
// call for: the writer's last step, and a tool's that mends a file by hand
// (a row whose bytes lie outside the file is left as it is).
void sealChecksums(std::string& file);

// The key of a word index: its entries, and the CRC-32 of their lines (each
// entry's display text, crossword form and page name, each followed by a
// CR), entry after entry.
class IndexKey {
public:
    // The next entry's lines.
    void add(std::string_view display, std::string_view cross, std::string_view page);
    // An index's key, from the lines it holds.
    static IndexKey of(const WordIndex& index);

    std::uint32_t entries() const { return entries_; }
    std::uint32_t checksum() const { return checksum_; }
    bool operator==(const IndexKey&) const = default;

private:
    std::uint32_t entries_ = 0;
    std::uint32_t checksum_ = 0;
};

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

inline void appendVarint(std::string& out, std::uint32_t value) {
    while (value >= 0x80) {
        out += static_cast<char>((value & 0x7F) | 0x80);
        value >>= 7;
    }
    out += static_cast<char>(value);
}

// Reads a varint at p, never past end: false for one that runs past end, is
// longer than 5 bytes or above 2^32 - 1.
inline bool readVarint(const unsigned char*& p, const unsigned char* end, std::uint32_t& value) {
    std::uint64_t result = 0;
    for (std::size_t i = 0; i < kMaxVarintBytes; ++i) {
        if (p == end)
            return false;
        const unsigned char byte = *p++;
        result |= static_cast<std::uint64_t>(byte & 0x7F) << (7 * i);
        if ((byte & 0x80) == 0) {
            if (result > UINT32_MAX)
                return false;
            value = static_cast<std::uint32_t>(result);
            return true;
        }
    }
    return false;
}

}  // namespace slovar::forms::format
