#pragma once
// Builds the full-text index of a volume that has none, from its pages:
// each page is read, cut into the articles of the entries whose page it is
// (articlesplitter.h), and each article indexed. Meant for a background
// thread: it reports its progress, stops soon after it is asked to, and
// what it committed (in batches, FullTextIndexWriter) stays in the cache
// for the next build of the same key to go on from, in this process or
// the next.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "fulltext/fulltextindexwriter.h"
#include "index/wordindex.h"

namespace slovar::fulltext {

// Pages read so far, of the pages to read.
using BuildProgress = std::function<void(std::size_t done, std::size_t total)>;

struct BuildReport {
    bool completed = false;                    // false: cancelled
    std::uint32_t articles = 0;                // entries indexed (0: another build made the index)
    std::uint32_t entriesWithoutArticle = 0;   // heading not found, page missing or unreadable
    std::vector<std::string> unreadablePages;  // names of pages that could not be read
};

// Indexes the volume in volumeFolder (ending with '/'), whose word index is
// wordIndex and whose data/ listing is pageListing (the page files' names),
// into the folder destination (as locateIndex gives it, in the cache:
// indexcache.h). The index appears there whole or not at all: it is built
// beside it, under the key's lock, and moved into place at the end; a build
// that finds another one of the same key under way waits for it, and takes
// its index. What dead builds of the key left is cleared first, but their
// committed batches, which this build takes up, going on after the last
// page they did. progress (optional) is called after each page (and at
// once with the pages already done); cancel is looked at while waiting,
// before each page, each heading looked for and each article, and when it
// is set the build stops, its articles since its last batch dropped. A page that cannot be read is passed over and named in the
// report. limits tell how much text makes a batch. Throws FullTextError,
// naming the cause, when the index cannot be written.
BuildReport buildIndexForVolume(const std::string& volumeFolder, const WordIndex& wordIndex,
                                const std::vector<std::string>& pageListing, const std::string& destination,
                                const BuildProgress& progress, const std::atomic<bool>& cancel,
                                const WriterLimits& limits = {});

}  // namespace slovar::fulltext
