/*
 * Maps between the enumeration and OpenCorpora's names by position in one table, so a new
 * enumerator needs its name at the same place.
 */
#include "import/lexicon/partofspeech.h"

#include <array>

namespace slovar::lexicon {

namespace {

// In the order of the enumeration.
constexpr std::array<std::string_view, 18> kNames = {
    "",     "NOUN", "ADJF", "ADJS", "COMP", "VERB", "INFN", "PRTF", "PRTS",
    "GRND", "NUMR", "ADVB", "NPRO", "PRED", "PREP", "CONJ", "PRCL", "INTJ",
};

}  // namespace

std::string_view partOfSpeechName(PartOfSpeech part) { return kNames[static_cast<std::size_t>(part)]; }

std::optional<PartOfSpeech> partOfSpeechNamed(std::string_view name) {
    // Starts past None, so an empty name gives nullopt.
    for (std::size_t i = 1; i < kNames.size(); ++i) {
        if (kNames[i] == name)
            return static_cast<PartOfSpeech>(i);
    }
    return std::nullopt;
}

}  // namespace slovar::lexicon
