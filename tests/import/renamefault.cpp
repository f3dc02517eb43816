// Preloaded into slovar-import and slovar-query by the swap tests to cut a
// swap short: it watches the renames that take something into or out of the
// folder $SLOVAR_RENAMES_IN (an absolute path without links).
//
//   SLOVAR_KILL_AFTER_RENAMES=k   the process is killed (SIGKILL) once k such
//                                 renames are done; 0 kills it before the first
//   SLOVAR_RENAMES_FAIL=1         every such rename fails as on a read-only
//                                 file system (EROFS)
//
// Without $SLOVAR_RENAMES_IN every rename goes straight through.

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int renamesDone = 0;

// The folder a path lies in, with dir standing for a relative path's start.
std::string folderOf(int dir, const char* path) {
    std::string full = path;
    if (path[0] != '/') {
        char base[PATH_MAX];
        if (dir == AT_FDCWD) {
            if (::getcwd(base, sizeof base) == nullptr)
                return {};
        } else {
            const std::string link = "/proc/self/fd/" + std::to_string(dir);
            const ssize_t n = ::readlink(link.c_str(), base, sizeof base - 1);
            if (n < 0)
                return {};
            base[n] = '\0';
        }
        full = std::string(base) + "/" + path;
    }
    while (full.size() > 1 && full.back() == '/')
        full.pop_back();
    const std::size_t slash = full.rfind('/');
    return slash == 0 ? "/" : full.substr(0, slash);
}

bool watched(int fromDir, const char* from, int toDir, const char* to) {
    const char* folder = std::getenv("SLOVAR_RENAMES_IN");
    return folder != nullptr && from != nullptr && to != nullptr &&
           (folderOf(fromDir, from) == folder || folderOf(toDir, to) == folder);
}

int killAfter() {
    const char* k = std::getenv("SLOVAR_KILL_AFTER_RENAMES");
    return k == nullptr ? -1 : std::atoi(k);
}

using RenameAt2 = int (*)(int, const char*, int, const char*, unsigned);

int renameThrough(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    static const auto real = reinterpret_cast<RenameAt2>(::dlsym(RTLD_NEXT, "renameat2"));
    if (!watched(fromDir, from, toDir, to))
        return real(fromDir, from, toDir, to, flags);
    if (std::getenv("SLOVAR_RENAMES_FAIL") != nullptr) {
        errno = EROFS;
        return -1;
    }
    if (killAfter() == renamesDone)
        ::kill(::getpid(), SIGKILL);
    const int result = real(fromDir, from, toDir, to, flags);
    if (result == 0 && killAfter() == ++renamesDone)
        ::kill(::getpid(), SIGKILL);
    return result;
}

}  // namespace

extern "C" int rename(const char* from, const char* to) { return renameThrough(AT_FDCWD, from, AT_FDCWD, to, 0); }

extern "C" int renameat(int fromDir, const char* from, int toDir, const char* to) {
    return renameThrough(fromDir, from, toDir, to, 0);
}

extern "C" int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    return renameThrough(fromDir, from, toDir, to, flags);
}
