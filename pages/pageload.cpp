#include "pageload.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <memory>

#include "errors.h"
#include "rtfreader.h"

namespace slovar {
namespace {

// The viewer counts offsets in int; every byte of a page gives at most one
// character of its text, so a page up to this size always fits.
constexpr long long kMaxPageBytes = INT_MAX / 2;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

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

    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        throw cannotOpen(path);

    std::string bytes;
    // The size the file has now, plus one byte to see the end of file without
    // growing; a file that grows meanwhile is read on to its end all the same.
    struct stat st {};
    if (::fstat(::fileno(file.get()), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
        st.st_size <= kMaxPageBytes)
        bytes.reserve(static_cast<std::size_t>(st.st_size) + 1);
    char buffer[64 * 1024];
    while (true) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
        bytes.append(buffer, got);
        if (static_cast<long long>(bytes.size()) > kMaxPageBytes)
            throw Error("Failed to Load Stream");
        if (got < sizeof buffer) {
            if (std::ferror(file.get()))
                throw cannotOpen(path);  // a folder, or a read that failed
            break;
        }
    }
    return bytes;
}

}  // namespace

RichDocument loadPageFile(const std::string& dataDir, const std::string& name) {
    return readRichText(readPageBytes(dataDir, name));
}

std::u16string loadPagePlainText(const std::string& dataDir, const std::string& name) {
    return readPagePlainText(readPageBytes(dataDir, name));
}

}  // namespace slovar
