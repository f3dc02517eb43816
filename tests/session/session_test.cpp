#include "session/session.h"
#include "tests/session/sessionfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/common/cp1251text.h"
#include "tests/common/dictionaryfolder.h"
#include "base/errors.h"
#include "index/layout/letterpages.h"
#include "pages/pageload.h"

using namespace slovar;
using slovar::test::cp;
using slovar::test::u16;

namespace {

using test::byName;
using test::listByName;

using test::captionPage;
const auto& page = captionPage;

// A small dictionary: two entries, the pages of А, Б, Ё and Я and one page
// that no button opens.
class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.writeIndex({{"АБАЖУР", "АБАЖУР", "0010"}, {"БАРАН", "БАРАН", "0020"}});
        folder.writePage("0010.rtf", page("абажур АБАЖУР"));
        folder.writePage("0020.rtf", page("БАРАБАН, БАРАН баран"));
        folder.writePage("0030.rtf", page("ВАЗА"));
        folder.writePage("0061.rtf", page("ЁЖ"));
        folder.writePage("0290.rtf", page("ЯБЛОКО"));
    }

    // The plain text of the page a document shows.
    static std::string text(const RichDocument& document) { return test::utf8(document.plainText()); }

    std::string dataDir() const { return folder.dataPath(""); }

    test::DictionaryFolder folder;
    Session session{listByName, byName};
};

TEST_F(SessionTest, LoadTakesTheListingThenTheIndex) {
    int steps = 0;
    session.load(folder.appDir(), [&](int, int) { ++steps; });
    EXPECT_EQ(session.folder(), folder.appDir());
    ASSERT_EQ(session.library().size(), 1u);
    const Volume& volume = session.library()[0];
    EXPECT_EQ(volume.pages, (std::vector<std::string>{"0010.rtf", "0020.rtf", "0030.rtf", "0061.rtf", "0290.rtf"}));
    EXPECT_EQ(volume.index.text(1, Column::DisplayText), cp("БАРАН"));
    EXPECT_EQ(volume.index.text(1, Column::PageNumber), "0020");
    EXPECT_EQ(steps, 3);  // one as each file closes
    EXPECT_TRUE(session.currentPage().empty());
}

TEST_F(SessionTest, LoadStopsWhereAnErrorArises) {
    // No data folder: folder is set, the index is not read.
    test::DictionaryFolder noData;
    noData.write(test::kTextCd, test::indexFile({"АБАЖУР"}));
    try {
        session.load(noData.appDir());
        FAIL() << "a missing data folder loaded";
    } catch (const IoError& e) {
        EXPECT_EQ(e.code(), 3);
    }
    EXPECT_EQ(session.folder(), noData.appDir());
    EXPECT_EQ(session.library()[0].index.entryCount(), 0u);

    // No text.cd: the listing is taken, the index stays empty.
    folder.remove(test::kTextCd);
    Session again{listByName, byName};
    try {
        again.load(folder.appDir());
        FAIL() << "a missing text.cd loaded";
    } catch (const IoError& e) {
        EXPECT_STREQ(e.what(), "File not found");
    }
    EXPECT_EQ(again.library()[0].pages.size(), 5u);
    EXPECT_EQ(again.library()[0].index.entryCount(), 0u);
}

TEST_F(SessionTest, LettersOpenTheirFirstPages) {
    session.load(folder.appDir());
    struct Case {
        int button;
        std::string file;
        std::string text;
    };
    const Case table[] = {
        {0, "0010.rtf", "абажур АБАЖУР"},
        {6, "0061.rtf", "ЁЖ"},  // Ё, after Е
        {29, "0290.rtf", "ЯБЛОКО"},
    };
    for (const Case& c : table) {
        int cleared = 0;
        const std::optional<RichDocument> document = session.openLetter(c.button, [&] { ++cleared; });
        ASSERT_TRUE(document.has_value()) << c.button;
        EXPECT_EQ(text(*document), c.text);
        EXPECT_EQ(session.currentPage(), c.file);
        EXPECT_EQ(cleared, 1);
    }

    // No such button: nothing is read, cleared or changed.
    for (int button : {-1, 30}) {
        int cleared = 0;
        EXPECT_FALSE(session.openLetter(button, [&] { ++cleared; }).has_value());
        EXPECT_EQ(cleared, 0);
        EXPECT_EQ(session.currentPage(), "0290.rtf");
    }

    // A button whose page is missing: the viewer is cleared first, and the
    // failed page is the current one.
    int cleared = 0;
    try {
        session.openLetter(3, [&] { ++cleared; });  // Г
        FAIL() << "a missing page opened";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + dataDir() + "0040.rtf");
    }
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(session.currentPage(), "0040.rtf");
}

