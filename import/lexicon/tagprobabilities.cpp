/*
 * Looks up the probability of a word and tag pair in a DAWG, and uses it to choose among the
 * readings of a word.
 */
#include "import/lexicon/tagprobabilities.h"

#include "base/cp1251.h"
#include "import/lexicon/lexiconfiles.h"

namespace slovar::lexicon {

namespace {

constexpr double kScale = 1000000.0;

}  // namespace

TagProbabilities::TagProbabilities(const std::filesystem::path& folder)
    : dawg_(readLexiconFile(folder / kFile), folder / kFile) {}

double TagProbabilities::of(std::string_view word, std::string_view tagText) const {
    const auto cp1251Word = cp1251::fromUtf8(word);
    if (!cp1251Word)
        return 0;
    std::optional<std::uint32_t> node = Dawg::kRoot;
    // A step that cannot be followed means the key is not in the DAWG, which counts as no
    // estimate, not as an error.
    for (const char c : *cp1251Word + ':' + std::string(tagText)) {
        node = dawg_.follow(*node, static_cast<unsigned char>(c));
        if (!node)
            return 0;
    }
    // A stored 250000 comes out as 0.25.
    return dawg_.hasValue(*node) ? dawg_.value(*node) / kScale : 0;
}

const WordParse* TagProbabilities::likeliest(const std::vector<WordParse>& readings,
                                             const OpenCorporaLexicon& lexicon) const {
    // The result points into readings, so it is valid only while that vector is unchanged.
    const WordParse* best = readings.empty() ? nullptr : &readings.front();
    double bestProbability = 0;
    for (const WordParse& reading : readings) {
        const double p = of(reading.word, lexicon.tag(reading.tag).text());
        // Strictly greater, so on a tie, or when no reading has an estimate, the earlier one
        // stays.
        if (p > bestProbability) {
            best = &reading;
            bestProbability = p;
        }
    }
    return best;
}

}  // namespace slovar::lexicon
