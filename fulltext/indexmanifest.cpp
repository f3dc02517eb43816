/*
 * Records and verifies which files make up an index folder, as a text of a header line, one line
 * per file with its size and CRC-32, and a closing "end" line. writeManifest lists and sums the
 * files; checkManifest parses that text and holds it against a fresh listing and fresh sums from
 * the same helpers. Because a later change to any file makes the check fail, the manifest has to
 * be written after all the others are finished. Anything that does not match leaves as an
 * exception naming the folder.
 */
#include "fulltext/indexmanifest.h"

#include <zlib.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <vector>

#include "base/readonlyfile.h"
#include "fulltext/folderpath.h"
#include "fulltext/fulltexterror.h"

namespace fs = std::filesystem;

namespace slovar::fulltext {
namespace {

// An index has a handful of files; a manifest is a few hundred bytes.
constexpr std::size_t kManifestBytesAtMost = 64 * 1024;
// Files are read in pieces of this size, so memory use does not grow with the index.
constexpr std::size_t kReadBytes = 1 << 20;

struct ListedFile {
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
};
using Listing = std::map<std::string, ListedFile>;

// The folder's entries but the manifest, each with its size; throws when
// one is not a regular file (a link, a folder, a pipe), which no index holds.
std::map<std::string, std::uint64_t> entriesOf(const std::string& folder) {
    std::map<std::string, std::uint64_t> entries;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    for (const fs::directory_iterator end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name == kManifestFile)
            continue;
        // The entry's own type is asked for, so a link is refused even when it leads to a regular
        // file.
        const fs::file_status status = it->symlink_status(error);
        if (error)
            break;
        if (status.type() != fs::file_type::regular)
            throw damagedIndex(folder, name + " is not a file");
        entries[name] = it->file_size(error);
    }
    // A folder that cannot be opened or listed to its end is reported, not taken for an empty or
    // shorter one.
    if (error)
        throw damagedIndex(folder, "it cannot be read: " + error.message());
    return entries;
}

// The crc32 of the file folder + name, whose size must be size.
std::uint32_t checksumOf(const std::string& folder, const std::string& name, std::uint64_t size) {
    ReadOnlyFile file(folder + name);
    if (!file.isOpen())
        throw damagedIndex(folder, name + " cannot be opened: " +
                                       (file.openError() != 0 ? std::strerror(file.openError()) : "not a file"));
    std::vector<char> buffer(kReadBytes);
    // With a null buffer zlib returns the checksum's starting value; each piece then continues
    // from the sum before it.
    uLong crc = crc32_z(0, nullptr, 0);
    std::uint64_t read = 0;
    for (long n; (n = file.read(buffer.data(), buffer.size())) != 0; read += static_cast<std::uint64_t>(n)) {
        if (n < 0)
            throw damagedIndex(folder, name + " cannot be read: " + std::strerror(errno));
        crc = crc32_z(crc, reinterpret_cast<const Bytef*>(buffer.data()), static_cast<z_size_t>(n));
    }
    // The size was taken from the listing earlier, so a file that grew or shrank since then is
    // caught here.
    if (read != size)
        throw damagedIndex(folder, name + " changed while it was read");
    return static_cast<std::uint32_t>(crc);
}

// One line of a file, "name size crc32"; false when it is not one.
bool parseLine(const std::string& line, std::string& name, ListedFile& file) {
    char nameBuffer[256];
    unsigned long long size = 0;
    unsigned crc = 0;
    int used = 0;
    // The name stops at a space or slash, so a listed name cannot lead into another folder. %n
    // gives the characters consumed, which must be the whole line: "a.db 10 0000002a" uses all 16
    // and gives size 10 and crc 42, while anything after the checksum is refused.
    if (line.size() >= 300 ||
        std::sscanf(line.c_str(), "%255[^ /] %20llu %8x%n", nameBuffer, &size, &crc, &used) != 3 ||
        static_cast<std::size_t>(used) != line.size())
        return false;
    name = nameBuffer;
    file = {size, crc};
    return name != "." && name != ".." && name != kManifestFile;
}

// The manifest's files by name; throws when it is missing or not whole.
Listing readManifest(const std::string& folder) {
    ReadOnlyFile file(folder + kManifestFile);
    if (!file.isOpen())
        throw damagedIndex(folder, std::string("it has no ") + kManifestFile);
    // Checked before the text is allocated, so an oversized file costs no memory.
    if (file.size() > kManifestBytesAtMost)
        throw damagedIndex(folder, std::string(kManifestFile) + " is too long");
    std::string text(file.size(), '\0');
    if (file.read(text.data(), text.size()) != static_cast<long>(text.size()))
        throw damagedIndex(folder, std::string(kManifestFile) + " cannot be read");
    const std::string header = std::string(kManifestHeader) + '\n';
    const std::string end = "end\n";
    // The closing line proves that writing got to its end. The length is tested before the
    // subtraction, which could otherwise wrap around, and keeps the header and the ending from
    // overlapping.
    if (text.rfind(header, 0) != 0 || text.size() < header.size() + end.size() ||
        text.compare(text.size() - end.size(), end.size(), end) != 0)
        throw damagedIndex(folder, std::string(kManifestFile) + " is not whole");
    Listing listing;
    std::string previous;
    for (std::size_t at = header.size(); at < text.size() - end.size();) {
        // A line break is always found, since the text is known to end with one.
        const std::size_t lineEnd = text.find('\n', at);
        std::string name;
        ListedFile listed;
        // Names must rise strictly, the order in which writeManifest's map yields them, so a
        // duplicate is refused too.
        if (!parseLine(text.substr(at, lineEnd - at), name, listed) || name <= previous)
            throw damagedIndex(folder, std::string(kManifestFile) + " is garbled");
        listing[name] = listed;
        previous = name;
        at = lineEnd + 1;
    }
    return listing;
}

}  // namespace

