#pragma once
// StarDict dictionaries: the .ifo description, the .idx word list and the
// .dict articles.

#include <string>
#include <string_view>

#include "import/formats/sourceformat.h"

namespace slovar::import {

// The names of the three files, used in messages.
struct StarDictFiles {
    std::string ifo;
    std::string idx;
    std::string dict;
};

// Reads a dictionary from the bytes of its three files (.idx and .dict not compressed).
Source parseStarDict(std::string_view ifo, std::string_view idx, std::string_view dict, const StarDictFiles& files);

// The reader of starDictFormat(): the .ifo, then its .idx and .dict (either
// may be compressed).
Source readStarDict(const SourceFiles& files);

}  // namespace slovar::import
