#include "base/errors.h"

#include <cerrno>
#include <sys/stat.h>

namespace slovar {

namespace {

constexpr int kFileNotFound = 2;
constexpr int kInvalidFilename = 3;
constexpr int kTooManyOpenFiles = 4;
constexpr int kAccessDenied = 5;
// Two more codes in the same numbering, for failures that have no message of
// their own: they read "I/O error 30" and "I/O error 32".
constexpr int kReadFault = 30;         // a device or read error
constexpr int kSharingViolation = 32;  // the file is held by another program

bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string parentOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

}  // namespace

IoError::IoError(int code) : Error(messageFor(code)), code_(code) {}

std::string IoError::messageFor(int code) {
    switch (code) {
    case kFileNotFound:
        return "File not found";
    case kInvalidFilename:
        return "Invalid filename";
    case kTooManyOpenFiles:
        return "Too many open files";
    case kAccessDenied:
        return "File access denied";
    default:
        return "I/O error " + std::to_string(code);
    }
}

// POSIX errno to the code the message is chosen by:
//   ENOENT                        -> 2 "File not found"
//   ENOTDIR, ENAMETOOLONG, ELOOP  -> 3 "Invalid filename" (a folder of the path is unusable)
//   EMFILE, ENFILE                -> 4 "Too many open files"
//   EACCES, EPERM, EROFS, EISDIR  -> 5 "File access denied" (a folder opened as a file
//                                    is refused like a file one may not read)
//   EIO                           -> 30 "I/O error 30" (read fault)
//   EBUSY, ETXTBSY                -> 32 "I/O error 32" (held by another program)
//   any other errno n             -> n, "I/O error n"; the few errno numbers that
//                                    fall on 2-5 (ESRCH, EINTR) give 30 instead, so
//                                    they never pose as one of the messages above.
IoError IoError::fromErrno(int err) {
    switch (err) {
    case ENOENT:
        return IoError(kFileNotFound);
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return IoError(kInvalidFilename);
    case EMFILE:
    case ENFILE:
        return IoError(kTooManyOpenFiles);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return IoError(kAccessDenied);
    case EIO:
        return IoError(kReadFault);
    case EBUSY:
    case ETXTBSY:
        return IoError(kSharingViolation);
    default:
        break;
    }
    if (err >= kFileNotFound && err <= kAccessDenied)
        return IoError(kReadFault);
    return IoError(err);
}

// POSIX reports a missing folder on the path as ENOENT too; the message then
// names the path as invalid rather than the file as missing.
IoError IoError::forOpen(int err, const std::string& path) {
    if (err == ENOENT && !isDirectory(parentOf(path)))
        return IoError(kInvalidFilename);
    return fromErrno(err);
}

ListIndexError::ListIndexError(long long index) : Error("List index out of bounds (" + std::to_string(index) + ")") {}

}  // namespace slovar
