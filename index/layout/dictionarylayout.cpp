/*
 * Composes and takes apart the names used in a dictionary folder, and finds the volumes of a set.
 * The name functions work on strings alone; volumeFolders() is the one that looks at the disk. It
 * keeps the directories whose names isVolumeName() accepts, which is the form volumeName() gives,
 * and sorts them by number.
 */
#include "index/layout/dictionarylayout.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace slovar::layout {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxVolumeDigits = 6;

}  // namespace

std::string pageFolder(const std::string& dictionaryFolder) { return dictionaryFolder + kPageFolder + '/'; }

std::string pageFileName(std::string_view pageName) {
    std::string name(pageName);
    name += kPageSuffix;
    return name;
}

std::string_view pageNameOfFile(std::string_view fileName) {
    const std::string_view suffix = kPageSuffix;
    // The <= also turns away a bare ".rtf", which would leave an empty page name.
    if (fileName.size() <= suffix.size() || fileName.substr(fileName.size() - suffix.size()) != suffix)
        return {};
    return fileName.substr(0, fileName.size() - suffix.size());
}

void appendIndexLine(std::string& file, std::string_view line) {
    file += line;
    file += kLineEnd;
}

std::string volumeName(std::size_t i) { return std::to_string(i); }

bool isVolumeName(std::string_view name) {
    // Refusing a leading zero rules out 0 and gives each number a single spelling, which the sort
    // in volumeFolders() relies on.
    if (name.empty() || name.size() > kMaxVolumeDigits || name[0] == '0')
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<std::string> volumeFolders(const std::string& folder) {
    std::vector<std::string> folders;
    std::error_code ec;
    const fs::path root(folder);
    if (fs::is_directory(root / kIndexFolder, ec))
        return folders;
    std::vector<std::string> names;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Kept apart from ec, so that an entry whose type cannot be told is skipped without ending
        // the walk.
        std::error_code typeError;
        if (isVolumeName(name) && it->is_directory(typeError))
            names.push_back(name);
    }
    // By number: shorter names are smaller numbers.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        // Puts "9" before "10", which byte order alone would reverse.
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    std::string base = folder;
    if (!base.empty() && base.back() != '/')
        base += '/';
    for (const std::string& name : names)
        folders.push_back(base + name + '/');
    return folders;
}

}  // namespace slovar::layout
