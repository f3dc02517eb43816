#pragma once
// Which words of a hunspell .dic file become entries of the demo dictionary.
//
// The rule, in order:
//  1. a line is "word" or "word/FLAGS"; the count on the first line is skipped;
//  2. words with a letter Windows-1251 cannot hold are left out (counted);
//  3. lemmas carry affix flags: the word list flags the inflected words of the
//     common vocabulary and lists their forms, rare words, names and loan
//     words bare. A bare word is kept only as a noun whose stem changes as it
//     declines (рот - рта, ёж - ежа, огонь - огня, ветер - ветра): the list
//     gives those bare, their singular forms bare beside them and their
//     plural flagged as a word of its own (рты/O). Such a noun is kept when
//     the list holds its genitive, dative and instrumental singular bare and
//     its plural with the plural class O; the plural is then no lemma of its
//     own, and where two bare words share a plural the one spelled with Ё is
//     kept;
//  4. proper names and abbreviations (any capital letter, a dot, a digit) are
//     left out, and so is anything but small Cyrillic letters and inner
//     hyphens; length 2 to 20 letters;
//  5. words beginning with Ъ, Ы or Ь are left out: they have no alphabet
//     button;
//  6. a word listed more than once is one lemma with the union of its flags;
//     a word listed with Е and with Ё is kept once, spelled with Ё as the
//     dictionary prints it;
//  7. participles are left out: a dictionary gives them under their verb,
//     and the word list lists them as lemmas of their own by the thousand;
//  8. when maxLemmas is given and more are left, the preferred lemmas (the
//     words the thesaurus has, whose articles say most) are kept first, and
//     the others fill the room left by an even sample in alphabetical order:
//     lemma number floor(j * n / room) for j = 0, 1, ... (the preferred ones
//     too are sampled so, should they alone be more than maxLemmas).

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace slovar::demodict {

struct Lemma {
    std::string word;   // Windows-1251, small letters
    std::string flags;  // sorted, no duplicates; empty for a noun whose stem changes
    // A noun whose stem changes: its singular forms as the word list gives
    // them bare, and its plural with the flags of the plural's forms.
    std::vector<std::string> listedForms;
    std::string plural;
    std::string pluralFlags;
};

struct LemmaSelection {
    std::vector<Lemma> lemmas;  // alphabetical order
    std::size_t linesRead = 0;
    std::size_t notInCodePage = 0;
    std::size_t withoutFlags = 0;  // bare words that are no noun whose stem changes
    std::size_t namesAndAbbreviations = 0;
    std::size_t otherShapes = 0;            // wrong length or characters
    std::size_t withoutAlphabetButton = 0;  // Ъ Ы Ь
    std::size_t duplicatesMerged = 0;
    std::size_t yoVariantsMerged = 0;
    std::size_t stemChangingNouns = 0;  // bare nouns kept, each with its plural merged in
    std::size_t participles = 0;
    std::size_t candidates = 0;  // lemmas before the sample
    std::size_t sampledOut = 0;
};

// Every lemma that qualifies.
constexpr std::size_t kAllLemmas = 0;

LemmaSelection selectLemmas(std::string_view dicUtf8, std::size_t maxLemmas = kAllLemmas,
                            const std::function<bool(std::string_view word)>& preferred = {});

}  // namespace slovar::demodict
