// A volume set read as one, through the real loader: searches over every
// volume, hits opening in their own volume, letters, paging across the
// boundary, and one broken volume.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/common/cp1251text.h"
#include "tests/common/dictionaryfolder.h"
#include "base/errors.h"
#include "session/session.h"
#include "tests/session/sessionfixture.h"

using namespace slovar;
using slovar::test::cp;

namespace {

using test::byName;
using test::listByName;

using test::captionPage;
// A short name for the helper that makes a page from its caption. The letter test declares a local
// page of its own, which hides this one inside its loop.
const auto& page = captionPage;

std::string text(const RichDocument& document) { return test::utf8(document.plainText()); }

// Volume 1 holds А and Б, volume 2 В, volume 3 К and Я; each volume has
// every letter's stub page, as the importer writes them.
class VolumeSetTest : public ::testing::Test {
protected:
    // Writes the files only. Each test calls load itself, so the broken-volume test can still take
    // a file away first.
    void SetUp() override {
        // The caption of 0010.rtf is built for the selection test: АД also stands inside
        // АБРАКАДАБРА and at the head of АДРЕС before it comes as a word.
        writeVolume("1", {{"АД", "АД", "0010"}, {"АДРЕС", "АДРЕС", "0010"}, {"БАРАН", "БАРАН", "0020"}},
                    {{"0010.rtf", "АБРАКАДАБРА АДРЕС АД"}, {"0020.rtf", "БАРАН"}});
        writeVolume("2", {{"ВАЗА", "ВАЗА", "0030"}, {"ВАЗОН", "ВАЗОН", "0030"}}, {{"0030.rtf", "ВАЗА ВАЗОН"}});
        // К has a second page, 011001.rtf, that no index entry names. Opening КОТ or the letter К
        // must give 0110.rtf, not this one.
        writeVolume("3", {{"КОТ", "КОТ", "0110"}, {"ЯД", "ЯД", "0290"}},
                    {{"0110.rtf", "КОТ"}, {"011001.rtf", "КОТ дальше"}, {"0290.rtf", "ЯД"}});
    }

    // Stub pages of every letter the volume has no words for.
    void writeVolume(const std::string& name, const std::vector<test::IndexEntry>& entries,
                     const std::vector<std::pair<std::string, std::string>>& pages) {
        // Three parallel lists, one per index file: line i of text.cd, cross.cd and page.cd
        // together make entry i, so all three must grow in step.
        std::vector<std::string> display, cross, pageNames;
        for (const test::IndexEntry& e : entries) {
            display.push_back(e.display);
            cross.push_back(e.cross);
            pageNames.push_back(e.page);
        }
        folder.write(name + "/text/text.cd", test::indexFile(display));
        folder.write(name + "/text/cross.cd", test::indexFile(cross));
        folder.write(name + "/text/page.cd", test::indexFile(pageNames));
        // The stubs go down first, and a caption page of the same name then takes the stub's
        // place. The other way round, 0010.rtf of volume 1 would read "нет слов".
        for (const char* stub : {"0010.rtf", "0020.rtf", "0030.rtf", "0110.rtf", "0290.rtf"})
            folder.write(name + "/data/" + stub, page("нет слов"));
        for (const auto& [file, caption] : pages)
            folder.write(name + "/data/" + file, page(caption));
    }

    // Gives each hit as its display text, a space and its page label, such as "ВАЗА 2/0030", so
    // one comparison checks word, volume, page and order.
    std::vector<std::string> labels(const SearchResult& result) const {
        std::vector<std::string> out;
        for (const Hit& hit : result.hits)
            out.push_back(test::utf8(session.displayText(hit, result)) + " " + session.pageLabel(hit));
        return out;
    }

