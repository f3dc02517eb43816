#pragma once
// A build's hold on its key in the index cache (indexcache.h): an
// exclusive flock of the file <key>.lock beside the key's folders, taken by
// the process that builds the key's index or clears its leftovers, and let
// go with the object or when the process ends, however it ends. A key's
// work folders are cleared only under its lock, so never while a live
// process builds them.
//
// The file is there only while the lock is held: the holder removes it as
// it lets go, and a process that opened it meanwhile finds, once it holds
// it, that it is no longer the file at that name, and takes the lock anew.

#include <optional>
#include <string>

namespace slovar::fulltext {

class KeyLock {
public:
    // The lock of the key whose index folder is keyPath (no '/' at the end),
    // taken without waiting; nullopt while another holds it. A link or any
    // other thing at the lock's name is removed as it is, never followed.
    // Throws FullTextError, with the cause, when the lock cannot be made.
    static std::optional<KeyLock> tryTake(const std::string& keyPath);

    KeyLock(KeyLock&& other) noexcept;
    KeyLock& operator=(KeyLock&&) = delete;
    // Removes the file, then lets go.
    ~KeyLock();

private:
    KeyLock(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    int fd_ = -1;
    std::string path_;
};

}  // namespace slovar::fulltext
