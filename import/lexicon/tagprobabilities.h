#pragma once
// How likely each reading of an ambiguous word is, as OpenCorpora's annotated
// corpus counts it: P(tag | word) of p_t_given_w.intdawg, which pymorphy2 and
// az use to put a word's likeliest reading first (стали: the past of стать
// before the genitive of сталь). An IntDAWG whose key is the word in
// Windows-1251, ':' and the tag's text, its value the probability times
// 1,000,000. Only words of the corpus that read more than one way are there.

#include <filesystem>
#include <string_view>
#include <vector>

#include "import/lexicon/dawg.h"
#include "import/lexicon/opencorporalexicon.h"

namespace slovar::lexicon {

class TagProbabilities {
public:
    static constexpr std::string_view kFile = "p_t_given_w.intdawg";

    // Reads the file of the lexicon's folder; throws LexiconError naming it
    // when it is missing or damaged.
    explicit TagProbabilities(const std::filesystem::path& folder);

    // The probability of a reading (its word as the lexicon spells it, UTF-8,
    // and its tag's text); 0 where the corpus has no estimate.
    double of(std::string_view word, std::string_view tagText) const;

    // The reading the corpus finds likeliest, the first of the lexicon's
    // order where it has no estimate; nullptr for no readings.
    const WordParse* likeliest(const std::vector<WordParse>& readings, const OpenCorporaLexicon& lexicon) const;

private:
    Dawg dawg_;
};

}  // namespace slovar::lexicon
