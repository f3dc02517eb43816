#pragma once
// Builds the demo dictionary from a hunspell word list: the three index files
// text/text.cd, text/cross.cd, text/page.cd and the page files data/NNNN.rtf.
//
// Pages: every letter with an alphabet button starts on that button's page
// (0010 for А ... 0290 for Я, 0061 for Ё) and goes on with the following
// numbers, at most nine pages and always below the next letter's first page,
// so Е has the one page 0060. A letter's lemmas are spread evenly over
// ceil(lemmas / articlesPerPage) pages within that room; a letter with more
// words than its room holds gets larger pages. Every button's page is
// written, also for a letter without words. The index lists the entries in
// page order, which is alphabetical order.

#include <array>
#include <cstddef>
#include <string>

#include "lemmaselection.h"
#include "letterpages.h"

namespace slovar::demodict {

// Four digits with leading zeros: 10 -> "0010".
std::string pageNumber(int page);

constexpr std::size_t kDefaultArticlesPerPage = 400;
constexpr int kMaxPagesPerLetter = 9;

struct BuildOptions {
    std::string dicPath;
    std::string affPath;
    std::string thesaurusPath;  // a MyThes .dat; empty: articles without related words
    std::string outDir;         // text/ and data/ are written inside it
    std::size_t maxLemmas = kDefaultMaxLemmas;
    std::size_t articlesPerPage = kDefaultArticlesPerPage;
};

struct BuildReport {
    LemmaSelection selection;  // its lemmas are the entries written
    std::size_t pages = 0;
    std::size_t forms = 0;  // word forms printed in all articles
    std::size_t affixRules = 0;
    std::size_t skippedAffixRules = 0;
    std::size_t thesaurusWords = 0;       // words the thesaurus has
    std::size_t articlesWithRelated = 0;  // articles that list related words
    // Headwords whose first occurrence in their page lies inside an earlier
    // headword (ВОД inside ВВОД): opening such a word selects that place.
    std::size_t headwordsFoundEarlier = 0;
};

// Throws std::runtime_error with a message for the user when an input cannot
// be read or an output cannot be written.
BuildReport buildDemoDictionary(const BuildOptions& options);

}  // namespace slovar::demodict
