#pragma once
// Searches a volume's full-text index (fulltextindexwriter.h). The query's
// syntax is fulltextquery.h's: words (all must match, in any of their
// forms), "phrases" and -exclusions.
//
// One searcher serves one thread at a time; open one per thread that
// searches. A damaged, truncated or foreign index never crashes it: open()
// checks its files against their manifest (indexmanifest.h) before Xapian
// reads any, and open() and search() report damage as FullTextError.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fulltext/snippet.h"

namespace slovar::fulltext {

struct FullTextHit {
    std::uint32_t entry = 0;  // the entry whose article matched
    double relevance = 0;     // the higher the better (BM25); hits come best first
    Snippet snippet;          // a short piece of the article, matched words marked
};

class FullTextSearcher {
public:
    // Which entries may be hits; every one when empty.
    using Accept = std::function<bool(std::uint32_t entry)>;

    // Checks the index in the folder path against its manifest, opens it
    // and reads a little of it, so that an index that is missing, damaged
    // or truncated, has no manifest, or was written in another format, is
    // refused here with a FullTextError that names the folder and what is
    // wrong.
    static FullTextSearcher open(const std::string& path);

    FullTextSearcher(FullTextSearcher&&) noexcept;
    FullTextSearcher& operator=(FullTextSearcher&&) noexcept;
    ~FullTextSearcher();

    // At most limit hits for the query, best first (equal ones in entry
    // order), each an entry that accept takes; the articles whose heading
    // is the very word (or phrase) asked for come first. A query that finds
    // nothing (empty, only punctuation, only exclusions; see
    // fulltextquery.h) gives no hits. matches, when given, receives how
    // many articles match in all (exactly: it costs a look at each). Throws
    // FullTextError when the index turns out to be damaged.
    std::vector<FullTextHit> search(std::string_view queryUtf8, std::size_t limit, const Accept& accept = {},
                                    std::size_t* matches = nullptr);

    // Articles the index holds.
    std::uint32_t articleCount() const;
    // What the index was built from (FullTextIndexWriter::setSourceKey).
    const std::string& sourceKey() const;
    const std::string& path() const;

private:
    struct Impl;
    explicit FullTextSearcher(std::unique_ptr<Impl> d);
    std::unique_ptr<Impl> d_;
};

}  // namespace slovar::fulltext
