/*
 * Keeps a lexeme's words end to end in one string, which add() extends and operator[] cuts by
 * offset and length.
 */
#include "import/lexicon/lexeme.h"

namespace slovar::lexicon {

Lexeme::Form Lexeme::operator[](std::size_t i) const {
    const Entry& entry = forms_[i];
    // The word is a view into text_, valid until the next add() or clear().
    return {std::string_view(text_).substr(entry.offset, entry.length), entry.tag};
}

void Lexeme::clear(std::uint16_t paradigm) {
    paradigm_ = paradigm;
    text_.clear();
    forms_.clear();
}

void Lexeme::add(std::string_view prefix, std::string_view stem, std::string_view suffix, std::uint16_t tag) {
    const auto offset = static_cast<std::uint32_t>(text_.size());
    text_.append(prefix).append(stem).append(suffix);
    forms_.push_back({offset, static_cast<std::uint32_t>(text_.size() - offset), tag});
}

}  // namespace slovar::lexicon
