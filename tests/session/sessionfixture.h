#pragma once
// What the session tests give a Session in place of the Qt layer's page
// listing: the data folder's names in plain byte order, which sorts the
// fixtures' page names as the viewer's collation does; and a page whose text
// is its caption.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/common/cp1251text.h"
#include "base/errors.h"

namespace slovar::test {

inline std::vector<std::string> listByName(const std::string& dataDir) {
    std::error_code error;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir, error))
        names.push_back(entry.path().filename().string());
    if (error)
        throw IoError(3);  // as the viewer's listing reports a missing folder
    std::sort(names.begin(), names.end());
    return names;
}

inline int byName(const std::string& a, const std::string& b) { return a.compare(b); }

// An RTF page whose text is its caption (UTF-8 here, Windows-1251 in the file).
inline std::string captionPage(const std::string& caption) { return "{\\rtf1\\ansi\\ansicpg1251 " + cp(caption) + "}"; }

}  // namespace slovar::test
