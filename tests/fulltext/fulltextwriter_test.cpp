// The index writer's own bookkeeping: articles in any order and postings
// committed in many small batches give the index that one batch in entry
// order gives; the texts beside it come back by entry whatever order they
// were spilled in; the stemmer's table of kept words changes no term.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fulltext/articlestore.h"
#include "fulltext/fulltextindexwriter.h"
#include "fulltext/fulltextsearcher.h"
#include "fulltext/russianstemmer.h"
#include "fulltext/snippet.h"
#include "tests/common/tempdir.h"
#include "base/utf.h"

namespace slovar::fulltext {
namespace {

// Entry k's article: its own number as a word, and common words as often
// as k gives, so the ranking depends on every article's counts.
std::string articleText(std::uint32_t k) {
    std::string text = "СТАТЬЯ — номер " + std::to_string(1000 + k) + ".";
    for (std::uint32_t i = 0; i <= k % 4; ++i)
        text += " Большая река течёт.";
    if (k % 5 == 0)
        text += " Малая река и ручей.";
    return text;
}

constexpr std::uint32_t kEntries = 60;
bool hasArticle(std::uint32_t k) { return k % 7 != 3; }

void writeIndex(const std::string& path, const std::vector<std::uint32_t>& order, const WriterLimits& limits) {
    FullTextIndexWriter writer(path, limits);
    for (std::uint32_t k : order)
        writer.addArticle(k, "СТАТЬЯ", articleText(k));
    writer.commit();
}

struct Found {
    std::uint32_t entry;
    double relevance;
    std::string snippet;
    bool operator==(const Found&) const = default;
};

std::vector<Found> search(FullTextSearcher& searcher, const std::string& query) {
    std::vector<Found> found;
    for (const FullTextHit& hit : searcher.search(query, 100))
        found.push_back({hit.entry, hit.relevance, markedText(hit.snippet)});
    return found;
}

TEST(FullTextIndexWriter, ArticlesInAnyOrderAndManyCommitsGiveTheIndexOfOneBatchInOrder) {
    TempDir folder;
    std::vector<std::uint32_t> inOrder;
    for (std::uint32_t k = 0; k < kEntries; ++k)
        if (hasArticle(k))
            inOrder.push_back(k);
    // Backwards from the middle, then the rest forwards: entries above and
    // below the ones already written, a commit after every article.
    std::vector<std::uint32_t> scrambled(inOrder.rbegin() + static_cast<long>(inOrder.size() / 2), inOrder.rend());
    scrambled.insert(scrambled.end(), inOrder.end() - static_cast<long>(inOrder.size() / 2), inOrder.end());
    ASSERT_EQ(scrambled.size(), inOrder.size());
    writeIndex(folder.path() + "ordered", inOrder, WriterLimits{1 << 30});
    writeIndex(folder.path() + "scrambled", scrambled, WriterLimits{1});
    FullTextSearcher ordered = FullTextSearcher::open(folder.path() + "ordered");
    FullTextSearcher scrambledIndex = FullTextSearcher::open(folder.path() + "scrambled");
    EXPECT_EQ(scrambledIndex.articleCount(), inOrder.size());
    for (const std::string query : {"река", "\"малая река\"", "ручей", "статья -ручей", "1018", "1003"}) {
        const std::vector<Found> expected = search(ordered, query);
        EXPECT_EQ(search(scrambledIndex, query), expected) << query;
    }
    // Each article by its number, with its own text.
    for (std::uint32_t k = 0; k < kEntries; ++k) {
        const std::vector<Found> hits = search(scrambledIndex, std::to_string(1000 + k));
        if (!hasArticle(k)) {
            EXPECT_TRUE(hits.empty()) << k;
            continue;
        }
        ASSERT_EQ(hits.size(), 1u) << k;
        EXPECT_EQ(hits[0].entry, k);
    }
    EXPECT_EQ(search(scrambledIndex, "1018").at(0).snippet,
              "СТАТЬЯ — номер «1018». Большая река течёт. Большая река течёт. Большая река течёт.");
    // Nothing of the work is left beside the index.
    std::vector<std::string> left;
    for (const auto& item : std::filesystem::directory_iterator(folder.path()))
        left.push_back(item.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"ordered", "scrambled"}));
}

TEST(ArticleStore, TextsSpilledInAnyOrderComeBackByEntry) {
    TempDir folder;
    const std::string spill = folder.path() + "spill";
    {
        ArticleStoreWriter writer(spill);
        EXPECT_TRUE(std::filesystem::exists(spill));
        ASSERT_TRUE(writer.add(5, "W five"));
        ASSERT_TRUE(writer.add(1, "W one"));
        ASSERT_TRUE(writer.add(3, "W three"));
        ASSERT_TRUE(writer.add(1, "W again"));  // a later text of an entry is ignored
        ASSERT_TRUE(writer.add(4, "W four"));
        ASSERT_TRUE(writer.write(folder.path() + kArticleFile));
    }
    EXPECT_FALSE(std::filesystem::exists(spill));
    ArticleStore store(folder.path());
    const std::vector<std::string> expected = {"", "W one", "", "W three", "W four", "W five", ""};
    for (std::uint32_t k = 0; k < expected.size(); ++k) {
        std::string buffer;
        EXPECT_EQ(std::string(store.stored(k, buffer)), expected[k]) << k;
    }
    store.loadAll();
    std::string unused;
    EXPECT_EQ(store.stored(4, unused), "W four");
}

TEST(RussianStemmer, KeepingWordsChangesNoTerm) {
    // A table of two words starts afresh again and again; one of the
    // default size keeps them all; a stemmer of its own for each word
    // keeps nothing. All three must give each word the same term.
    const std::vector<std::string> words = {"реки",     "река",      "рекой", "домами", "дом",    "елка",
                                            "акрополь", "ἀκρόπολις", "реки",  "1017",   "домами", "река"};
    RussianStemmer small(2);
    RussianStemmer large;
    for (const std::string& word : words) {
        RussianStemmer fresh(1);
        const std::string term = fresh.term(word);
        EXPECT_EQ(small.term(word), term) << word;
        EXPECT_EQ(large.term(word), term) << word;
    }
    EXPECT_EQ(large.term("реки"), large.term("рекой"));
    EXPECT_EQ(large.term("ἀκρόπολις").front(), RussianStemmer::kUtf8Term);
    EXPECT_NE(large.term("дом").front(), RussianStemmer::kUtf8Term);
}

}  // namespace
}  // namespace slovar::fulltext
