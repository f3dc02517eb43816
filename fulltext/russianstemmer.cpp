#include "russianstemmer.h"

#include <xapian.h>

#include <functional>

namespace slovar::fulltext {

RussianStemmer::RussianStemmer() : stemmer_(std::make_unique<Xapian::Stem>("russian")), slots_(kSlots) {}

RussianStemmer::~RussianStemmer() = default;

const std::string& RussianStemmer::stem(std::string_view folded) {
    Slot& slot = slots_[std::hash<std::string_view>{}(folded) & (kSlots - 1)];
    if (slot.used && slot.word == folded)
        return slot.stem;
    word_.assign(folded);
    slot.stem = (*stemmer_)(word_);
    slot.word.assign(folded);
    slot.used = true;
    return slot.stem;
}

}  // namespace slovar::fulltext
