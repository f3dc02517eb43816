/*
 * Finds the installed Russian word list by trying fixed folders in turn, and walks the lines of a
 * word list's text through a callback.
 */
#include "forms/hunspelldata.h"

#include <sys/stat.h>

#include "base/linereader.h"

namespace slovar::forms {

namespace {

// Debian's hunspell-ru, then where a local or older installation keeps it.
constexpr const char* kFolders[] = {"/usr/share/hunspell/", "/usr/local/share/hunspell/", "/usr/share/myspell/"};
constexpr const char* kRussian = "ru_RU";

// stat() follows links, so a link to a regular file counts, while a folder or a missing path gives
// false.
bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

bool HunspellFiles::present() const { return isRegularFile(aff) && isRegularFile(dic); }

std::optional<HunspellFiles> HunspellFiles::installedRussian() {
    for (const char* folder : kFolders) {
        const std::string base = std::string(folder) + kRussian;
        HunspellFiles files{base + ".aff", base + ".dic"};
        if (files.present())
            return files;
    }
    return std::nullopt;
}

void forEachWordListLine(std::string_view dicText, const std::function<void(std::string_view line)>& onLine) {
    LineReader lines(dicText);
    std::string_view line;
    // The line number is compared only after next() has moved on, so the count line is read and
    // dropped.
    while (lines.next(line))
        if (lines.lineNumber() > 1)  // the first line is the word count
            onLine(line);
}

}  // namespace slovar::forms
