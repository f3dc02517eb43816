#pragma once
// What a full-text query asks for, parsed from what the user typed.
//
// Accepted, and nothing more (every other character separates words):
// - words: each must occur in the article in any of its forms; words are
//   stemmed as Russian, so "реки" finds "река" and "рекой". A word is a run
//   of letters and digits as in the articles (wordsplitter.h): case, Е/Ё
//   and stress marks do not count, and a hyphen or an apostrophe inside a
//   word separates two words ("кто-нибудь" asks for "кто" and "нибудь").
// - phrases: words between double quotes (", or the typographic “ ” „ « »)
//   must occur one right after another, in that order and in exactly those
//   forms (still ignoring case, Е/Ё and stress marks). A quote left open
//   runs to the end of the query; a phrase of one word asks for that form.
// - exclusions: a minus right before a word or a phrase ("-word",
//   -"two words") and not right after a letter, so a hyphen inside a word
//   is not one: no hit holds that word, in any form (or that phrase).
// A query with nothing to find (empty, only punctuation, only exclusions)
// finds nothing; so does one with a word longer than 64 letters, which no
// article can hold. Operators such as AND, OR, NOT, +, *, or field names are
// not recognised: they are words or punctuation like any other.
//
// A query keeps its first kMaxQueryWords words (a word asked for again, in
// the same way, counts once) and passes over the rest, as a phrase that
// would go past them is cut there: a longer query (a page pasted in) finds
// what its first words find, read once, in time and memory bounded by its
// length and that count.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace slovar::fulltext {

inline constexpr std::size_t kMaxQueryWords = 64;

struct FullTextQuery {
    std::vector<std::string> words;                         // folded forms, to be stemmed
    std::vector<std::vector<std::string>> phrases;          // folded forms, exact
    std::vector<std::string> excludedWords;                 // folded forms, to be stemmed
    std::vector<std::vector<std::string>> excludedPhrases;  // folded forms, exact
    bool unmatchable = false;                               // a word no article can hold

    // Whether the query can find anything at all.
    bool findsAnything() const { return !unmatchable && (!words.empty() || !phrases.empty()); }
};

FullTextQuery parseQuery(std::string_view queryUtf8);

}  // namespace slovar::fulltext
