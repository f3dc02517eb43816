#include "pages/pageload.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "base/errors.h"
#include "base/memorytuning.h"
#include "pages/pagereading.h"
#include "base/readonlyfile.h"
#include "pages/rtfreader.h"

namespace slovar {
namespace {

// The largest page the viewer opens: it shows the first screen of a page this
// size at once and lays out the rest in the background, while a page of a
// gigabyte would take minutes and gigabytes of memory. Every byte of a page
// gives at most one character of its text, so its offsets fit in int.
constexpr long long kMaxPageBytes = 100LL * 1024 * 1024;

Error cannotOpen(const std::string& path) { return Error("Cannot open file " + path); }

}  // namespace

bool isSafePageName(const std::string& name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0')
            return false;
    return true;
}

namespace {

// A page file open for reading, its bytes not yet read. A page name comes
// from page.cd; one that would leave the data folder is refused like a page
// that cannot be opened. Only a regular file is read (see ReadOnlyFile):
// pipes and devices are refused like a folder.
std::unique_ptr<ReadOnlyFile> openPage(const std::string& path, const std::string& name) {
    if (!isSafePageName(name))
        throw cannotOpen(path);
    auto file = std::make_unique<ReadOnlyFile>(path);
    if (!file->isOpen())
        throw cannotOpen(path);
    if (static_cast<long long>(file->size()) > kMaxPageBytes)
        throw Error("Failed to Load Stream");
    return file;
}

// Reads on into bytes until it holds at least `upTo` bytes or the file
// ends; false at the end of the file. A file that grows meanwhile is read on
// to its end all the same.
bool readOn(ReadOnlyFile& file, const std::string& path, std::string& bytes, std::size_t upTo) {
    char buffer[64 * 1024];
    while (bytes.size() < upTo) {
        const long got = file.read(buffer, sizeof buffer);
        if (got < 0)
            throw cannotOpen(path);  // a read that failed
        if (got == 0)
            return false;
        bytes.append(buffer, static_cast<std::size_t>(got));
        if (static_cast<long long>(bytes.size()) > kMaxPageBytes)
            throw Error("Failed to Load Stream");
    }
    return true;
}

// Room for the whole file: the size it has now, plus one byte to see the end
// of file without growing.
std::string roomFor(const ReadOnlyFile& file) {
    std::string bytes;
    reserveBigText(bytes, file.size() + 1);
    return bytes;
}

// The whole file, read into a string of its size.
std::string readPageBytes(const std::string& dataDir, const std::string& name) {
    const std::string path = dataDir + name;
    const std::unique_ptr<ReadOnlyFile> file = openPage(path, name);
    std::string bytes = roomFor(*file);
    readOn(*file, path, bytes, std::string::npos);
    return bytes;
}

// A page this big is read on a thread while its first paragraphs are shown.
constexpr std::size_t kReadInBackgroundFrom = std::size_t{4} << 20;
// Its first paragraphs are read from its first megabyte, or from more (each
// time twice as much, up to 16 MB) until that holds this many characters
// read for certain.
constexpr std::size_t kFirstBytes = std::size_t{1} << 20;
constexpr std::size_t kMostFirstBytes = std::size_t{16} << 20;
constexpr std::size_t kFirstCharacters = 256 * 1024;
// The last characters read from a part of a page may read otherwise with the
// rest after them (the last control word cut, or the fallback of a \uN).
constexpr std::size_t kUnsureCharacters = 16;

// Where the first part of a page, of which more follows, may end: in front
// of its last backslash, so that the control word before it is whole (a part
// that ended in "\par" of "\pard" would end a paragraph the page does not
// end). A control word is short: with no backslash in its last 64 KB, the
// part ends in text.
std::size_t firstPartEnd(std::string_view part) {
    const std::size_t backslash = part.rfind('\\');
    return backslash != std::string_view::npos && part.size() - backslash < (64 << 10) ? backslash : part.size();
}

// The page's first paragraphs, read from the first part of a page of which
// more follows: every paragraph that part ends, and the one it does not end
// without its last few characters. Empty when the part holds too little text.
std::optional<RichDocument> firstParagraphs(std::string_view part) {
    // Every byte of a plain page is a character of its text, read alike
    // whatever follows it (a CR is a break with or without the LF after it).
    if (!looksLikeRtf(part))
        return readPage(part);
    RichDocument first = readRichText(part.substr(0, firstPartEnd(part)));
    std::vector<TextRun>& runs = first.paragraphs.back().runs;
    for (std::size_t drop = kUnsureCharacters; drop > 0 && !runs.empty();) {
        std::u16string& text = runs.back().text;
        const std::size_t n = std::min(drop, text.size());
        text.resize(text.size() - n);
        drop -= n;
        if (text.empty())
            runs.pop_back();
    }
    std::size_t characters = 0;
    for (const Paragraph& p : first.paragraphs)
        for (const TextRun& r : p.runs)
            characters += r.text.size();
    if (characters < kFirstCharacters)
        return std::nullopt;
    return first;
}

}  // namespace

RichDocument loadPageFile(const std::string& dataDir, const std::string& name) {
    const std::string path = dataDir + name;
    std::unique_ptr<ReadOnlyFile> file = openPage(path, name);
    std::string bytes = roomFor(*file);
    if (file->size() >= kReadInBackgroundFrom) {
        // Only the first part is read before the page is shown; the rest is
        // read on the thread that reads the whole page.
        for (std::size_t part = kFirstBytes; part <= kMostFirstBytes; part *= 2) {
            if (!readOn(*file, path, bytes, part))
                return readPage(bytes);  // the file ended: all of it is read
            if (std::optional<RichDocument> first = firstParagraphs(bytes)) {
                first->rest = std::make_shared<PageReading>(std::move(bytes), std::move(file), kMaxPageBytes);
                return std::move(*first);
            }
        }
    }
    readOn(*file, path, bytes, std::string::npos);
    return readPage(bytes);
}

std::u16string loadPagePlainText(const std::string& dataDir, const std::string& name) {
    return readPagePlainText(readPageBytes(dataDir, name));
}

}  // namespace slovar
