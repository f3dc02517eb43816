/*
 * Stems folded words with Xapian and keeps the resulting terms in a fixed open-addressed table. A
 * look-up compares the word with a few neighbouring slots; on a miss the word is stemmed into
 * term_ and copied to a slot if it fits. Both paths answer through term_, so each call overwrites
 * the last result.
 */
#include "fulltext/russianstemmer.h"

#include <xapian.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "base/cp1251.h"
#include "base/utf.h"

namespace slovar::fulltext {
namespace {

// FNV-1a over the word's bytes, eight at a time: words are short, and this
// costs less than a call to the library's hash.
std::uint64_t hashOf(std::string_view word) {
    constexpr std::uint64_t kPrime = 0x100000001b3ULL;
    std::uint64_t hash = 0xcbf29ce484222325ULL ^ word.size();
    std::size_t i = 0;
    for (; i + 8 <= word.size(); i += 8) {
        std::uint64_t chunk;
        std::memcpy(&chunk, word.data() + i, 8);
        hash = (hash ^ chunk) * kPrime;
        hash ^= hash >> 29;
    }
    for (; i < word.size(); ++i)
        hash = (hash ^ static_cast<unsigned char>(word[i])) * kPrime;
    return hash ^ (hash >> 32);
}

}  // namespace

// Rounded up to a power of two, so that a mask can stand for the remainder: 5 becomes 8. At least
// kProbes slots keep one word's probes distinct.
RussianStemmer::RussianStemmer(std::size_t slots)
    : stemmer_(std::make_unique<Xapian::Stem>("russian")),
      slots_(std::bit_ceil(std::max<std::size_t>(slots, kProbes))) {}

RussianStemmer::~RussianStemmer() = default;

void RussianStemmer::stem(std::string_view folded) {
    word_.assign(folded);
    stem_ = (*stemmer_)(word_);
    term_.clear();
    for (std::size_t at = 0; at < stem_.size();) {
        const auto byte = cp1251::fromUnicode(utf::nextCodePoint(stem_, at));
        // One letter outside the code page turns the whole term to UTF-8, replacing the bytes
        // gathered so far.
        if (!byte) {
            term_.assign(1, kUtf8Term).append(stem_);
            return;
        }
        term_.push_back(static_cast<char>(*byte));
    }
}

const std::string& RussianStemmer::term(std::string_view folded) {
    if (folded.size() > kWordBytes) {
        stem(folded);
        return term_;
    }
    const std::uint64_t hash = hashOf(folded);
    // The low bit is forced on because tag 0 means an empty slot.
    const auto tag = static_cast<std::uint16_t>((hash >> 48) | 1);
    const std::size_t mask = slots_.size() - 1;
    const std::size_t home = hash & mask;
    Slot* free = nullptr;
    for (std::size_t probe = 0; probe < kProbes; ++probe) {
        Slot& slot = slots_[(home + probe) & mask];
        // Slots are never emptied again, so a kept word cannot lie beyond an empty one.
        if (slot.tag == 0) {
            free = &slot;
            break;
        }
        if (slot.tag == tag && slot.wordLength == folded.size() &&
            std::memcmp(slot.word, folded.data(), folded.size()) == 0) {
            term_.assign(slot.term, slot.termLength);
            return term_;
        }
    }
    stem(folded);
    // A longer term does not fit a slot, so its word is stemmed at each call.
    if (term_.size() <= kTermBytes) {
        Slot& slot = free != nullptr ? *free : slots_[home];
        slot.tag = tag;
        slot.wordLength = static_cast<std::uint8_t>(folded.size());
        slot.termLength = static_cast<std::uint8_t>(term_.size());
        std::memcpy(slot.word, folded.data(), folded.size());
        std::memcpy(slot.term, term_.data(), term_.size());
    }
    return term_;
}

}  // namespace slovar::fulltext
