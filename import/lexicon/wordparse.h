#pragma once
// One reading of a word: the lexeme it is a form of and which form.

#include <cstdint>
#include <string>

namespace slovar::lexicon {

struct WordParse {
    std::string word;   // the form as the lexicon spells it (UTF-8, with ё)
    std::string lemma;  // the lexeme's normal form
    std::string stem;   // what the lexeme's forms share
    std::uint16_t paradigm = 0;
    std::uint16_t form = 0;      // the form's number within the paradigm (0 is the lemma)
    std::uint16_t tag = 0;       // the form's tag
    std::uint16_t lemmaTag = 0;  // the lemma's tag: its part of speech is the lexeme's
};

}  // namespace slovar::lexicon
