/*
 * Builds the list of candidate folders from environment variables and returns the first that holds
 * the words file. The list is rebuilt at each call, so a changed variable takes effect at the next
 * search.
 */
#include "import/lexicon/lexiconlocation.h"

#include <cstdlib>
#include <string_view>
#include <system_error>

#include "import/lexicon/lexiconfiles.h"

namespace slovar::lexicon {

namespace {

constexpr std::string_view kUnderDataFolder = "slovar/lexicon";
constexpr std::string_view kDefaultDataDirs = "/usr/local/share:/usr/share";

std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

void addDataFolder(std::vector<std::filesystem::path>& folders, std::string_view dataFolder) {
    const std::filesystem::path folder(dataFolder);
    if (folder.is_absolute())
        folders.push_back(folder / kUnderDataFolder);
}

}  // namespace

std::vector<std::filesystem::path> lexiconSearchPath() {
    std::vector<std::filesystem::path> folders;
    // Taken as it stands: no subfolder is added and a relative path is accepted.
    if (const auto own = environment("SLOVAR_LEXICON_DIR"); !own.empty())
        folders.emplace_back(own);
    if (const auto dataHome = environment("XDG_DATA_HOME"); !dataHome.empty())
        addDataFolder(folders, dataHome);
    else if (const auto home = environment("HOME"); !home.empty())
        addDataFolder(folders, std::string(home) + "/.local/share");
    std::string_view dataDirs = environment("XDG_DATA_DIRS");
    if (dataDirs.empty())
        dataDirs = kDefaultDataDirs;
    while (!dataDirs.empty()) {
        // With "/a::/b" the pieces are "/a", an empty one and "/b"; the empty one is not absolute
        // and gets dropped.
        const std::size_t colon = dataDirs.find(':');
        addDataFolder(folders, dataDirs.substr(0, colon));
        dataDirs = colon == std::string_view::npos ? std::string_view() : dataDirs.substr(colon + 1);
    }
    return folders;
}

std::optional<std::filesystem::path> findLexiconFolder() {
    for (const auto& folder : lexiconSearchPath()) {
        // The error code overload makes an unreadable folder count as not holding the file, so the
        // search goes on instead of throwing.
        std::error_code error;
        if (std::filesystem::is_regular_file(folder / kWordsFile, error))
            return folder;
    }
    return std::nullopt;
}

}  // namespace slovar::lexicon
