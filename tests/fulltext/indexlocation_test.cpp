// Where a volume's index lives and when it is built again: the cache keyed
// by the volume's files, the importer's index inside the volume, building
// with progress and cancel, and the volume itself never written to.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "tests/common/folderfiles.h"
#include "fulltext/fulltexterror.h"
#include "tests/fulltext/fulltextfixture.h"
#include "fulltext/fulltextindexwriter.h"
#include "fulltext/indexlocation.h"

namespace fs = std::filesystem;

namespace slovar::fulltext {
namespace {

class IndexLocation_ : public ::testing::Test {
protected:
    void SetUp() override { test::writeFixtureVolume(volume_); }

    std::string volume() const { return volume_.appDir(); }
    std::string cacheFolder() const { return cache_.path() + "slovar/fulltext/"; }
    IndexLocation locate() const { return locateIndex(volume(), cacheFolder()); }
    std::set<std::string> hitsFor(const std::string& path, const std::string& query) const {
        std::set<std::string> headings;
        for (const FullTextHit& hit : FullTextSearcher::open(path).search(query, 50))
            headings.insert(test::fixtureArticles().at(hit.entry).heading);
        return headings;
    }
    // The names in the cache folder.
    std::set<std::string> cached() const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(cacheFolder()))
            names.insert(e.path().filename().string());
        return names;
    }
    // Sets a file's modification time, keeping its size.
    void touch(const std::string& path, int secondsLater) const {
        const auto time = fs::last_write_time(path);
        fs::last_write_time(path, time + std::chrono::seconds(secondsLater));
    }

    test::DictionaryFolder volume_;
    TempDir cache_;
};

