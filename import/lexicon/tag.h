#pragma once
// One tag of the gramtab, such as "NOUN,anim,masc sing,gent": the grammemes
// of the lexeme (before the space) and of the form (after it). The part of
// speech comes first.

#include <optional>
#include <string>
#include <string_view>

#include "import/lexicon/grammemes.h"
#include "import/lexicon/partofspeech.h"

namespace slovar::lexicon {

class Tag {
public:
    // nullopt when the text names a grammeme the catalogue does not hold.
    static std::optional<Tag> parse(std::string_view text, const Grammemes& grammemes);

    const std::string& text() const { return text_; }
    PartOfSpeech partOfSpeech() const { return partOfSpeech_; }
    const GrammemeSet& grammemes() const { return grammemes_; }
    bool has(GrammemeId id) const { return grammemes_.test(id); }

    // The tag's grammeme among members, as Grammemes::members gives them:
    // valueIn(members(CAse)) is the form's case (nomn, gent, ..., loc2),
    // nullopt when the tag has none.
    std::optional<GrammemeId> valueIn(const GrammemeSet& members) const;

private:
    std::string text_;
    PartOfSpeech partOfSpeech_ = PartOfSpeech::None;
    GrammemeSet grammemes_;
};

}  // namespace slovar::lexicon
