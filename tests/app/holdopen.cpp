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

bool takesMode(int flags) {
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

#define SLOVAR_HOLD_OPEN(name)                                             \
    extern "C" int name(const char* path, int flags, ...) {                \
        mode_t mode = 0;                                                   \
        if (takesMode(flags)) {                                            \
            va_list args;                                                  \
            va_start(args, flags);                                         \
            mode = static_cast<mode_t>(va_arg(args, unsigned));            \
            va_end(args);                                                  \
        }                                                                  \
        holdIfNamed(path);                                                 \
        static const auto real = next<int (*)(const char*, int, ...)>(#name); \
        return real(path, flags, mode);                                    \
    }

#define SLOVAR_HOLD_OPENAT(name)                                                \
    extern "C" int name(int dir, const char* path, int flags, ...) {            \
        mode_t mode = 0;                                                        \
        if (takesMode(flags)) {                                                 \
            va_list args;                                                       \
            va_start(args, flags);                                              \
            mode = static_cast<mode_t>(va_arg(args, unsigned));                 \
            va_end(args);                                                       \
        }                                                                       \
        holdIfNamed(path);                                                      \
        static const auto real = next<int (*)(int, const char*, int, ...)>(#name); \
        return real(dir, path, flags, mode);                                    \
    }

SLOVAR_HOLD_OPEN(open)
SLOVAR_HOLD_OPEN(open64)
SLOVAR_HOLD_OPENAT(openat)
SLOVAR_HOLD_OPENAT(openat64)
