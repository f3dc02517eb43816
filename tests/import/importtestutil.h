#pragma once
// Helpers shared by the slovar-import tests: Windows-1251 literals (the
// tests' common ones), reading files and whole folders, and the source model
// built by hand.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "card.h"
#include "cp1251text.h"

namespace importtest {

using slovar::test::cp;
using slovar::test::u16;
using slovar::test::utf8;

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The index file's lines (CR LF ends, as the writer writes them).
inline std::vector<std::string> indexLines(const std::filesystem::path& path) {
    const std::string bytes = readFile(path);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    return lines;
}

// Every file under dir with its bytes, by path relative to dir.
inline std::map<std::string, std::string> snapshot(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        files[std::filesystem::relative(e.path(), dir).string() + (e.is_directory() ? "/" : "")] =
            e.is_regular_file() ? readFile(e.path()) : std::string();
    return files;
}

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