    // Declared before the session and so destroyed after it: the files outlive the session that
    // reads them.
    test::DictionaryFolder folder;
    Session session{listByName, byName};
};

TEST_F(VolumeSetTest, SearchesCoverEveryVolumeInVolumeOrder) {
    session.load(folder.appDir());
    ASSERT_EQ(session.library().size(), 3u);
    // Lower-case "ва" finds the upper-case entries, so case does not matter in the typed text.
    EXPECT_EQ(labels(session.findHeadwords(cp("ва"))), (std::vector<std::string>{"ВАЗА 2/0030", "ВАЗОН 2/0030"}));
    // The + stands for one letter, so the pattern asks for two-letter words ending in Д. Volume 2
    // has none, and the hits of volumes 1 and 3 follow in that order.
    EXPECT_EQ(labels(session.findCrosswordWords(cp("+Д"))), (std::vector<std::string>{"АД 1/0010", "ЯД 3/0290"}));
    // БАРАН holds an А but does not begin with it, so it is not a headword hit.
    EXPECT_EQ(labels(session.findHeadwords(cp("а"))), (std::vector<std::string>{"АД 1/0010", "АДРЕС 1/0010"}));
}

TEST_F(VolumeSetTest, AHitOpensInItsOwnVolumeWithTheWholeWordSelected) {
    session.load(folder.appDir());
    // Finds АД and АДРЕС, both on page 0010. The first hit, АД, is the one opened.
    const SearchResult hits = session.findHeadwords(cp("ад"));
    ASSERT_EQ(hits.hits.size(), 2u);
    const Session::OpenedHit opened = session.openHit(hits.hits[0], hits);
    EXPECT_EQ(session.currentVolume(), 0u);
    EXPECT_EQ(text(opened.document), "АБРАКАДАБРА АДРЕС АД");
    // АД stands alone only at its third occurrence.
    EXPECT_EQ(opened.selection, (TextSelection{18, 2}));

    const SearchResult cat = session.findCrosswordWords(cp("кот"));
    ASSERT_EQ(cat.hits.size(), 1u);
    EXPECT_EQ(text(session.openHit(cat.hits[0], cat).document), "КОТ");
    // Opening the hit moved the session from volume 0 to volume 2. Volumes count from zero here,
    // while the labels count from one.
    EXPECT_EQ(session.currentVolume(), 2u);
    EXPECT_EQ(session.currentPage(), "0110.rtf");
}

// Every volume has a file for each of these letters, so finding the page file is not enough.
// Volume 1 has a 0030.rtf too, but it is a stub, and В must open volume 2.
TEST_F(VolumeSetTest, LettersOpenTheVolumeThatHoldsTheirWords) {
    session.load(folder.appDir());
    // The last case, Б, goes back from volume 3 to volume 1, so the choice cannot depend on moving
    // forward from the current volume.
    struct Case {
        int button;
        std::size_t volume;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        {0,  0, "АБРАКАДАБРА АДРЕС АД"},  // А
        {2,  1, "ВАЗА ВАЗОН"},            // В
        {11, 2, "КОТ"},                   // К
        {29, 2, "ЯД"},                    // Я
        {1,  0, "БАРАН"},                 // Б
    };
    // clang-format on
    for (const Case& c : cases) {
        const std::optional<RichDocument> page = session.openLetter(c.button);
        // An assertion that ends the test, because the text check below dereferences the optional.
        ASSERT_TRUE(page) << c.button;
        EXPECT_EQ(session.currentVolume(), c.volume) << c.button;
        EXPECT_EQ(text(*page), c.text) << c.button;
    }
}

TEST_F(VolumeSetTest, PagingCrossesFromOneVolumeIntoTheNext) {
    session.load(folder.appDir());
    session.openLetter(1);  // Б, the last page of volume 1
    std::vector<std::string> walked;
    // Б is page 1/0020. Three pages of volume 1 remain, then come the five of volume 2, so the
    // ninth step lands on the first page of volume 3.
    for (int i = 0; i < 9; ++i) {
        session.pageForward();
        walked.push_back(std::to_string(session.currentVolume() + 1) + "/" + session.currentPage());
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"1/0030.rtf", "1/0110.rtf", "1/0290.rtf", "2/0010.rtf", "2/0020.rtf",
                                                "2/0030.rtf", "2/0110.rtf", "2/0290.rtf", "3/0010.rtf"}));
    // Going back from 3/0010 gives the last page of the volume before it, not its first.
    session.pageBack();
    EXPECT_EQ(session.currentVolume(), 1u);
    EXPECT_EQ(session.currentPage(), "0290.rtf");
    // The very last page stays the last.
    session.openLetter(29);
    // There is no wrapping round to volume 1: both page and volume stay as they were.
    session.pageForward();
    EXPECT_EQ(session.currentPage(), "0290.rtf");
    EXPECT_EQ(session.currentVolume(), 2u);
}