TEST_F(SessionTest, PagingThroughTheListing) {
    session.load(folder.appDir());
    struct Step {
        std::string current;
        std::string forward;
        std::string back;
    };
    const Step table[] = {
        {"0010.rtf", "0020.rtf", "0010.rtf"},                                        // back from the first reloads it
        {"0030.rtf", "0061.rtf", "0020.rtf"}, {"0290.rtf", "0290.rtf", "0061.rtf"},  // forward from the last reloads it
        {"0025.rtf", "0030.rtf", "0020.rtf"},                                        // not listed: from where it sorts
        {"", "0010.rtf", "0010.rtf"},                                                // before any page is shown
    };
    // The page on show: shown, or failed to show when it is not there.
    auto show = [&](Session& s, const std::string& page) {
        try {
            if (!page.empty())
                s.openPage(page);
        } catch (const Error&) {}
    };
    for (const Step& step : table) {
        Session shown{listByName, byName};
        shown.load(folder.appDir());
        show(shown, step.current);
        shown.pageForward();
        EXPECT_EQ(shown.currentPage(), step.forward) << step.current;
        Session again{listByName, byName};
        again.load(folder.appDir());
        show(again, step.current);
        const RichDocument back = again.pageBack();
        EXPECT_EQ(again.currentPage(), step.back) << step.current;
        EXPECT_EQ(text(back), text(loadPageFile(dataDir(), step.back)));
    }
}

TEST_F(SessionTest, PagingErrors) {
    // An empty listing: the index out of bounds, nothing changed.
    test::DictionaryFolder empty;
    empty.writeIndex({{"АБАЖУР", "АБАЖУР", "0010"}});
    empty.makeFolder("data");
    session.load(empty.appDir());
    EXPECT_THROW(session.openPage("0010.rtf"), Error);
    struct Case {
        RichDocument (Session::*step)();
        const char* message;
    };
    const Case table[] = {
        {&Session::pageForward, "List index out of bounds (-1)"},
        {&Session::pageBack, "List index out of bounds (0)"},
    };
    for (const Case& c : table) {
        try {
            (session.*c.step)();
            FAIL() << "paged through an empty listing";
        } catch (const ListIndexError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(session.currentPage(), "0010.rtf");
    }

    // A listed page that has gone: it is named, and is the current page.
    empty.writePage("0010.rtf", page("АБАЖУР"));
    empty.writePage("0015.rtf", page("АБАК"));
    Session gone{listByName, byName};
    gone.load(empty.appDir());
    gone.openPage("0010.rtf");
    empty.remove("data/0015.rtf");
    try {
        gone.pageForward();
        FAIL() << "a missing page opened";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + empty.dataPath("0015.rtf"));
    }
    EXPECT_EQ(gone.currentPage(), "0015.rtf");
}

