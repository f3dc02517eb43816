#include "russianstemmer.h"

#include <algorithm>
#include <bit>

#include <xapian.h>

#include <functional>

#include "cp1251.h"
#include "utf.h"

namespace slovar::fulltext {

RussianStemmer::RussianStemmer(std::size_t slots)
    : stemmer_(std::make_unique<Xapian::Stem>("russian")), slots_(std::bit_ceil(std::max<std::size_t>(slots, 1))) {}

RussianStemmer::~RussianStemmer() = default;

const std::string& RussianStemmer::term(std::string_view folded) {
    Slot& slot = slots_[std::hash<std::string_view>{}(folded) & (slots_.size() - 1)];
    if (slot.used && slot.word == folded)
        return slot.term;
    word_.assign(folded);
    stem_ = (*stemmer_)(word_);
    slot.term.clear();
    for (std::size_t at = 0; at < stem_.size();) {
        const auto byte = cp1251::fromUnicode(utf::nextCodePoint(stem_, at));
        if (!byte) {
            slot.term.assign(1, kUtf8Term).append(stem_);
            break;
        }
        slot.term.push_back(static_cast<char>(*byte));
    }
    slot.word.assign(folded);
    slot.used = true;
    return slot.term;
}

}  // namespace slovar::fulltext
