#include "pageload.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <memory>

#include "errors.h"
#include "rtfreader.h"

namespace slovar {
namespace {

// The viewer counts offsets in int; every byte of a page gives at most one
// character of its text, so a page up to this size always fits.
constexpr long long kMaxPageBytes = INT_MAX / 2;

struct FileCloser {
    void operator()(const int* fd) const { ::close(*fd); }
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

    // Only a regular file is read: a named pipe with no writer would block the
    // open for ever (O_NONBLOCK keeps it from waiting) and a device such as
    // /dev/zero never ends. Both are refused at once, like a folder.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        throw cannotOpen(path);
    const std::unique_ptr<const int, FileCloser> closer(&fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        throw cannotOpen(path);
    if (st.st_size > kMaxPageBytes)
        throw Error("Failed to Load Stream");

    std::string bytes;
    // The size the file has now, plus one byte to see the end of file without
    // growing; a file that grows meanwhile is read on to its end all the same.
    bytes.reserve(static_cast<std::size_t>(st.st_size) + 1);
    char buffer[64 * 1024];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw cannotOpen(path);  // a read that failed
        }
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
