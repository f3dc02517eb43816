/*
 * Turns the keys of a word graph into entries, either by walking them all from the root or by
 * following one word's letters down to its payloads. Both routes end in decode, and a key that
 * breaks the layout throws LexiconError with the file's path.
 */
#include "import/lexicon/wordsdawg.h"

#include "import/lexicon/lexiconerror.h"
#include "import/lexicon/lexiconfiles.h"

namespace slovar::lexicon {

namespace {

constexpr std::size_t kPayloadLength = 4;
constexpr unsigned char kLetterYe = 0xE5;  // е in Windows-1251
constexpr unsigned char kLetterYo = 0xB8;  // ё

}  // namespace

WordsDawg::WordsDawg(const std::filesystem::path& file) : dawg_(readLexiconFile(file), file) {}

// Undoes the two-byte coding of both numbers: bytes 5 and 89 give ((5 ^ 1) << 6) | (89 >> 1) = 256
// + 44 = 300. The caller must pass four bytes, as the length is not checked here.
WordEntry WordsDawg::decode(std::string_view payload) const {
    const auto number = [&](std::size_t at) {
        const auto high = static_cast<unsigned char>(payload[at]);
        const auto low = static_cast<unsigned char>(payload[at + 1]);
        if ((low & 1) == 0)
            throw LexiconError(file(), "a key's payload is not of the lexicon's coding");
        return static_cast<std::uint16_t>(((high ^ 1u) << 6) | (low >> 1));
    };
    return {number(0), number(2)};
}

void WordsDawg::forEachEntry(const std::function<void(std::string_view word, WordEntry entry)>& fn) const {
    Dawg::Keys keys(dawg_, Dawg::kRoot);
    while (keys.next()) {
        const std::string_view key = keys.key();
        // The shortest key has six bytes: one of word, the separator, four of payload. Testing the
        // size first keeps the index below from wrapping.
        if (key.size() < kPayloadLength + 2 ||
            static_cast<unsigned char>(key[key.size() - kPayloadLength - 1]) != kSeparator)
            throw LexiconError(file(), "a key is not a word, the separator and a payload");
        fn(key.substr(0, key.size() - kPayloadLength - 1), decode(key.substr(key.size() - kPayloadLength)));
    }
}

void WordsDawg::lookUp(std::string_view word,
                       const std::function<void(std::string_view found, WordEntry entry)>& fn) const {
    if (word.size() > Dawg::kMaxKeyLength)
        return;  // longer than any key; also bounds the recursion below
    std::string found;
    lookUpFrom(Dawg::kRoot, word, found, fn);
}

// The whole recursion shares found, so fn must copy the word to keep it.
void WordsDawg::lookUpFrom(std::uint32_t node, std::string_view rest, std::string& found,
                           const std::function<void(std::string_view, WordEntry)>& fn) const {
    if (rest.empty()) {
        // Without this edge the letters merely begin longer words.
        const auto payloads = dawg_.follow(node, kSeparator);
        if (!payloads)
            return;
        Dawg::Keys keys(dawg_, *payloads);
        while (keys.next()) {
            if (keys.key().size() != kPayloadLength)
                throw LexiconError(file(), "a key's payload has the wrong length");
            fn(found, decode(keys.key()));
        }
        return;
    }
    const auto letter = static_cast<unsigned char>(rest.front());
    const unsigned char labels[] = {letter, kLetterYo};
    // A ё in the query matches only itself, while two е can give up to four spellings, plain е
    // tried first.
    for (std::size_t i = 0; i < (letter == kLetterYe ? 2 : 1); ++i) {
        if (const auto next = dawg_.follow(node, labels[i])) {
            found.push_back(static_cast<char>(labels[i]));
            lookUpFrom(*next, rest.substr(1), found, fn);
            found.pop_back();
        }
    }
}

}  // namespace slovar::lexicon
