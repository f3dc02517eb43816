#pragma once
// The 30 letter buttons and the page each one opens: А ... Я in alphabet
// order, Ё after Е. Every letter's pages start at its button's page, 0010 for
// А up to 0290 for Я in steps of ten, but Е has the one page 0060 and Ё starts
// at 0061. The viewer, the demo dictionary and the importer all read this table.

#include <array>
#include <string>

namespace slovar {

struct LetterPage {
    unsigned char capital;  // Windows-1251
    int firstPage;          // the page number its button opens
};

inline constexpr std::array<LetterPage, 30> kLetterPages{{
    {0xC0, 10},   // А
    {0xC1, 20},   // Б
    {0xC2, 30},   // В
    {0xC3, 40},   // Г
    {0xC4, 50},   // Д
    {0xC5, 60},   // Е
    {0xA8, 61},   // Ё
    {0xC6, 70},   // Ж
    {0xC7, 80},   // З
    {0xC8, 90},   // И
    {0xC9, 100},  // Й
    {0xCA, 110},  // К
    {0xCB, 120},  // Л
    {0xCC, 130},  // М
    {0xCD, 140},  // Н
    {0xCE, 150},  // О
    {0xCF, 160},  // П
    {0xD0, 170},  // Р
    {0xD1, 180},  // С
    {0xD2, 190},  // Т
    {0xD3, 200},  // У
    {0xD4, 210},  // Ф
    {0xD5, 220},  // Х
    {0xD6, 230},  // Ц
    {0xD7, 240},  // Ч
    {0xD8, 250},  // Ш
    {0xD9, 260},  // Щ
    {0xDD, 270},  // Э
    {0xDE, 280},  // Ю
    {0xDF, 290},  // Я
}};

// A page number as its file is named, four digits with leading zeros: 10 -> "0010".
std::string pageName(int page);

// The file the letter button of index i (0..29, in the table's order) opens,
// "0010.rtf" for А; empty for any other index.
std::string letterPageFile(int i);

}  // namespace slovar
