#pragma once
// Where the lexicon is installed: the first of these folders that holds
// words.dawg.
//   1. $SLOVAR_LEXICON_DIR
//   2. ${XDG_DATA_HOME:-$HOME/.local/share}/slovar/lexicon
//   3. each folder of ${XDG_DATA_DIRS:-/usr/local/share:/usr/share}, with
//      /slovar/lexicon added, in order
// The install script puts it in /usr/local/share/slovar/lexicon when run as
// root and in the user's data folder otherwise. Relative folders in the XDG
// variables are passed over, as the XDG base directory rules ask.

#include <filesystem>
#include <optional>
#include <vector>

namespace slovar::lexicon {

// The folders above, in the order they are tried.
std::vector<std::filesystem::path> lexiconSearchPath();

// The first of them that holds words.dawg, or nullopt.
std::optional<std::filesystem::path> findLexiconFolder();

}  // namespace slovar::lexicon
