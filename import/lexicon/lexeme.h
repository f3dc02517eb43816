#pragma once
// One lexeme: one paradigm applied to one stem, with every form the paradigm
// gives, in the paradigm's order. Form 0 is the lemma (the normal form).
//
// Each form carries its own tag, and so its own part of speech, which need
// not be the lemma's: OpenCorpora keeps a verb's participles (PRTF, PRTS),
// gerunds (GRND) and personal forms (VERB) in the lexeme of its infinitive
// (INFN, the lemma), and an adjective's short forms (ADJS) and comparatives
// (COMP) in the lexeme of its full form (ADJF).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace slovar::lexicon {

class Lexeme {
public:
    struct Form {
        std::string_view word;  // UTF-8, lower case, with ё where the lexicon has it
        std::uint16_t tag = 0;  // index into the lexicon's tags
    };

    std::uint16_t paradigm() const { return paradigm_; }
    std::size_t size() const { return forms_.size(); }
    Form operator[](std::size_t i) const;
    Form lemma() const { return (*this)[0]; }

    // Filled by Paradigms::spell; the storage is kept from one lexeme to the
    // next, so a walk over the whole lexicon allocates almost nothing.
    void clear(std::uint16_t paradigm);
    void add(std::string_view prefix, std::string_view stem, std::string_view suffix, std::uint16_t tag);

private:
    struct Entry {
        std::uint32_t offset;
        std::uint32_t length;
        std::uint16_t tag;
    };

    std::uint16_t paradigm_ = 0;
    std::string text_;  // the forms' words one after another
    std::vector<Entry> forms_;
};

}  // namespace slovar::lexicon
