#pragma once
// Words as the forms file holds and compares them: the crossword form of the
// index (capitals, letters only, Ё written as Е), in Windows-1251.

#include <string>
#include <string_view>

namespace slovar::forms {

// The crossword form of a word: upper-cased, every byte that is not a letter
// (hyphen, blank, stress mark, digit) left out, Ё written as Е.
std::string crosswordForm(std::string_view cp1251);

// A crossword pattern as forms are compared with it: upper-cased, Ё read as Е,
// every other byte ('+' for a letter not known yet) kept where it stands.
std::string crosswordPattern(std::string_view cp1251);

}  // namespace slovar::forms