TEST_F(SessionTest, OpeningAHit) {
    session.load(folder.appDir());
    struct Case {
        std::string page;
        std::string word;
        std::optional<TextSelection> selection;
    };
    const Case table[] = {
        {"0020", "БАРАН", TextSelection{9, 5}},  // exact: not inside БАРАБАН, not баран
        {"0010", "АБАЖУР", TextSelection{7, 6}},
        {"0010", "ВАЗА", std::nullopt},  // not on this page
        {"0020", "", std::nullopt},
    };
    for (const Case& c : table) {
        int cleared = 0;
        const Session::OpenedHit hit = session.openWord(c.page, cp(c.word), [&] { ++cleared; });
        EXPECT_EQ(session.currentPage(), c.page + ".rtf");
        EXPECT_EQ(session.heldWord(), cp(c.word));
        EXPECT_EQ(hit.selection, c.selection) << c.word;
        EXPECT_EQ(text(hit.document), text(loadPageFile(dataDir(), c.page + ".rtf")));
        EXPECT_EQ(cleared, 1);
    }

    // The held word is cut to 255 bytes.
    const std::string longWord(300, static_cast<char>(0xC0));
    session.openWord("0030", longWord);
    EXPECT_EQ(session.heldWord(), longWord.substr(0, 255));

    // A page that cannot be read: the held word stays as it was.
    session.openWord("0030", cp("ВАЗА"));
    EXPECT_THROW(session.openWord("0099", cp("БАРАН")), Error);
    EXPECT_EQ(session.currentPage(), "0099.rtf");
    EXPECT_EQ(session.heldWord(), cp("ВАЗА"));
}

// Typed text is searched as the index holds headwords of other Latin-script
// languages: a letter with a diacritic as its base letter, combining marks
// dropped; a character that is neither finds nothing.
TEST(SessionSearchText, LatinLettersAreFoldedAsTheIndexHoldsThem) {
    test::DictionaryFolder folder;
    folder.writeIndex({{"ETE", "ETE", "0050"}, {"STRASSE", "STRASSE", "0180"}, {"ЁЖ", "ЕЖ", "0061"}});
    folder.makeFolder("data");
    Session session{listByName, byName};
    session.load(folder.appDir());
    const struct {
        const char* typed;  // UTF-8, as the search box or the command line gives it
        std::vector<std::string> hits;
    } cases[] = {
        {"été", {"ETE"}},        {"ETE", {"ETE"}}, {"e\u0301te\u0301", {"ETE"}},
        {"straße", {"STRASSE"}}, {"ёж", {"ЁЖ"}},   {"中", {}},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> text = Session::searchText(c.typed);
        std::vector<std::string> hits;
        if (text) {
            const SearchResult result = session.findHeadwords(*text);
            for (const Hit& hit : result.hits)
                hits.push_back(test::utf8(session.displayText(hit, result)));
        }
        EXPECT_EQ(hits, c.hits) << c.typed;
    }
    EXPECT_EQ(Session::searchText("中"), std::nullopt);
}

TEST(SessionFind, FindNextFromTheSelection) {
    const std::u16string text = u16("Кот и кот, котёл. КОТ");
    struct Case {
        std::string what;
        int start;
        bool wholeWord;
        bool matchCase;
        std::optional<TextSelection> found;
    };
    const Case table[] = {
        {"кот", 0, false, false, TextSelection{0, 3}},
        {"кот", 1, false, false, TextSelection{6, 3}},
        {"кот", 7, false, false, TextSelection{11, 3}},
        {"кот", 7, true, false, TextSelection{18, 3}},  // not inside котёл
        {"кот", 7, true, true, std::nullopt},
        {"кот", 19, false, false, std::nullopt},
        {"кот", 100, false, false, std::nullopt},
        {"", 0, false, false, std::nullopt},
    };
    for (const Case& c : table) {
        EXPECT_EQ(Session::findNext(text, u16(c.what), c.start, c.wholeWord, c.matchCase), c.found)
            << c.what << " from " << c.start;
    }
    EXPECT_EQ(test::utf8(Session::notFoundMessage(u16("котёл"))), "Слово \"котёл\"не найдено\r");
}

TEST(LetterPages, ButtonsInAlphabetOrder) {
    std::string capitals;
    for (const LetterPage& letter : kLetterPages)
        capitals.push_back(static_cast<char>(letter.capital));
    EXPECT_EQ(capitals, cp("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЭЮЯ"));
    EXPECT_EQ(letterPageFile(0), "0010.rtf");
    EXPECT_EQ(letterPageFile(5), "0060.rtf");
    EXPECT_EQ(letterPageFile(6), "0061.rtf");
    EXPECT_EQ(letterPageFile(7), "0070.rtf");
    EXPECT_EQ(letterPageFile(29), "0290.rtf");
    EXPECT_EQ(letterPageFile(30), "");
}

}  // namespace
