#pragma once
// The words DAWG: every word form of the lexicon with the paradigm and the
// form of the paradigm it is. A key is the word in Windows-1251 (lower case,
// with ё where the lexicon has it), the separator byte 0x01, then for the
// paradigm number and the form number two bytes each: (n >> 6) ^ 1 and
// ((n & 63) << 1) | 1, so that no payload byte is 0. (pymorphy2 itself writes
// the word in UTF-8 and base64 of two big-endian u16; az recodes its keys
// this way, and this is az's file.) A word that is a form of several lexemes,
// or several forms of one, has a key for each.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "import/lexicon/dawg.h"

namespace slovar::lexicon {

struct WordEntry {
    std::uint16_t paradigm = 0;
    std::uint16_t form = 0;  // the form's number within the paradigm
};

class WordsDawg {
public:
    static constexpr unsigned char kSeparator = 0x01;

    // Reads the file; throws LexiconError naming it when it is missing or damaged.
    explicit WordsDawg(const std::filesystem::path& file);

    // Every key in byte order of the words: fn(word, entry), the word in
    // Windows-1251. Throws LexiconError on a damaged key.
    void forEachEntry(const std::function<void(std::string_view word, WordEntry entry)>& fn) const;

    // The entries of word (Windows-1251), each letter е of it read also as ё:
    // fn(word as the lexicon spells it, entry).
    void lookUp(std::string_view word, const std::function<void(std::string_view found, WordEntry entry)>& fn) const;

    const std::filesystem::path& file() const { return dawg_.file(); }

private:
    WordEntry decode(std::string_view payload) const;
    void lookUpFrom(std::uint32_t node, std::string_view rest, std::string& found,
                    const std::function<void(std::string_view, WordEntry)>& fn) const;

    Dawg dawg_;
};

}  // namespace slovar::lexicon
