#pragma once
// The source formats slovar-import reads. Each reader takes the path of the
// file the user named and throws ImportError for a source it cannot use.

#include <optional>
#include <string>

#include "card.h"

namespace slovar::import {

enum class Format { Dsl, StarDict, Dictd, Mythes, Tsv };

// "dsl", "stardict", "dictd", "mythes", "tsv"; nullopt for any other name.
std::optional<Format> formatByName(const std::string& name);
// The format told from the source's file name (*.dsl, *.dsl.dz, *.ifo,
// *.index, *.dat with an .idx of the same stem beside it, *.tsv, *.txt).
std::optional<Format> formatOfPath(const std::string& path);

Source readDsl(const std::string& path);       // .dsl or .dsl.dz
Source readStarDict(const std::string& path);  // the .ifo
Source readDictd(const std::string& path);     // the .index
Source readMythes(const std::string& path);    // the .dat
Source readTsv(const std::string& path);

Source readSource(Format format, const std::string& path);

}  // namespace slovar::import
