/*
 * Checks the lower-casing and classification of single UTF-16 units. Lower-casing is tested on
 * chosen letters of several scripts and then against the Windows-1251 folding for all 256 bytes,
 * so that the two routes cannot drift apart. Classification asks two separate questions of a unit,
 * whether it is a letter or number and whether it is a mark.
 */
#include <gtest/gtest.h>

#include "base/cp1251.h"
#include "base/unicodeletters.h"

using namespace slovar;

namespace {

// The rows aim at irregular places. '@' and '[' stand just outside A to Z, × sits among the
// Latin-1 capitals without being a letter, and Ÿ has its small form in another block. Ǆ and its
// title-case form ǅ both end at ǆ. Small letters and signs come back unchanged.
TEST(UnicodeLetters, SmallLetterOfEachScript) {
    const struct {
        char16_t c;
        char16_t lower;
    } cases[] = {
        {u'A', u'a'}, {u'Z', u'z'}, {u'a', u'a'},   {u'@', u'@'}, {u'[', u'['},
        {u'À', u'à'}, {u'Þ', u'þ'}, {u'×', u'×'},   {u'ß', u'ß'}, {u'ÿ', u'ÿ'},  // Latin-1
        {u'Ā', u'ā'}, {u'ā', u'ā'}, {u'Ĺ', u'ĺ'},   {u'Ÿ', u'ÿ'}, {u'Ž', u'ž'},  // Latin Extended-A
        {u'Ɓ', u'ɓ'}, {u'Ǆ', u'ǆ'}, {u'ǅ', u'ǆ'},   {u'Ș', u'ș'},                // Latin Extended-B
        {u'Α', u'α'}, {u'Ω', u'ω'}, {u'Ά', u'ά'},   {u'Ώ', u'ώ'}, {u'ς', u'ς'},  // Greek
        {u'А', u'а'}, {u'Я', u'я'}, {u'Ё', u'ё'},   {u'Ђ', u'ђ'}, {u'Џ', u'џ'},  // Cyrillic
        {u'Ґ', u'ґ'}, {u'Ѣ', u'ѣ'}, {u'Ӂ', u'ӂ'},   {u'Ӏ', u'ӏ'}, {u'я', u'я'},
        {u'Ա', u'ա'}, {u'Ạ', u'ạ'}, {u'ẞ', u'ß'},   {u'Ⅳ', u'ⅳ'}, {u'Ａ', u'ａ'},  // and beyond
        {u'Ω', u'ω'}, {u'K', u'k'}, {u'一', u'一'}, {u'№', u'№'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(unicode::toLower(c.c), c.lower) << "U+" << std::hex << int(c.c);
}

// Every letter Windows-1251 holds folds as the code page's own lower-casing does.
TEST(UnicodeLetters, AgreesWithTheCodePage) {
    // Bytes that are not letters are compared too, so neither side may change a sign that the
    // other leaves alone. The casts lose nothing, since these code points fit in 16 bits.
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        EXPECT_EQ(unicode::toLower(static_cast<char16_t>(cp1251::toUnicode(byte))),
                  static_cast<char16_t>(cp1251::toUnicode(cp1251::lower(byte))))
            << "byte " << b;
    }
}

TEST(UnicodeLetters, LettersNumbersAndMarks) {
    // Letter and mark exclude each other in these rows: the combining accent 0x0301 is a mark
    // only. The underscore is neither, though many word patterns accept it, while ² counts as a
    // number. A lone surrogate such as 0xD800 is neither.
    const struct {
        char16_t c;
        bool letterOrNumber;
        bool mark;
    } cases[] = {
        {u'a', true, false},    {u'5', true, false},    {u'_', false, false},   {u' ', false, false},
        {u'²', true, false},    {u'ª', true, false},    {u'µ', true, false},    {u'×', false, false},
        {u'÷', false, false},   {u'ё', true, false},    {u'Ў', true, false},    {u'№', false, false},
        {u'«', false, false},   {u'€', false, false},   {u'—', false, false},   {0x00AD, false, false},
        {0x0301, false, true},  {0x0483, false, true},  {u'ς', true, false},    {u'Ω', true, false},
        {u'ա', true, false},    {u'ạ', true, false},    {u'一', true, false},   {u'Ⅳ', true, false},
        {0x0482, false, false}, {0x0375, false, false}, {0xD800, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(unicode::isLetterOrNumber(c.c), c.letterOrNumber) << "U+" << std::hex << int(c.c);
        EXPECT_EQ(unicode::isMark(c.c), c.mark) << "U+" << std::hex << int(c.c);
    }
}

}  // namespace
