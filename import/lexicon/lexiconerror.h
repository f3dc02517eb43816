#pragma once
// A lexicon file that is missing, unreadable or damaged. The message names
// the file: "<path>: <what is wrong>".

#include <filesystem>
#include <string>

#include "base/errors.h"

namespace slovar::lexicon {

class LexiconError : public Error {
public:
    LexiconError(const std::filesystem::path& file, const std::string& what);
};

}  // namespace slovar::lexicon
