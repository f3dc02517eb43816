#pragma once
// Errors of the system. Each carries the message the user is shown; the
// application's default error handler adds the full stop (see messages.h).

#include <stdexcept>
#include <string>

namespace slovar {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A failed open, read or close of a file. code is the operating system's
// error code in the numbering the messages are chosen by:
//   2 "File not found", 3 "Invalid filename", 4 "Too many open files",
//   5 "File access denied", anything else "I/O error %d".
class IoError : public Error {
public:
    explicit IoError(int code);
    int code() const noexcept { return code_; }
    static std::string messageFor(int code);
    // Maps a POSIX errno onto the codes above (see the .cpp for the table).
    static IoError fromErrno(int err);
    // The error of a failed open of path: as fromErrno, except that a missing
    // folder on the path gives 3 "Invalid filename" rather than "File not found".
    static IoError forOpen(int err, const std::string& path);

private:
    int code_;
};

// "List index out of bounds (%d)".
class ListIndexError : public Error {
public:
    explicit ListIndexError(long long index);
};

}  // namespace slovar
