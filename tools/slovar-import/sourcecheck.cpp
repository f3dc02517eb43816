#include "sourcecheck.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "card.h"

namespace slovar::import {

void checkSourceFile(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        throw ImportError(path + ": " + std::strerror(errno));
    if (S_ISDIR(st.st_mode))
        throw ImportError(path + ": is a folder, not a dictionary file");
    if (!S_ISREG(st.st_mode))
        throw ImportError(path + ": is not a regular file (a pipe or a device cannot be read as a dictionary)");
    if (::access(path.c_str(), R_OK) != 0)
        throw ImportError(path + ": " + std::strerror(errno));
}

}  // namespace slovar::import
