#pragma once
// Builds the full-text index of a volume that has none, from its pages:
// each page is read, cut into the articles of the entries whose page it is
// (articlesplitter.h), and each article indexed. Meant for a background
// thread: it keeps no state outside its call, reports its progress and
// stops soon after it is asked to.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "index/wordindex.h"

namespace slovar::fulltext {

class LemmaTerms;

// Pages read so far, of the pages to read.
using BuildProgress = std::function<void(std::size_t done, std::size_t total)>;

struct BuildReport {
    bool completed = false;                    // false: cancelled, nothing was written
    std::uint32_t articles = 0;                // entries indexed
    std::uint32_t entriesWithoutArticle = 0;   // heading not found, page missing or unreadable
    std::vector<std::string> unreadablePages;  // names of pages that could not be read
};

// Indexes the volume in volumeFolder (ending with '/'), whose word index is
// wordIndex and whose data/ listing is pageListing (the page files' names),
// into the folder destination (as locateIndex gives it). The index appears
// there whole or not at all: it is built beside it and moved into place at
// the end; when another build put one there meanwhile, that one is kept.
// progress (optional) is called after each page; cancel is looked at before
// each page and every few hundred articles, and when it is set the build
// stops and writes nothing. A page that cannot be read is passed over and
// named in the report. lemmas gives the words their lemma terms, as for the
// importer's index (FullTextIndexWriter::setLemmaTerms). Throws
// FullTextError when the index cannot be written.
BuildReport buildIndexForVolume(const std::string& volumeFolder, const WordIndex& wordIndex,
                                const std::vector<std::string>& pageListing, const std::string& destination,
                                const BuildProgress& progress, const std::atomic<bool>& cancel,
                                LemmaTerms* lemmas = nullptr);

}  // namespace slovar::fulltext
