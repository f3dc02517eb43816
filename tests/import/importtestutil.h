#pragma once
// Helpers shared by the slovar-import tests: Windows-1251 literals and
// reading back files and folders (the tests' common ones), and the source
// model built by hand.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "import/cards/card.h"
#include "tests/common/cp1251text.h"
#include "tests/common/folderfiles.h"

namespace importtest {

using slovar::test::cp;
using slovar::test::indexLines;
using slovar::test::readFile;
using slovar::test::snapshot;
using slovar::test::u16;
using slovar::test::utf8;

inline std::vector<std::string> namesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A card of plain body lines.
inline slovar::import::Card card(std::initializer_list<std::string> headwords,
                                 std::initializer_list<std::string> lines) {
    slovar::import::Card c;
    for (const std::string& h : headwords)
        c.headwords.push_back({h, {}});
    for (const std::string& l : lines)
        c.body.push_back({0, {{l, {}}}});
    return c;
}

}  // namespace importtest
