#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "readers.h"
#include "sourcecheck.h"

namespace slovar::import {
namespace {

bool endsWith(const std::string& lowerName, const char* suffix) {
    const std::size_t n = std::strlen(suffix);
    return lowerName.size() > n && lowerName.compare(lowerName.size() - n, n, suffix) == 0;
}

std::string asciiLower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return s;
}

bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::optional<Format> formatByName(const std::string& name) {
    if (name == "dsl")
        return Format::Dsl;
    if (name == "stardict")
        return Format::StarDict;
    if (name == "dictd")
        return Format::Dictd;
    if (name == "mythes")
        return Format::Mythes;
    if (name == "tsv")
        return Format::Tsv;
    return std::nullopt;
}

std::optional<Format> formatOfPath(const std::string& path) {
    const std::string name = asciiLower(std::filesystem::path(path).filename().string());
    if (endsWith(name, ".dsl") || endsWith(name, ".dsl.dz"))
        return Format::Dsl;
    if (endsWith(name, ".ifo"))
        return Format::StarDict;
    if (endsWith(name, ".index"))
        return Format::Dictd;
    if (endsWith(name, ".tsv") || endsWith(name, ".txt"))
        return Format::Tsv;
    if (endsWith(name, ".dat")) {
        // A thesaurus is a .dat with its .idx beside it; any other .dat is
        // not told by its name.
        const std::string stem = path.substr(0, path.size() - 4);
        if (isRegularFile(stem + ".idx") || isRegularFile(stem + ".IDX"))
            return Format::Mythes;
    }
    return std::nullopt;
}

Source readSource(Format format, const std::string& path) {
    checkSourceFile(path);
    switch (format) {
    case Format::Dsl:
        return readDsl(path);
    case Format::StarDict:
        return readStarDict(path);
    case Format::Dictd:
        return readDictd(path);
    case Format::Mythes:
        return readMythes(path);
    case Format::Tsv:
        return readTsv(path);
    }
    throw ImportError(path + ": unknown source format");
}

}  // namespace slovar::import
