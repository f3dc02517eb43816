/*
 * Computes the CRC-32 values that guard a forms file and tie it to its word index. crc32 goes on
 * from an earlier result, so bytes fed in pieces give the checksum of the pieces joined.
 * sealChecksums uses this on a finished file's bytes, and IndexKey runs one checksum through all
 * lines of an index.
 */
#include "forms/formsformat.h"

#include <zlib.h>

namespace slovar::forms::format {

std::uint32_t crc32(std::string_view bytes, std::uint32_t crc) {
    return static_cast<std::uint32_t>(crc32_z(crc, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

std::uint32_t headChecksum(std::string_view headAndTable) {
    // Bytes 0 to 35, then 40 onwards: the four between hold the result itself. With fewer than 40
    // bytes substr throws.
    return crc32(headAndTable.substr(kChecksumAt + 4), crc32(headAndTable.substr(0, kChecksumAt)));
}

void sealChecksums(std::string& file) {
    if (file.size() < kHeaderBytes)
        return;
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
    const std::uint64_t sections = getU32(bytes + kSectionsAt);
    // In 64 bits, so a damaged section count cannot wrap round and pass.
    if (kHeaderBytes + sections * kSectionBytes > file.size())
        return;
    // Sections come before the header, whose checksum covers the rows filled in here.
    for (std::uint64_t i = 0; i < sections; ++i) {
        const std::size_t row = kHeaderBytes + i * kSectionBytes;
        const std::uint64_t forms = getU32(bytes + row + kSectionFormsAt);
        const std::uint64_t at = getU32(bytes + row + kSectionRecordsAt);
        // The restart table has 4 bytes for each begun group of 16 forms: 17 forms make 2
        // restarts, 8 bytes.
        const std::uint64_t size =
            getU32(bytes + row + kSectionRecordBytesAt) + 4 * ((forms + kRestartInterval - 1) / kRestartInterval);
        if (at + size <= file.size())
            putU32(file, row + kSectionChecksumAt, crc32(std::string_view(file).substr(at, size)));
    }
    putU32(file, kChecksumAt, headChecksum(std::string_view(file).substr(0, kHeaderBytes + sections * kSectionBytes)));
}

void IndexKey::add(std::string_view display, std::string_view cross, std::string_view page) {
    // The CR marks where a line ends: without it "AB", "C" and "A", "BC" would give one checksum.
    for (const std::string_view line : {display, cross, page})
        checksum_ = crc32("\r", crc32(line, checksum_));
    ++entries_;
}

// The same lines as add() takes, gathered and checksummed 64 KB at a time:
// a checksum a line took four times as long (a volume's opening waits for it).
IndexKey IndexKey::of(const WordIndex& index) {
    constexpr std::size_t kGathered = 64 * 1024;
    IndexKey key;
    std::string lines;
    lines.reserve(kGathered + 1024);
    for (std::uint32_t entry = 0; entry < index.entryCount(); ++entry) {
        for (const Column column : {Column::DisplayText, Column::CrossForm, Column::PageNumber})
            lines.append(index.text(entry, column)).push_back('\r');
        if (lines.size() >= kGathered) {
            key.checksum_ = crc32(lines, key.checksum_);
            lines.clear();
        }
    }
    // What is left below 64 KB.
    key.checksum_ = crc32(lines, key.checksum_);
    key.entries_ = index.entryCount();
    return key;
}

}  // namespace slovar::forms::format
