// The pages shown, back and forward: the order of the places, what a new
// page does to the pages ahead, and the view of each page kept and returned.
#include "session/history.h"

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
const auto& page = captionPage;

class SessionHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.writeIndex({{"АБАЖУР", "АБАЖУР", "0010"}, {"БАРАН", "БАРАН", "0020"}});
        for (const char* name : {"0010", "0020", "0030", "0290"})
            folder.writePage(std::string(name) + ".rtf", page(name));
        session.load(folder.appDir());
        // The window's view, as the session asks for it when a page is left.
        session.setViewOfPage([this] { return view; });
    }

    // Back (-1) or forward (+1): the page it shows and the view it returns.
    std::string step(int direction, PageView* returned = nullptr) {
        const std::optional<Session::ReturnedPage> page = direction < 0 ? session.back() : session.forward();
        if (!page)
            return "none";
        if (returned)
            *returned = page->view;
        return session.currentPage();
    }

    test::DictionaryFolder folder;
    Session session{listByName, byName};
    PageView view;
};

TEST_F(SessionHistoryTest, EveryWayOfShowingAPageIsAStep) {
    EXPECT_EQ(step(-1), "none");  // nothing shown yet
    session.openPage("0010.rtf");
    session.openLetter(29);  // Я
    session.pageBack();
    SearchResult found = session.findHeadwords(cp("БАРАН"));
    session.openHit(found.hits.at(0), found);
    session.openWord("0010", cp("АБАЖУР"));
    EXPECT_EQ(session.history().size(), 5u);

    const char* backwards[] = {"0020.rtf", "0030.rtf", "0290.rtf", "0010.rtf", "none"};
    for (const char* expected : backwards)
        EXPECT_EQ(step(-1), expected);
    const char* forwards[] = {"0290.rtf", "0030.rtf", "0020.rtf", "0010.rtf", "none"};
    for (const char* expected : forwards)
        EXPECT_EQ(step(1), expected);
}

TEST_F(SessionHistoryTest, ANewPageDropsThePagesAheadAndTheSamePageIsNoStep) {
    session.openPage("0010.rtf");
    session.pageForward();  // 0020
    session.pageForward();  // 0030
    EXPECT_EQ(step(-1), "0020.rtf");
    EXPECT_EQ(step(-1), "0010.rtf");
    session.openLetter(29);  // 0290 replaces 0020 and 0030 ahead
    EXPECT_EQ(step(1), "none");
    session.openLetter(29);  // the same page again
    EXPECT_EQ(session.history().size(), 2u);
    EXPECT_EQ(step(-1), "0010.rtf");
    EXPECT_EQ(step(-1), "none");
    // Paging on from a page returned to goes from that page.
    session.pageForward();
    EXPECT_EQ(session.currentPage(), "0020.rtf");
    EXPECT_EQ(step(1), "none");
}

TEST_F(SessionHistoryTest, EachPageComesBackWithTheViewItWasLeftWith) {
    session.openPage("0010.rtf");
    view = {3, 2, 40};
    session.pageForward();  // leaves 0010 at {3, 2, 40}
    view = {1, 0, 7};
    session.pageForward();  // leaves 0020 at {1, 0, 7}
    view = {5, 5, 0};

    PageView returned;
    EXPECT_EQ(step(-1, &returned), "0020.rtf");
    EXPECT_EQ(returned, (PageView{1, 0, 7}));
    view = {2, 1, 9};  // the reader moves in 0020 before going back again
    EXPECT_EQ(step(-1, &returned), "0010.rtf");
    EXPECT_EQ(returned, (PageView{3, 2, 40}));
    view = {0, 0, 0};
    EXPECT_EQ(step(1, &returned), "0020.rtf");
    EXPECT_EQ(returned, (PageView{2, 1, 9}));
    EXPECT_EQ(step(1, &returned), "0030.rtf");
    EXPECT_EQ(returned, (PageView{5, 5, 0}));
}

TEST_F(SessionHistoryTest, AFailedReadIsNoPlaceAndKeepsNoView) {
    session.openPage("0010.rtf");
    view = {4, 1, 12};
    session.pageForward();  // 0020
    view = {9, 9, 9};
    EXPECT_THROW(session.openPage("0099.rtf"), Error);
    view = {0, 0, 0};  // the emptied viewer's, not 0020's
    PageView returned;
    EXPECT_EQ(step(-1, &returned), "0010.rtf");
    EXPECT_EQ(returned, (PageView{4, 1, 12}));
    EXPECT_EQ(step(1, &returned), "0020.rtf");
    EXPECT_EQ(returned, (PageView{9, 9, 9}));  // kept when 0099 was asked for

    // A new folder starts a new history.
    session.load(folder.appDir());
    EXPECT_EQ(session.history().size(), 0u);
    EXPECT_EQ(step(-1), "none");
}

TEST(History, KeepsTheNewestPlaces) {
    History history;
    for (std::size_t i = 0; i < History::kMaxPlaces + 5; ++i)
        history.visit(0, std::to_string(i));
    EXPECT_EQ(history.size(), History::kMaxPlaces);
    while (history.canGoBack())
        history.step(-1);
    EXPECT_EQ(history.current()->page, "5");
}

}  // namespace
