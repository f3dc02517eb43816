// Searching a small volume's articles: word forms, Е/Ё and case, phrases and
// exclusions, the clue filter, snippets, queries that find nothing, and
// queries too long to keep whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/fulltext/fulltextfixture.h"
#include "fulltext/fulltextindexwriter.h"
#include "fulltext/fulltextquery.h"
#include "fulltext/snippet.h"
#include "fulltext/wordsplitter.h"

namespace slovar::fulltext {
namespace {

using test::entryOf;

class FullTextSearch : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        volume_ = new test::DictionaryFolder;
        test::writeFixtureVolume(*volume_);
        const BuildReport report = test::buildFixtureIndex(volume_->appDir(), volume_->path() + "index/");
        ASSERT_TRUE(report.completed);
        ASSERT_EQ(report.articles, test::fixtureArticles().size());
        searcher_ = new FullTextSearcher(FullTextSearcher::open(volume_->path() + "index/"));
    }
    static void TearDownTestSuite() {
        delete searcher_;
        delete volume_;
    }

    // The headings of the hits, best first.
    static std::vector<std::string> headings(const std::vector<FullTextHit>& hits) {
        std::vector<std::string> found;
        for (const FullTextHit& hit : hits)
            found.push_back(test::fixtureArticles().at(hit.entry).heading);
        return found;
    }
    static std::set<std::string> found(const std::string& query, const FullTextSearcher::Accept& accept = {}) {
        const std::vector<std::string> list = headings(searcher_->search(query, 50, accept));
        return {list.begin(), list.end()};
    }

    static test::DictionaryFolder* volume_;
    static FullTextSearcher* searcher_;
};
test::DictionaryFolder* FullTextSearch::volume_ = nullptr;
FullTextSearcher* FullTextSearch::searcher_ = nullptr;

