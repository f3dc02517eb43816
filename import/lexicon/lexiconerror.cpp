/*
 * Puts the file's path before the message handed to the base Error.
 */
#include "import/lexicon/lexiconerror.h"

namespace slovar::lexicon {

LexiconError::LexiconError(const std::filesystem::path& file, const std::string& what)
    : Error(file.string() + ": " + what) {}

}  // namespace slovar::lexicon
