// Where a volume's index lives and when it is built again: the cache keyed
// by the volume's files, the importer's index inside the volume, building
// with progress and cancel, a cancelled build taken up, what dead builds
// left cleared, links in the cache never followed, and the volume itself
// never written to.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "tests/common/folderfiles.h"
#include "fulltext/fulltexterror.h"
#include "tests/fulltext/fulltextfixture.h"
#include "fulltext/fulltextindexwriter.h"
#include "fulltext/indexlocation.h"
#include "fulltext/keylock.h"
#include "fulltext/snippet.h"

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

TEST_F(IndexLocation_, ADamagedImportersIndexIsToldAndAnUncheckedOneIsPassedOverQuietly) {
    const std::string inVolume = volume() + "text/fulltext/";
    {
        FullTextIndexWriter writer(inVolume);
        writer.addArticle(0, "ДЕРЕВО", "ДЕРЕВО — растение.");
        writer.setSourceKey(volumeSourceKey(volume()));
        writer.commit();
    }
    // Made before there were manifests: not damaged, only unchecked.
    fs::rename(inVolume + "manifest", volume() + "manifest");
    const IndexLocation unchecked = locate();
    EXPECT_FALSE(unchecked.inVolume);
    EXPECT_TRUE(unchecked.needsBuild);
    EXPECT_EQ(unchecked.damage, "");

    fs::rename(volume() + "manifest", inVolume + "manifest");
    fs::resize_file(inVolume + "articles.dat", fs::file_size(inVolume + "articles.dat") - 1);
    const IndexLocation damaged = locate();
    EXPECT_FALSE(damaged.inVolume);
    EXPECT_TRUE(damaged.needsBuild);
    EXPECT_NE(damaged.damage.find(inVolume), std::string::npos) << damaged.damage;
    ASSERT_TRUE(test::buildFixtureIndex(volume(), damaged.path).completed);
    const IndexLocation cache = locate();
    EXPECT_FALSE(cache.needsBuild);
    EXPECT_EQ(cache.path, damaged.path);
    EXPECT_TRUE(cache.searcher.has_value());
}

TEST_F(IndexLocation_, ACancelledBuildIsTakenUpAfterItsLastBatch) {
    const IndexLocation location = locate();
    const std::string key = fs::path(location.path).parent_path().filename().string();
    WordIndex index;
    LoadWordIndex(volume(), index);
    const WriterLimits everyArticle{1};
    std::atomic<bool> cancel{false};
    const BuildReport cancelled = buildIndexForVolume(
        volume(), index, test::pageListing(volume()), location.path,
        [&](std::size_t done, std::size_t total) { cancel = done == total; }, cancel, everyArticle);
    EXPECT_FALSE(cancelled.completed);
    // Its work is kept, and nothing else: no lock, no partial index. Its
    // last batch came with the second page's last article: the third page
    // is done again.
    EXPECT_EQ(cached(), std::set<std::string>{key + ".work"});
    EXPECT_TRUE(locate().needsBuild);

    cancel = false;
    std::vector<std::pair<std::size_t, std::size_t>> steps;
    const BuildReport resumed = buildIndexForVolume(
        volume(), index, test::pageListing(volume()), location.path,
        [&](std::size_t done, std::size_t total) { steps.emplace_back(done, total); }, cancel, everyArticle);
    EXPECT_TRUE(resumed.completed);
    EXPECT_EQ(steps, (std::vector<std::pair<std::size_t, std::size_t>>{{2, 3}, {3, 3}}));
    EXPECT_EQ(resumed.articles, test::fixtureArticles().size());
    EXPECT_EQ(cached(), std::set<std::string>{key});

    // The index is the one a build that was never cut short makes.
    TempDir fresh;
    ASSERT_TRUE(test::buildFixtureIndex(volume(), fresh.path() + "index/").completed);
    FullTextSearcher whole = FullTextSearcher::open(fresh.path() + "index/");
    FullTextSearcher taken = FullTextSearcher::open(location.path);
    EXPECT_EQ(taken.articleCount(), whole.articleCount());
    for (const char* query : {"лес", "реки", "\"в лесу\"", "дом -жить", "лодке"}) {
        std::vector<std::pair<std::uint32_t, std::string>> a, b;
        for (const FullTextHit& hit : whole.search(query, 50))
            a.emplace_back(hit.entry, markedText(hit.snippet));
        for (const FullTextHit& hit : taken.search(query, 50))
            b.emplace_back(hit.entry, markedText(hit.snippet));
        EXPECT_EQ(b, a) << query;
    }
}

