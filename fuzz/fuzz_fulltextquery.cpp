// libFuzzer entry for a full-text query, as the user types it: any bytes
// parse into at most kMaxQueryWords words, none asked for twice, none too
// long to be indexed, and search a sound index (fuzzindex.h) for at most
// the hits asked, as many as match at most, each snippet's marks in order
// within its text.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>

#include "fulltext/fulltextquery.h"
#include "fulltext/fulltextsearcher.h"
#include "fulltext/wordsplitter.h"
#include "fuzz/fuzzindex.h"
#include "base/utf.h"

namespace {

using namespace slovar::fulltext;

void requireWords(const std::vector<std::string>& words, std::size_t& kept) {
    const std::set<std::string> distinct(words.begin(), words.end());
    require(distinct.size() == words.size());
    for (const std::string& word : words)
        require(!word.empty() && slovar::utf::toUtf16(word).size() <= kMaxWordLength);
    kept += words.size();
}

void requirePhrases(const std::vector<std::vector<std::string>>& phrases, std::size_t& kept) {
    for (const auto& phrase : phrases) {
        require(!phrase.empty());
        for (const std::string& word : phrase)
            require(!word.empty() && slovar::utf::toUtf16(word).size() <= kMaxWordLength);
        kept += phrase.size();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FullTextSearcher searcher = FullTextSearcher::open(soundIndexFolder());
    const std::string_view typed(reinterpret_cast<const char*>(data), size);
    const FullTextQuery query = parseQuery(typed);
    std::size_t kept = 0;
    requireWords(query.words, kept);
    requireWords(query.excludedWords, kept);
    requirePhrases(query.phrases, kept);
    requirePhrases(query.excludedPhrases, kept);
    require(kept <= kMaxQueryWords);

    constexpr std::size_t kLimit = 3;
    std::size_t matches = 0;
    const std::vector<FullTextHit> hits = searcher.search(typed, kLimit, {}, &matches);
    require(hits.size() <= kLimit && hits.size() <= matches && (hits.empty() || query.findsAnything()));
    for (const FullTextHit& hit : hits) {
        std::size_t after = 0;
        for (const TextSpan& mark : hit.snippet.marks) {
            require(mark.start >= after && mark.length > 0 && mark.start + mark.length <= hit.snippet.text.size());
            after = mark.start + mark.length;
        }
    }
    return 0;
}
