#pragma once
// Where the Russian hunspell word list is: Debian's hunspell-ru puts ru_RU.aff
// and ru_RU.dic into /usr/share/hunspell.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace slovar::forms {

struct HunspellFiles {
    std::string aff;
    std::string dic;

    // Both files are there as regular files.
    bool present() const;
    // The Russian word list in the first of the usual folders that holds both
    // files, else nullopt.
    static std::optional<HunspellFiles> installedRussian();
};

// Calls onLine for each line of a word list's (.dic) text after its first,
// which holds the word count, without its line end (LF or CR LF).
void forEachWordListLine(std::string_view dicText, const std::function<void(std::string_view line)>& onLine);

}  // namespace slovar::forms
