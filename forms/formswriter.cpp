/*
 * Gathers (form, entry) pairs in memory and turns them into the bytes of a forms file. Pairs may
 * be added in any order and more than once; bytes() sorts them, drops repeats, packs the forms of
 * each length into a section and lays the sections out behind the header and table. write() puts
 * those bytes into a file beside the target and renames it into place. Neither changes the
 * gathered pairs, so adding may go on afterwards.
 */
#include "forms/formswriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

#include "forms/formsformat.h"

namespace slovar::forms {

namespace {

using namespace format;

std::string writeErrorMessage(const std::string& path, int err) { return path + ": " + std::strerror(err); }

// Writes all bytes to a new file and makes them durable before it is renamed.
void writeFile(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        throw FormsWriteError(writeErrorMessage(path, errno));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes counts as a failure too, or the loop might never end.
        if (n <= 0) {
            // Kept before close, which may set errno anew.
            const int err = n < 0 ? errno : EIO;
            ::close(fd);
            throw FormsWriteError(writeErrorMessage(path, err));
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0)
        throw FormsWriteError(writeErrorMessage(path, errno));
}

}  // namespace

void FormsWriter::add(std::uint32_t entry, std::string_view form) {
    // Such pairs are dropped silently. The length has to fit the one byte Pair keeps for it, and
    // the highest entry number is refused because sectionsOf stores entry + 1, which would wrap to
    // 0.
    if (form.empty() || form.size() > kMaxFormLength || entry == std::numeric_limits<std::uint32_t>::max())
        return;
    // Pair holds a form's place in text_ as a 32-bit offset.
    if (text_.size() + form.size() > std::numeric_limits<std::uint32_t>::max())
        throw FormsWriteError("too many word forms for one forms file");
    pairs_.push_back(Pair{static_cast<std::uint32_t>(text_.size()), entry, static_cast<std::uint8_t>(form.size())});
    text_ += form;
}

void FormsWriter::add(std::uint32_t entry, const std::vector<std::string>& forms) {
    for (const std::string& form : forms)
        add(entry, form);
}

struct FormsWriter::Section {
    std::uint32_t length = 0;
    std::uint32_t forms = 0;
    std::string records;
    std::string restarts;
};

// The view points into text_, so it holds only until the next add, which may move the text.
std::string_view FormsWriter::formOf(const Pair& pair) const {
    return std::string_view(text_).substr(pair.textAt, pair.length);
}

// Length comes first, so that each section is one run, in the table's ascending order. The forms
// compare as unsigned bytes, as the reader's memcmp does, which matters for Cyrillic letters above
// 0x7F. Entry comes last: it puts equal pairs side by side for unique and makes the entries of a
// form ascend.
std::vector<FormsWriter::Pair> FormsWriter::sortedPairs() const {
    std::vector<Pair> pairs = pairs_;
    std::sort(pairs.begin(), pairs.end(), [&](const Pair& a, const Pair& b) {
        if (a.length != b.length)
            return a.length < b.length;
        const int order = formOf(a).compare(formOf(b));
        return order != 0 ? order < 0 : a.entry < b.entry;
    });
    pairs.erase(std::unique(pairs.begin(), pairs.end(),
                            [&](const Pair& a, const Pair& b) { return a.entry == b.entry && formOf(a) == formOf(b); }),
                pairs.end());
    return pairs;
}

// Needs the pairs as sortedPairs gives them and entryCount at 0. Each round takes the run i to
// next of pairs with one form and writes it as one record.
std::vector<FormsWriter::Section> FormsWriter::sectionsOf(const std::vector<Pair>& pairs,
                                                          std::uint32_t& entryCount) const {
    std::vector<Section> sections;
    for (std::size_t i = 0; i < pairs.size();) {
        const std::string_view form = formOf(pairs[i]);
        std::size_t next = i;
        while (next < pairs.size() && formOf(pairs[next]) == form)
            ++next;

        if (sections.empty() || sections.back().length != form.size()) {
            sections.emplace_back();
            sections.back().length = static_cast<std::uint32_t>(form.size());
        }
        Section& section = sections.back();
        std::size_t shared = 0;
        // Every 16th form, beginning with the section's first, is a restart point: its offset is
        // noted and shared stays 0, so the form is written whole.
        if (section.forms % kRestartInterval == 0) {
            appendU32(section.restarts, static_cast<std::uint32_t>(section.records.size()));
        } else {
            // Pair i - 1 belongs to the form before, of the same length since the section already
            // holds a form. TABLET after TABLES shares 5 bytes and stores only "T".
            const std::string_view before = formOf(pairs[i - 1]);
            while (shared < form.size() && form[shared] == before[shared])
                ++shared;
        }
        section.records += static_cast<char>(shared);
        section.records += form.substr(shared);
        varint::append(section.records, next - i);
        std::uint32_t previous = 0;
        for (std::size_t k = i; k < next; ++k) {
            // Entries 7, 10 and 300 are stored as 7, 3 and 290. With the repeats gone, no
            // difference after the first is 0, which the reader would take for damage.
            varint::append(section.records, pairs[k].entry - previous);
            previous = pairs[k].entry;
            entryCount = std::max(entryCount, pairs[k].entry + 1);
        }
        ++section.forms;
        i = next;
    }
    return sections;
}

std::string FormsWriter::fileOf(const std::vector<Section>& sections, std::uint32_t entryCount, std::size_t pairs) {
    std::string file(kHeaderBytes, '\0');
    std::memcpy(file.data(), kMagic, sizeof kMagic);
    putU32(file, kVersionAt, kVersion);
    putU32(file, kEntryCountAt, entryCount);
    putU32(file, kPairsAt, static_cast<std::uint32_t>(pairs));
    putU32(file, kSectionsAt, static_cast<std::uint32_t>(sections.size()));
    // Where the next section's records go, first right behind the table: at 80 with two sections.
    // Records of 100 bytes and restarts of 8 then put the next section at 188.
    std::size_t at = kHeaderBytes + kSectionBytes * sections.size();
    for (const Section& section : sections) {
        appendU32(file, section.length);
        appendU32(file, section.forms);
        appendU32(file, static_cast<std::uint32_t>(at));
        appendU32(file, static_cast<std::uint32_t>(section.records.size()));
        appendU32(file, static_cast<std::uint32_t>(at + section.records.size()));
        at += section.records.size() + section.restarts.size();
    }
    // The casts to 32 bits above are checked only here: at never shrinks and ends as the file's
    // full size, so if it fits, the offsets and sizes before it did too.
    if (at > std::numeric_limits<std::uint32_t>::max())
        throw FormsWriteError("too many word forms for one forms file");
    for (const Section& section : sections)
        file.append(section.records).append(section.restarts);
    putU32(file, kFileSizeAt, static_cast<std::uint32_t>(file.size()));
    putU32(file, kChecksumAt, checksum(file));
    return file;
}

std::string FormsWriter::bytes() const {
    const std::vector<Pair> pairs = sortedPairs();
    std::uint32_t entryCount = 0;
    const std::vector<Section> sections = sectionsOf(pairs, entryCount);
    return fileOf(sections, entryCount, pairs.size());
}

void FormsWriter::write(const std::string& path) const {
    // Built before any file is touched, so too many forms leave nothing on disk.
    const std::string file = bytes();
    // In the target's own folder, since rename does not work across file systems. Until the
    // rename, a file already at path stays as it was, and a failure removes only the part file.
    const std::string part = path + ".part";
    try {
        writeFile(part, file);
    } catch (const FormsWriteError&) {
        std::remove(part.c_str());
        throw;
    }
    if (std::rename(part.c_str(), path.c_str()) != 0) {
        // Kept before remove, which may change errno.
        const int err = errno;
        std::remove(part.c_str());
        throw FormsWriteError(writeErrorMessage(path, err));
    }
}

}  // namespace slovar::forms