void writeManifest(const std::string& indexFolder) {
    const std::string folder = withSlash(indexFolder);
    std::string text = std::string(kManifestHeader) + '\n';
    for (const auto& [name, size] : entriesOf(folder)) {
        // A name of 255 bytes, a size of 20 digits and the checksum take 287 bytes with separators
        // and the final zero, so they fit.
        char line[320];
        std::snprintf(line, sizeof line, "%s %llu %08x\n", name.c_str(), static_cast<unsigned long long>(size),
                      static_cast<unsigned>(checksumOf(folder, name, size)));
        text += line;
    }
    text += "end\n";
    // The x makes opening fail when a manifest already exists: an old one is never overwritten,
    // and the caller needs a folder without one.
    std::FILE* out = std::fopen((folder + kManifestFile).c_str(), "wbx");
    if (out == nullptr)
        throw cannotWrite(folder, std::strerror(errno));
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // fclose may change errno, so the cause of a failed write is kept first. fclose also flushes
    // what is still buffered, so a full disk may show only there and its result counts as well.
    const int cause = errno;
    if (std::fclose(out) != 0 || !written)
        throw cannotWrite(folder, std::strerror(written ? errno : cause));
}

void checkManifest(const std::string& indexFolder) {
    const std::string folder = withSlash(indexFolder);
    const Listing listing = readManifest(folder);
    const std::map<std::string, std::uint64_t> entries = entriesOf(folder);
    // Names are compared both ways, for files too many and files missing, and sizes with them,
    // before any content is read.
    for (const auto& [name, size] : entries)
        if (listing.count(name) == 0)
            throw damagedIndex(folder, name + " is not one of its files");
    for (const auto& [name, listed] : listing) {
        const auto entry = entries.find(name);
        if (entry == entries.end())
            throw damagedIndex(folder, name + " is missing");
        if (entry->second != listed.size)
            throw damagedIndex(
                folder, name + " has " + std::to_string(entry->second) + " bytes, not " + std::to_string(listed.size));
    }
    // This pass comes last because it reads every byte of the index; it finds changes that left
    // the size as it was.
    for (const auto& [name, listed] : listing)
        if (checksumOf(folder, name, listed.size) != listed.crc)
            throw damagedIndex(folder, name + " is not as it was written");
}

}  // namespace slovar::fulltext