TEST_F(FullTextSearch, FindsEveryFormOfAWordAndNothingElse) {
    struct Case {
        const char* query;
        std::set<std::string> headings;
    };
    // clang-format off
    const Case cases[] = {
        // "реки" stands in no article: its forms "река" and "реке" do.
        {"реки", {"РЕКА", "РУЧЕЙ", "ЛОДКА"}},
        {"лодкой", {"ЛОДКА", "ПРИСТАНЬ"}},
        {"леса", {"ДЕРЕВО", "ЁЛКА"}},
        // Every word must match.
        {"поток воды", {"РУЧЕЙ"}},
        {"река лодка", {"ЛОДКА"}},
        // Е and Ё, capitals and small letters are the same letters.
        {"елка", {"ЁЛКА"}},
        {"ЁЛКИ", {"ЁЛКА"}},
        {"Твердым", {"ДЕРЕВО"}},
        {"ДОМЕ", {"ДОМ"}},
        // A stress mark does not count.
        {"до\u0301ме", {"ДОМ"}},
        {"самолёт", {}},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(found(c.query), c.headings) << c.query;
}

TEST_F(FullTextSearch, PhrasesMustStandAsWrittenAndExclusionsTakeHitsAway) {
    struct Case {
        const char* query;
        std::set<std::string> headings;
    };
    // clang-format off
    const Case cases[] = {
        {"\"маленькая река\"", {"РУЧЕЙ"}},
        {"\"река маленькая\"", {}},
        {"«Маленькая Река»", {"РУЧЕЙ"}},
        // A phrase of one word asks for that form only.
        {"\"реке\"", {"ЛОДКА"}},
        {"поток -маленькая", {"РЕКА"}},
        {"лесу -хвойное", {"ДЕРЕВО"}},
        {"река -\"маленькая река\"", {"РЕКА", "ЛОДКА"}},
        // A hyphen inside a word separates two words: no exclusion.
        {"водный-поток", {"РЕКА"}},
        // Only exclusions find nothing.
        {"-река", {}},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(found(c.query), c.headings) << c.query;
}

TEST_F(FullTextSearch, TheHeadingsOwnArticleRanksFirst) {
    const std::vector<std::string> hits = headings(searcher_->search("река", 50));
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front(), "РЕКА");
    EXPECT_EQ(headings(searcher_->search("дерево", 50)).front(), "ДЕРЕВО");
    EXPECT_EQ(headings(searcher_->search("река", 1)).size(), 1u);
}

TEST_F(FullTextSearch, TheFilterKeepsOnlyTheEntriesItAccepts) {
    EXPECT_EQ(found("лес"), (std::set<std::string>{"ДЕРЕВО", "ЁЛКА"}));
    const std::uint32_t tree = entryOf("ДЕРЕВО");
    EXPECT_EQ(found("лес", [&](std::uint32_t e) { return e == tree; }), std::set<std::string>{"ДЕРЕВО"});
    EXPECT_EQ(found("лес", [](std::uint32_t) { return false; }), std::set<std::string>{});
    // With a phrase, the filter and the phrase both decide.
    EXPECT_EQ(found("\"в лесу\"", [&](std::uint32_t e) { return e != tree; }), std::set<std::string>{"ЁЛКА"});
}

TEST_F(FullTextSearch, SnippetsMarkTheMatchedWordsAsTheyStandInTheArticle) {
    const std::vector<FullTextHit> hits = searcher_->search("реки", 50);
    const auto boat =
        std::find_if(hits.begin(), hits.end(), [](const FullTextHit& h) { return h.entry == entryOf("ЛОДКА"); });
    ASSERT_NE(boat, hits.end());
    EXPECT_EQ(markedText(boat->snippet), "ЛОДКА — небольшое судно. Плыть по «реке» на лодке.");
    const std::vector<FullTextHit> phrase = searcher_->search("\"маленькая река\" поток", 5);
    ASSERT_EQ(phrase.size(), 1u);
    EXPECT_EQ(markedText(phrase.front().snippet), "РУЧЕЙ — «маленькая» «река», небольшой «поток» воды.");
    EXPECT_GT(phrase.front().relevance, 0);
}

TEST_F(FullTextSearch, QueriesWithNothingToFindGiveNoHitsAndNoError) {
    const std::string longWords = [] {
        std::string q;
        while (q.size() < 10000)
            q += "река ";
        return q.substr(0, 10000);
    }();
    const std::string oneLongWord(10000, 'a');
    const std::string longCyrillic = [] {
        std::string q;
        for (int i = 0; i < 5000; ++i)
            q += "ы";
        return q;
    }();
    const std::string punctuation(10000, '!');
    const std::string manyWords = [] {
        std::string q;
        for (int i = 0; q.size() < 10000; ++i)
            q += "слово" + std::to_string(i) + ' ';
        return q.substr(0, 10000);
    }();
    for (const std::string& query :
         {std::string(), std::string("   "), std::string("!?.,;:—-«»\"()"), std::string("\"\""), std::string("-"),
          std::string("\xff\xfe\x80"), oneLongWord, longCyrillic, punctuation, manyWords})
        EXPECT_TRUE(searcher_->search(query, 50).empty()) << query.substr(0, 40);
    // Ten thousand characters of words that all match find what one of them finds.
    EXPECT_EQ(found(longWords), found("река"));
    EXPECT_TRUE(searcher_->search("река", 0).empty());
}

TEST(FullTextIndex, TheArticleOfTheVeryWordRanksFirstAndEveryMatchIsCounted) {
    // Two short articles of compounds, and the word's own long article,
    // which BM25 alone ranks last; and many articles of a common word.
    TempDir folder;
    {
        FullTextIndexWriter writer(folder.path() + "index");
        writer.addArticle(0, "ГЕЙТ-МАЙСОН", "ГЕЙТ-МАЙСОН — майсон у ворот.");
        writer.addArticle(1, "БРЮЛЬ-МАЙСОН", "БРЮЛЬ-МАЙСОН — сгоревший майсон.");
        std::string own = "МАЙСОН — жилище;";
        for (int i = 0; i < 40; ++i)
            own += " строение для жилья, дом с хозяйством";
        writer.addArticle(2, "МАЙСОН", own + ".");
        for (std::uint32_t k = 3; k < 153; ++k)
            writer.addArticle(k, "СЛОВО", "СЛОВО — дом номер " + std::to_string(k) + ".");
        writer.commit();
    }
    FullTextSearcher searcher = FullTextSearcher::open(folder.path() + "index");
    std::size_t matches = 0;
    const std::vector<FullTextHit> hits = searcher.search("майсон", 50, {}, &matches);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].entry, 2u);
    EXPECT_EQ(matches, 3u);
    // The count is of every match, however few are listed.
    EXPECT_EQ(searcher.search("дом", 10, {}, &matches).size(), 10u);
    EXPECT_EQ(matches, 151u);
    const auto even = [](std::uint32_t entry) { return entry % 2 == 0; };
    EXPECT_EQ(searcher.search("дом", 10, even, &matches).size(), 10u);
    EXPECT_EQ(matches, 76u);
}