TEST_F(IndexLocation_, AVolumeWithoutAnIndexIsIndexedIntoTheCacheAndNeverWrittenTo) {
    const auto before = test::snapshot(volume());
    const IndexLocation first = locate();
    EXPECT_TRUE(first.needsBuild);
    EXPECT_FALSE(first.inVolume);
    EXPECT_EQ(first.path.rfind(cacheFolder(), 0), 0u) << first.path;

    std::vector<std::pair<std::size_t, std::size_t>> steps;
    WordIndex index;
    LoadWordIndex(volume(), index);
    const std::atomic<bool> cancel{false};
    const BuildReport report = buildIndexForVolume(
        volume(), index, test::pageListing(volume()), first.path,
        [&](std::size_t done, std::size_t total) { steps.emplace_back(done, total); }, cancel);
    EXPECT_TRUE(report.completed);
    EXPECT_EQ(steps, (std::vector<std::pair<std::size_t, std::size_t>>{{1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(cached(), std::set<std::string>{fs::path(first.path).parent_path().filename().string()});

    const IndexLocation again = locate();
    EXPECT_EQ(again.path, first.path);
    EXPECT_FALSE(again.needsBuild);
    EXPECT_EQ(hitsFor(again.path, "лодкой"), (std::set<std::string>{"ЛОДКА", "ПРИСТАНЬ"}));
    EXPECT_EQ(test::snapshot(volume()), before);
}

TEST_F(IndexLocation_, AChangedPageOrIndexFileGivesANewKeyAndTheOldOneGoes) {
    const IndexLocation first = locate();
    ASSERT_TRUE(test::buildFixtureIndex(volume(), first.path).completed);

    // A page's size changes: a new key, the old index removed, the new one
    // built from the page as it is now.
    volume_.writePage("0030.rtf", test::rtfPage({"РЕКА — водный поток.", "РУЧЕЙ — малая речка."}));
    const IndexLocation changed = locate();
    EXPECT_NE(changed.path, first.path);
    EXPECT_TRUE(changed.needsBuild);
    EXPECT_FALSE(fs::exists(first.path));
    ASSERT_TRUE(test::buildFixtureIndex(volume(), changed.path).completed);
    EXPECT_EQ(hitsFor(changed.path, "речка"), std::set<std::string>{"РУЧЕЙ"});
    EXPECT_EQ(cached().size(), 1u);

    // Only a modification time changes, of a page or of an index file.
    for (const char* file : {"data/0010.rtf", "text/page.cd"}) {
        const std::string before = locate().path;
        touch(volume() + file, 60);
        const IndexLocation touched = locate();
        EXPECT_NE(touched.path, before) << file;
        EXPECT_TRUE(touched.needsBuild) << file;
        ASSERT_TRUE(test::buildFixtureIndex(volume(), touched.path).completed);
    }
}

TEST_F(IndexLocation_, ADamagedCachedIndexIsRemovedToBeBuiltAgain) {
    const IndexLocation first = locate();
    ASSERT_TRUE(test::buildFixtureIndex(volume(), first.path).completed);
    fs::resize_file(first.path + "postlist.glass", 100);
    const IndexLocation again = locate();
    EXPECT_EQ(again.path, first.path);
    EXPECT_TRUE(again.needsBuild);
    EXPECT_FALSE(fs::exists(first.path));
}

TEST_F(IndexLocation_, TheImportersIndexServesWhileTheVolumeIsAsItWasWritten) {
    {
        FullTextIndexWriter writer(volume() + "text/fulltext");
        for (std::uint32_t k = 0; k < test::fixtureArticles().size(); ++k) {
            const test::FixtureArticle& a = test::fixtureArticles()[k];
            writer.addArticle(k, a.heading, a.heading + a.text);
        }
        writer.setSourceKey(volumeSourceKey(volume()));
        writer.commit();
    }
    const IndexLocation inVolume = locate();
    EXPECT_TRUE(inVolume.inVolume);
    EXPECT_FALSE(inVolume.needsBuild);
    EXPECT_EQ(inVolume.path, volume() + "text/fulltext/");
    EXPECT_EQ(hitsFor(inVolume.path, "реки"), (std::set<std::string>{"РЕКА", "РУЧЕЙ", "ЛОДКА"}));
    // Nothing was built in the cache.
    EXPECT_FALSE(fs::exists(cacheFolder()) && !cached().empty());

    // A page edited by hand afterwards: the cache takes over.
    volume_.writePage("0030.rtf", test::rtfPage({"РЕКА — водный поток."}));
    const IndexLocation edited = locate();
    EXPECT_FALSE(edited.inVolume);
    EXPECT_TRUE(edited.needsBuild);
}

TEST_F(IndexLocation_, ACancelledBuildLeavesNothing) {
    const IndexLocation location = locate();
    WordIndex index;
    LoadWordIndex(volume(), index);
    std::atomic<bool> cancel{false};
    const BuildReport report = buildIndexForVolume(
        volume(), index, test::pageListing(volume()), location.path, [&](std::size_t, std::size_t) { cancel = true; },
        cancel);
    EXPECT_FALSE(report.completed);
    EXPECT_FALSE(fs::exists(location.path));
    EXPECT_TRUE(cached().empty());
    EXPECT_TRUE(locate().needsBuild);
}

TEST_F(IndexLocation_, PagesThatCannotBeReadAreNamedAndTheRestIsIndexed) {
    fs::remove(volume() + "data/0020.rtf");
    fs::create_directory(volume() + "data/0020.rtf");  // listed, but not a page
    const BuildReport report = test::buildFixtureIndex(volume(), locate().path);
    EXPECT_TRUE(report.completed);
    EXPECT_EQ(report.unreadablePages, std::vector<std::string>{"0020.rtf"});
    EXPECT_EQ(report.articles, 5u);
    EXPECT_EQ(report.entriesWithoutArticle, 2u);
}

TEST(DefaultCacheFolder, FollowsXdgCacheHomeOrHome) {
    const char* savedXdg = std::getenv("XDG_CACHE_HOME");
    const char* savedHome = std::getenv("HOME");
    const std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";
    ::setenv("HOME", "/home/reader", 1);
    ::setenv("XDG_CACHE_HOME", "/var/cache/reader", 1);
    EXPECT_EQ(defaultCacheFolder(), "/var/cache/reader/slovar/fulltext/");
    ::setenv("XDG_CACHE_HOME", "relative/cache", 1);  // not absolute: ignored
    EXPECT_EQ(defaultCacheFolder(), "/home/reader/.cache/slovar/fulltext/");
    ::unsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(defaultCacheFolder(), "/home/reader/.cache/slovar/fulltext/");
    savedXdg ? (void)::setenv("XDG_CACHE_HOME", xdg.c_str(), 1) : (void)::unsetenv("XDG_CACHE_HOME");
    savedHome ? (void)::setenv("HOME", home.c_str(), 1) : (void)::unsetenv("HOME");
}

}  // namespace
}  // namespace slovar::fulltext
