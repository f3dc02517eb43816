#include "fulltext/keylock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "fulltext/fulltexterror.h"
#include "fulltext/indexcache.h"

namespace slovar::fulltext {
namespace {

// A lock file replaced between its open and its lock is opened again; more
// tries than this mean something keeps replacing it.
constexpr int kTries = 8;

}  // namespace

std::optional<KeyLock> KeyLock::tryTake(const std::string& keyPath) {
    const std::string path = keyPath + kLockSuffix;
    const std::string folder = std::filesystem::path(keyPath).parent_path().string();
    for (int tries = 0; tries < kTries; ++tries) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
        if (fd < 0) {
            const int cause = errno;
            std::error_code error;
            const auto status = std::filesystem::symlink_status(path, error);
            if (error || status.type() == std::filesystem::file_type::regular ||
                status.type() == std::filesystem::file_type::not_found)
                throw cannotWrite(folder, std::strerror(cause));
            removeAsItIs(path);  // a link or a folder at its name
            continue;
        }
        struct stat held {};
        struct stat named {};
        if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
            ::close(fd);
            throw cannotWrite(folder, path + " is not a file");
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int cause = errno;
            ::close(fd);
            if (cause == EWOULDBLOCK)
                return std::nullopt;
            throw cannotWrite(folder, std::strerror(cause));
        }
        if (::lstat(path.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino)
            return KeyLock(fd, path);
        ::close(fd);  // removed by the process that held it: take the new one
    }
    throw cannotWrite(folder, path + " keeps changing");
}

KeyLock::KeyLock(KeyLock&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)) { other.fd_ = -1; }

KeyLock::~KeyLock() {
    if (fd_ < 0)
        return;
    ::unlink(path_.c_str());
    ::close(fd_);
}

}  // namespace slovar::fulltext