TEST(FullTextQuery, KeepsItsFirstWordsAndPassesOverTheRest) {
    std::string pasted;
    for (int i = 0; pasted.size() < 1000000; ++i)
        pasted += "слово" + std::to_string(i) + ' ';
    const FullTextQuery query = parseQuery(pasted);
    ASSERT_EQ(query.words.size(), kMaxQueryWords);
    EXPECT_EQ(query.words.front(), "слово0");
    EXPECT_EQ(query.words.back(), "слово" + std::to_string(kMaxQueryWords - 1));

    // A word asked for again counts once; a phrase that goes past the
    // first words is cut there.
    std::string repeated;
    for (int i = 0; i < 1000; ++i)
        repeated += "река -лес ";
    EXPECT_EQ(parseQuery(repeated + "дом").words, (std::vector<std::string>{"река", "дом"}));
    EXPECT_EQ(parseQuery(repeated + "дом").excludedWords, std::vector<std::string>{"лес"});
    std::string nearlyFull;
    for (std::size_t i = 0; i + 1 < kMaxQueryWords; ++i)
        nearlyFull += "слово" + std::to_string(i) + ' ';
    EXPECT_EQ(parseQuery(nearlyFull + "\"большая река\"").phrases, std::vector<std::vector<std::string>>{{"большая"}});
}

TEST(FullTextIndex, ArticlesBeyondTheCodePageAreFoundAndQuotedAlike) {
    // A stress mark and a Greek word: this article's text is kept in UTF-8,
    // the other's in Windows-1251; phrases and marks must not tell them apart.
    TempDir folder;
    {
        FullTextIndexWriter writer(folder.path() + "index");
        writer.addArticle(0, "ЗАМОК", "ЗА́МОК — крепость (греч. ἀκρόπολις), стоит на горе.");
        writer.addArticle(1, "ЗАМОК", "ЗАМОК — устройство, что стоит на двери.");
        writer.commit();
    }
    FullTextSearcher searcher = FullTextSearcher::open(folder.path() + "index");
    struct Case {
        const char* query;
        std::vector<std::uint32_t> entries;
    };
    // clang-format off
    const Case cases[] = {
        {"\"стоит на горе\"", {0}},
        {"\"стоит на двери\"", {1}},
        {"\"за́мок\" \"стоит на\"", {0, 1}},
        {"ἀκρόπολις", {0}},
        {"замок -\"на горе\"", {1}},
    };
    // clang-format on
    for (const Case& c : cases) {
        std::vector<std::uint32_t> entries;
        for (const FullTextHit& hit : searcher.search(c.query, 10))
            entries.push_back(hit.entry);
        std::sort(entries.begin(), entries.end());
        EXPECT_EQ(entries, c.entries) << c.query;
    }
    const std::vector<FullTextHit> hits = searcher.search("\"на горе\"", 10);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(markedText(hits[0].snippet), "ЗА́МОК — крепость (греч. ἀκρόπολις), стоит «на» «горе».");
}

TEST(Snippet, ShowsTheStretchWithTheMatchesCutBetweenWords) {
    std::u16string article = u"НАЧАЛО —";
    for (int i = 0; i < 40; ++i)
        article += u" слово";
    article += u" цель\r\nи конец.";
    std::vector<SnippetWord> words;
    forEachWord(article, [&](const Word& w) { words.push_back({w.start, w.start + w.length, w.folded == "цель"}); });
    const Snippet snippet = makeSnippet(article, words);
    EXPECT_EQ(snippet.text.rfind("… слово", 0), 0u) << snippet.text;
    EXPECT_NE(markedText(snippet).find("слово «цель» и конец."), std::string::npos) << snippet.text;
    EXPECT_LE(utf::toUtf16(snippet.text).size(), kSnippetLength + 4);

    // Without a match: the beginning, and "…" where the article goes on.
    for (SnippetWord& w : words)
        w.marked = false;
    const Snippet start = makeSnippet(article, words);
    EXPECT_EQ(start.text.rfind("НАЧАЛО — слово", 0), 0u);
    EXPECT_EQ(start.text.substr(start.text.size() - 4), " …");
    EXPECT_TRUE(start.marks.empty());
}

TEST(Snippet, AMarkedWordLongerThanTheWindowIsShownWholeAndMarked) {
    // 60 letters, each with a stress mark: one word of 120 UTF-16 units.
    std::u16string longWord;
    for (int i = 0; i < 60; ++i)
        longWord += u"а\u0301";
    std::u16string filler;
    for (int i = 0; i < 30; ++i)
        filler += u" слово";
    for (const std::u16string& article :
         {longWord + filler, u"НАЧАЛО слово " + longWord + filler, u"НАЧАЛО" + filler + u" " + longWord + filler,
          u"НАЧАЛО" + filler + u" " + longWord}) {
        std::vector<SnippetWord> words;
        forEachWord(article, [&](const Word& w) {
            words.push_back({w.start, w.start + w.length, w.length == longWord.size()});
        });
        const Snippet snippet = makeSnippet(article, words);
        ASSERT_EQ(snippet.marks.size(), 1u) << snippet.text;
        EXPECT_EQ(snippet.text.substr(snippet.marks[0].start, snippet.marks[0].length), utf::toUtf8(longWord));
    }
}

}  // namespace
}  // namespace slovar::fulltext
