#pragma once
// Reading back what a command wrote: a file's bytes, an index file's lines,
// a whole folder.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace slovar::test {

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The lines of an index file, each ended by CR LF as the writers write them.
// malformed, when given, tells whether the file breaks that rule: bytes after
// the last CR LF, or a lone CR or LF inside a line.
inline std::vector<std::string> indexLines(const std::filesystem::path& path, bool* malformed = nullptr) {
    const std::string bytes = readFile(path);
    std::vector<std::string> lines;
    bool bad = false;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(bytes.substr(start, end - start));
        bad = bad || lines.back().find_first_of("\r\n") != std::string::npos;
    }
    if (malformed != nullptr)
        *malformed = bad || start != bytes.size();
    return lines;
}

// Every file under dir with its bytes and every folder (its name followed by
// '/', no bytes), by path relative to dir.
inline std::map<std::string, std::string> snapshot(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        files[std::filesystem::relative(e.path(), dir).string() + (e.is_directory() ? "/" : "")] =
            e.is_regular_file() ? readFile(e.path()) : std::string();
    return files;
}

}  // namespace slovar::test
