#pragma once
// A regular file open for reading, closed with the object. Dictionary files
// come from outside: opening one never waits, and only a regular file is kept
// open, since a named pipe with no writer would block the open for ever and a
// device such as /dev/zero never ends.

#include <cstddef>
#include <string>

namespace slovar {

class ReadOnlyFile {
public:
    // When the file cannot be kept, isOpen() is false and openError() says
    // why: the errno of the failed open, or 0 for a file that is not regular
    // (a folder, a pipe, a device).
    explicit ReadOnlyFile(const std::string& path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    int openError() const { return openError_; }
    int fd() const { return fd_; }
    // The size the file had when it was opened.
    std::size_t size() const { return size_; }

    // Reads the next block, again when interrupted: the bytes read, 0 at the
    // end of the file, -1 (errno set) when the read fails.
    long read(char* buffer, std::size_t size);
    // Closes the file now: 0, or the errno of a close that failed.
    int close();

private:
    int fd_ = -1;
    int openError_ = 0;
    std::size_t size_ = 0;
};

}  // namespace slovar
