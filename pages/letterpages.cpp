#include "letterpages.h"

#include <cstdio>

namespace slovar {

std::string pageName(int page) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", page);
    return digits;
}

std::string letterPageFile(int i) {
    if (i < 0 || i >= static_cast<int>(kLetterPages.size()))
        return {};
    return pageName(kLetterPages[static_cast<std::size_t>(i)].firstPage) + ".rtf";
}

}  // namespace slovar
