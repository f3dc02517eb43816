#include "forms/hunspelldata.h"

#include <sys/stat.h>

namespace slovar::forms {

namespace {

// Debian's hunspell-ru, then where a local or older installation keeps it.
constexpr const char* kFolders[] = {"/usr/share/hunspell/", "/usr/local/share/hunspell/", "/usr/share/myspell/"};
constexpr const char* kRussian = "ru_RU";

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
    std::size_t pos = 0;
    bool first = true;
    while (pos < dicText.size()) {
        std::size_t end = dicText.find('\n', pos);
        if (end == std::string_view::npos)
            end = dicText.size();
        std::string_view line = dicText.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (first) {  // the word count
            first = false;
            continue;
        }
        onLine(line);
    }
}

}  // namespace slovar::forms
