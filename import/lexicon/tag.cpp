/*
 * Reads a tag's text into a set of grammeme ids plus a part of speech, and picks from that set the
 * member of a given group.
 */
#include "import/lexicon/tag.h"

namespace slovar::lexicon {

std::optional<Tag> Tag::parse(std::string_view text, const Grammemes& grammemes) {
    Tag tag;
    tag.text_ = text;
    std::size_t start = 0;
    // For "NOUN,anim sing" start goes 0, 5, 10 and then 15, past the size of 14, which ends the
    // loop.
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(", ", start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view name = text.substr(start, end - start);
        start = end + 1;
        if (name.empty())
            continue;
        const auto id = grammemes.find(name);
        if (!id)
            return std::nullopt;
        tag.grammemes_.set(*id);
        // The first name that is a part of speech is kept; later ones only join the set.
        if (tag.partOfSpeech_ == PartOfSpeech::None)
            tag.partOfSpeech_ = partOfSpeechNamed(name).value_or(PartOfSpeech::None);
    }
    return tag;
}

std::optional<GrammemeId> Tag::valueIn(const GrammemeSet& members) const {
    const GrammemeSet both = grammemes_ & members;
    if (both.none())
        return std::nullopt;
    // If several members match, the lowest id is returned.
    for (std::size_t id = 0; id < kMaxGrammemes; ++id) {
        if (both.test(id))
            return static_cast<GrammemeId>(id);
    }
    return std::nullopt;
}

}  // namespace slovar::lexicon
