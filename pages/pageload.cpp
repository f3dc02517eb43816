#include "pageload.h"

#include <climits>

#include "errors.h"
#include "readonlyfile.h"
#include "rtfreader.h"

namespace slovar {
namespace {

// The viewer counts offsets in int; every byte of a page gives at most one
// character of its text, so a page up to this size always fits.
constexpr long long kMaxPageBytes = INT_MAX / 2;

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
    bytes.reserve(file.size() + 1);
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
