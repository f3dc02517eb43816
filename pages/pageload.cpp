#include "pageload.h"

#include "largepages.h"
#include "errors.h"
#include "readonlyfile.h"
#include "rtfreader.h"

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

// The whole file, read into a string of its size.
std::string readPageBytes(const std::string& dataDir, const std::string& name) {
    const std::string path = dataDir + name;
    // A page name comes from page.cd; one that would leave the data folder is
    // refused like a page that cannot be opened.
    if (!isSafePageName(name))
        throw cannotOpen(path);

    // Only a regular file is read (see ReadOnlyFile): pipes and devices are
    // refused like a folder.
    ReadOnlyFile file(path);
    if (!file.isOpen())
        throw cannotOpen(path);
    if (static_cast<long long>(file.size()) > kMaxPageBytes)
        throw Error("Failed to Load Stream");

    std::string bytes;
    // The size the file has now, plus one byte to see the end of file without
    // growing; a file that grows meanwhile is read on to its end all the same.
    reserveBigText(bytes, file.size() + 1);
    char buffer[64 * 1024];
    while (true) {
        const long got = file.read(buffer, sizeof buffer);
        if (got < 0)
            throw cannotOpen(path);  // a read that failed
        if (got == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
        if (static_cast<long long>(bytes.size()) > kMaxPageBytes)
            throw Error("Failed to Load Stream");
    }
    return bytes;
}

}  // namespace

RichDocument loadPageFile(const std::string& dataDir, const std::string& name) {
    return readPage(readPageBytes(dataDir, name));
}

std::u16string loadPagePlainText(const std::string& dataDir, const std::string& name) {
    return readPagePlainText(readPageBytes(dataDir, name));
}

}  // namespace slovar
