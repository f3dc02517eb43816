// Preloaded into the viewer by the X server check to hold its loading still:
// opening a file whose path ends with $SLOVAR_HOLD_SUFFIX waits until the file
// $SLOVAR_HOLD_UNTIL exists (at most a minute), then opens as usual. Without
// both variables every open goes straight through.

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

void holdIfNamed(const char* path) {
    const char* suffix = std::getenv("SLOVAR_HOLD_SUFFIX");
    const char* until = std::getenv("SLOVAR_HOLD_UNTIL");
    if (suffix == nullptr || until == nullptr || path == nullptr)
        return;
    const std::size_t n = std::strlen(path);
    const std::size_t m = std::strlen(suffix);
    if (n < m || std::strcmp(path + n - m, suffix) != 0)
        return;
    const timespec step{0, 50'000'000};
    for (int i = 0; i < 1200 && ::access(until, F_OK) != 0; ++i)
        ::nanosleep(&step, nullptr);
}

// open and open64 are openat on the current folder; all four go to the
// real openat (on 64-bit systems openat64 is the same function).
int openThrough(int dir, const char* path, int flags, mode_t mode) {
    holdIfNamed(path);
    static const auto real = reinterpret_cast<int (*)(int, const char*, int, ...)>(::dlsym(RTLD_NEXT, "openat"));
    return real(dir, path, flags, mode);
}

}  // namespace

// The mode argument, present only when the flags create a file.
#define SLOVAR_MODE_AFTER(flags)                                      \
    mode_t mode = 0;                                                  \
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) { \
        va_list args;                                                 \
        va_start(args, flags);                                        \
        mode = static_cast<mode_t>(va_arg(args, unsigned));           \
        va_end(args);                                                 \
    }

extern "C" int open(const char* path, int flags, ...) {
    SLOVAR_MODE_AFTER(flags)
    return openThrough(AT_FDCWD, path, flags, mode);
}

extern "C" int open64(const char* path, int flags, ...) {
    SLOVAR_MODE_AFTER(flags)
    return openThrough(AT_FDCWD, path, flags, mode);
}

extern "C" int openat(int dir, const char* path, int flags, ...) {
    SLOVAR_MODE_AFTER(flags)
    return openThrough(dir, path, flags, mode);
}

extern "C" int openat64(int dir, const char* path, int flags, ...) {
    SLOVAR_MODE_AFTER(flags)
    return openThrough(dir, path, flags, mode);
}
