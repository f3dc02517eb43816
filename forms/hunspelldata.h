#pragma once
// Where the Russian hunspell word list is: Debian's hunspell-ru puts ru_RU.aff
// and ru_RU.dic into /usr/share/hunspell.

#include <optional>
#include <string>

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

}  // namespace slovar::forms
