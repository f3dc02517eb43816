#pragma once
// The dictionary's order of display texts (Windows-1251).
//
// First by letter group (letterrooms.h): А ... Я, then everything else. Within
// a group letter by letter: blanks, digits and punctuation before letters,
// Latin letters before Russian ones, Russian ones in alphabetical order with
// Ё right after Е in every position, other Cyrillic letters last; a text
// before every longer text it begins. Each byte has its own weight, so two
// different texts never tie and the order does not depend on the input's.

#include <string>
#include <string_view>

namespace slovar::import {

class AlphabeticalOrder {
public:
    // A key whose byte order (std::string comparison) is the dictionary order.
    static std::string key(std::string_view display);
    // The same key appended to out.
    static void appendKey(std::string& out, std::string_view display);
    static bool less(std::string_view a, std::string_view b) { return key(a) < key(b); }
};

}  // namespace slovar::import
