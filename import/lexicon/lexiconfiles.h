#pragma once
// The files of a lexicon folder, as pymorphy2 compiles OpenCorpora's
// dictionary and the npm package az ships it, and reading one whole.

#include <filesystem>
#include <string>
#include <string_view>

namespace slovar::lexicon {

inline constexpr std::string_view kWordsFile = "words.dawg";
inline constexpr std::string_view kParadigmsFile = "paradigms.array";
inline constexpr std::string_view kSuffixesFile = "suffixes.json";
inline constexpr std::string_view kGramtabFile = "gramtab-opencorpora-int.json";
inline constexpr std::string_view kGrammemesFile = "grammemes.json";
inline constexpr std::string_view kMetaFile = "meta.json";

// The bytes of a lexicon file; throws LexiconError naming it when it is
// missing, not a regular file, unreadable or larger than any lexicon file
// (the biggest, words.dawg, is 5.4 MB).
std::string readLexiconFile(const std::filesystem::path& file);

}  // namespace slovar::lexicon
