#pragma once
// Builds the demo dictionary and writes it through the importer's writer,
// as any import: one entry per headword in alphabetical order, each letter's
// pages from its button's page on, and, over the 50,000 entries one index
// holds, a volume set 1/, 2/, ... cut between letters. It writes beside the
// output folder first and moves the result in, replacing the dictionary an
// earlier run left there (its volumes, or a single dictionary's text/ and
// data/) and nothing else.
//
// From OpenCorpora's Russian lexicon where it is installed: every lemma that
// qualifies (lexiconselection.h) is an entry, each of its lexemes an article
// that gives the word's part of speech and its whole paradigm
// (paradigmtable.h), and each entry's forms file lists every form of its
// lexemes. Without it, from the hunspell word list as before: every lemma of
// the list that qualifies (lemmaselection.h), its article giving the part of
// speech and the forms the affix rules give. Either way the related words
// the thesaurus has close the article.

#include <cstddef>
#include <string>
#include <vector>

#include "tools/demodict/lemmaselection.h"
#include "tools/demodict/lexiconselection.h"

namespace slovar::demodict {

struct BuildOptions {
    std::string dicPath;
    std::string affPath;
    std::string thesaurusPath;  // a MyThes .dat; empty: articles without related words
    std::string lexiconPath;    // the lexicon's folder; empty: from the word list alone
    std::string outDir;         // the dictionary (or its volumes) is written inside it
    std::size_t maxLemmas = kAllLemmas;
    std::vector<std::string> onlyWords;  // from the lexicon: only these lemmas (UTF-8); empty: all
    std::size_t pageBytes = 256 * 1024;  // the size the writer aims a page at
};

struct BuildReport {
    bool fromLexicon = false;
    LemmaSelection selection;         // from the word list: its lemmas are the entries written
    LexemeSelection lexemeSelection;  // from the lexicon
    std::size_t entries = 0;
    std::size_t articles = 0;
    std::size_t pages = 0;
    std::size_t volumes = 0;    // 0 when written as one dictionary
    std::size_t forms = 0;      // from the word list: word forms printed in all articles
    std::size_t formPairs = 0;  // (entry, form) pairs in the forms files
    std::size_t formsBytes = 0;
    std::size_t affixRules = 0;
    std::size_t skippedAffixRules = 0;
    std::size_t thesaurusWords = 0;       // words the thesaurus has
    std::size_t articlesWithRelated = 0;  // entries whose articles list related words
    // Headwords whose first occurrence in their page lies inside an earlier
    // headword (ВОД inside ВВОД): opening such a word selects that place.
    std::size_t headwordsFoundEarlier = 0;
};

// Throws std::runtime_error with a message for the user when an input cannot
// be read or an output cannot be written.
BuildReport buildDemoDictionary(const BuildOptions& options);

}  // namespace slovar::demodict