TEST_F(IndexLocation_, WhatDeadBuildsLeftGoesAndALiveBuildsWorkStays) {
    const IndexLocation location = locate();
    const std::string key = fs::path(location.path).parent_path().filename().string();
    const std::string prefix = key.substr(0, key.find('-') + 1);
    // A dead build of this key (its partial index, the folders of builds
    // before lasting work, a lock nobody holds), and two older keys of the
    // same volume: one dead, one that a live process builds.
    for (const std::string& folder : {key + ".partial", key + ".partial-Ab12Cd", key + ".partial-Ab12Cd.work-Ef34Gh",
                                      prefix + "dead", prefix + "dead.work", prefix + "live.work"})
        fs::create_directories(cacheFolder() + folder + "/sub");
    std::ofstream(cacheFolder() + key + ".lock") << "";
    std::ofstream(cacheFolder() + prefix + "dead.lock") << "";
    const std::optional<KeyLock> live = KeyLock::tryTake(cacheFolder() + prefix + "live");
    ASSERT_TRUE(live.has_value());

    EXPECT_TRUE(locate().needsBuild);
    ASSERT_TRUE(test::buildFixtureIndex(volume(), location.path).completed);
    EXPECT_EQ(cached(), (std::set<std::string>{key, prefix + "live.lock", prefix + "live.work"}));
}

TEST_F(IndexLocation_, LinksInTheCacheAreRemovedAsLinksAndNeverFollowed) {
    const IndexLocation location = locate();
    const std::string key = fs::path(location.path).parent_path().filename().string();
    const std::string prefix = key.substr(0, key.find('-') + 1);
    // A folder outside the cache, with a file and a folder in it.
    TempDir outside;
    fs::create_directories(outside.path() + "keep/sub");
    std::ofstream(outside.path() + "keep/file") << "mine";
    std::ofstream(outside.path() + "keep/sub/file") << "mine too";
    const auto before = test::snapshot(outside.path());
    const std::string target = outside.path() + "keep";
    // Links at every name the cache gives a meaning: the key, its work,
    // its partial index, its lock, an older key and its work; and a file
    // at the key.
    fs::create_directories(cacheFolder());
    for (const std::string& name :
         {key + ".work", key + ".partial", key + ".lock", prefix + "older", prefix + "older.work"})
        fs::create_directory_symlink(target, cacheFolder() + name);
    fs::create_directory_symlink(target, cacheFolder() + key);
    EXPECT_TRUE(locate().needsBuild);
    EXPECT_FALSE(fs::exists(fs::symlink_status(cacheFolder() + key)));
    ASSERT_TRUE(test::buildFixtureIndex(volume(), location.path).completed);
    EXPECT_EQ(test::snapshot(outside.path()), before);
    EXPECT_EQ(cached(), std::set<std::string>{key});
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(cacheFolder() + key)));

    // A file at the key is a file removed, to be built again.
    fs::remove_all(cacheFolder() + key);
    std::ofstream(cacheFolder() + key) << "not an index";
    EXPECT_TRUE(locate().needsBuild);
    EXPECT_TRUE(cached().empty());
}

TEST_F(IndexLocation_, AnIndexThatCannotBeWrittenIsToldWithItsCause) {
    // The cache's folder stands where a file is.
    std::ofstream(cache_.path() + "file") << "";
    const std::string destination = cache_.path() + "file/slovar/fulltext/key/";
    try {
        test::buildFixtureIndex(volume(), destination);
        ADD_FAILURE() << "built";
    } catch (const FullTextError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("Not a directory"), std::string::npos) << message;
        EXPECT_EQ(message.find(".work"), std::string::npos) << message;
        EXPECT_EQ(message.find(".partial"), std::string::npos) << message;
    }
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
