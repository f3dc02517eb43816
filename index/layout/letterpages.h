#pragma once
// The 30 letter buttons, the page each one opens, and the names of pages.
//
// The buttons are А ... Я in alphabet order, Ё after Е. Every letter's pages
// start at its button's page, 0010 for А up to 0290 for Я in steps of ten,
// but Е has the one page number 0060 and Ё starts at 0061. A page is named by
// its four-digit number; a letter whose pages outnumber its numbers goes on
// with six-digit names behind each number (0060, 006001, ..., 006099, then
// the next number): every listing, in byte order and in any locale's
// collation, sorts them after their number and before the next one, so paging
// walks a letter's pages in order. The viewer (its letter buttons and their
// Alt+letter keys), the picture drawer, the demo dictionary and the importer
// all read this table.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace slovar {

struct LetterPage {
    unsigned char capital;  // Windows-1251
    int firstPage;          // the page number its button opens
};

// clang-format off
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
// clang-format on

// The highest four-digit page number.
inline constexpr int kLastPageNumber = 9999;
// Names a page number gives: itself and 99 six-digit names behind it.
inline constexpr std::size_t kNamesPerPageNumber = 100;

// A page number as its file is named, four digits with leading zeros: 10 -> "0010".
std::string pageName(int page);
// The six-digit name of place sub (1..99) behind a page number: (60, 1) -> "006001".
std::string pageName(int page, int sub);

// The page numbers letter button i's letter owns: from its page up to the next
// button's page, ten for the last button; 0 for any other i.
int letterPageNumbers(int i);

// The most pages that numbers page numbers can name.
std::size_t pageNameCapacity(int numbers);
// Names for count pages (count <= pageNameCapacity(numbers)) in the page
// numbers firstNumber, firstNumber + 1, ...: the four-digit numbers while the
// pages fit them, else each number followed by its six-digit names. In order.
std::vector<std::string> pageNames(int firstNumber, int numbers, std::size_t count);

// The file the letter button of index i (0..29, in the table's order) opens,
// "0010.rtf" for А; empty for any other index.
std::string letterPageFile(int i);

}  // namespace slovar