TEST_F(VolumeSetTest, ABrokenVolumeIsReportedAndTheOthersLoad) {
    // Must come before load, which is when the missing file is noticed.
    std::filesystem::remove(folder.path() + "2/text/cross.cd");
    std::vector<std::string> errors;
    // With an error callback given, a volume that fails is handed to it and the loading goes on.
    session.load(folder.appDir(), {}, [&](const Error& e) { errors.push_back(e.what()); });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "File not found (" + folder.path() + "2/text/cross.cd)");
    // ЯД keeps the label 3/0290 although volume 2 is gone: the remaining volumes are not
    // renumbered.
    EXPECT_EQ(labels(session.findCrosswordWords(cp("+Д"))), (std::vector<std::string>{"АД 1/0010", "ЯД 3/0290"}));
}

TEST(LibraryTest, AFolderWithoutADictionarySaysSoNamingIt) {
    test::DictionaryFolder empty;
    empty.write("readme.txt", "nothing here");
    Session session{listByName, byName};
    // Caught by hand rather than with a throw macro, because the message is checked as well as the
    // type.
    try {
        session.load(empty.appDir());
        FAIL() << "an empty folder loaded";
    } catch (const NoDictionaryError& e) {
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // the message begins with this text.
        EXPECT_EQ(std::string(e.what()).rfind(empty.appDir() + " holds no dictionary", 0), 0u) << e.what();
    }
}

// A Ё in the pattern: compared exactly where the crossword index holds Ё,
// read as Е where it never does.
TEST(CrosswordYoTest, APatternsYoIsReadAsYeOnlyWhereTheIndexHoldsNoYo) {
    // The second string of an entry is the crossword form. In the first two cases only the display
    // text has Ё, so "ёж" is read as "еж" and finds ЕЖ. In the third the crossword index holds Ё,
    // so "ёж" finds ЁЖ alone and not ЕЖ.
    struct Case {
        std::vector<test::IndexEntry> entries;
        const char* pattern;
        std::size_t hits;
    };
    // clang-format off
    const Case cases[] = {
        {{{"ЁЖ", "ЕЖ", "0061"}},                           "ёж", 1},
        {{{"ЁЖ", "ЕЖ", "0061"}},                           "еж", 1},
        {{{"ЁЖ", "ЁЖ", "0061"}, {"ЕЖ", "ЕЖ", "0060"}},     "ёж", 1},
        {{{"ЁЖ", "ЁЖ", "0061"}, {"ЕЖ", "ЕЖ", "0060"}},     "+ж", 2},
    };
    // clang-format on
    for (const Case& c : cases) {
        // A new folder and session for each case, since the answer depends on what the whole index
        // holds.
        test::DictionaryFolder folder;
        folder.writeIndex(c.entries);
        folder.makeFolder("data");
        Session session{listByName, byName};
        session.load(folder.appDir());
        EXPECT_EQ(session.findCrosswordWords(cp(c.pattern)).hits.size(), c.hits) << c.pattern;
    }
}

}  // namespace
