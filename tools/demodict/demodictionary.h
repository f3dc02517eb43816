#pragma once
// Builds the demo dictionary from a hunspell word list and a thesaurus: every
// lemma that qualifies (lemmaselection.h) as a card for the importer's writer,
// its article giving the part of speech, the word's forms and the related
// words the thesaurus has. The writer lays the cards out as any import: one
// entry per lemma in alphabetical order, each letter's pages from its
// button's page on, and, over the 50,000 entries one index holds, a volume
// set 1/, 2/, ... cut between letters. It writes beside the output folder
// first and moves the result in, replacing the dictionary an earlier run left
// there (its volumes, or a single dictionary's text/ and data/) and nothing
// else.

#include <cstddef>
#include <string>

#include "tools/demodict/lemmaselection.h"

namespace slovar::demodict {

struct BuildOptions {
    std::string dicPath;
    std::string affPath;
    std::string thesaurusPath;  // a MyThes .dat; empty: articles without related words
    std::string outDir;         // the dictionary (or its volumes) is written inside it
    std::size_t maxLemmas = kAllLemmas;
    std::size_t pageBytes = 256 * 1024;  // the size the writer aims a page at
};

struct BuildReport {
    LemmaSelection selection;  // its lemmas are the entries written
    std::size_t pages = 0;
    std::size_t volumes = 0;  // 0 when written as one dictionary
    std::size_t forms = 0;    // word forms printed in all articles
    std::size_t affixRules = 0;
    std::size_t skippedAffixRules = 0;
    std::size_t thesaurusWords = 0;       // words the thesaurus has
    std::size_t articlesWithRelated = 0;  // articles that list related words
    // Headwords whose first occurrence in their page lies inside an earlier
    // headword (ВОД inside ВВОД): opening such a word selects that place.
    std::size_t headwordsFoundEarlier = 0;
};

// Throws an Error (base/errors.h) with a message for the user when an input
// cannot be read or an output cannot be written.
BuildReport buildDemoDictionary(const BuildOptions& options);

}  // namespace slovar::demodict
