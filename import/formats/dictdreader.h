#pragma once
// dictd databases: the .index of headwords with base-64 offsets and lengths
// into the .dict (or .dict.dz) of plain-text articles.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "import/formats/sourceformat.h"

namespace slovar::import {

// The value of a dictd base-64 number (digits A-Z a-z 0-9 + /, most
// significant first); nullopt for an empty, too long or invalid one.
std::optional<std::uint64_t> decodeDictdNumber(std::string_view digits);

// Reads a database from the bytes of its .index and (decompressed) .dict.
Source parseDictd(std::string_view index, std::string_view dict, const std::string& indexName,
                  const std::string& dictName);

// The reader of dictdFormat(): the .index, then its .dict (or .dict.dz).
Source readDictd(const SourceFiles& files);

}  // namespace slovar::import
