#include <gtest/gtest.h>

#include "base/errors.h"
#include "pages/paging.h"

using namespace slovar;

namespace {

// The listing's order as the viewer's collation gives it for these names:
// ignoring case, and by the bytes where only case differs.
int order(const std::string& a, const std::string& b) {
    const auto lower = [](std::string s) {
        for (char& c : s)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return s;
    };
    if (const int c = lower(a).compare(lower(b)); c != 0)
        return c < 0 ? -1 : 1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

const std::string& pageForward(const std::vector<std::string>& listing, const std::string& current) {
    return slovar::pageForward(listing, current, order);
}
const std::string& pageBack(const std::vector<std::string>& listing, const std::string& current) {
    return slovar::pageBack(listing, current, order);
}

const std::vector<std::string> kListing = {"0010.rtf", "0020.rtf", "0030.rtf"};

struct Step {
    std::string current;
    std::string forward;
    std::string back;
};

TEST(Paging, StepsAndClamps) {
    const Step table[] = {
        {"0010.rtf", "0020.rtf", "0010.rtf"},  // back from the first reloads it
        {"0020.rtf", "0030.rtf", "0010.rtf"},
        {"0030.rtf", "0030.rtf", "0020.rtf"},  // forward from the last reloads it
        // Not listed: start where the name would sort.
        {"0015.rtf", "0020.rtf", "0010.rtf"},
        {"0000.rtf", "0010.rtf", "0010.rtf"},
        {"0099.rtf", "0030.rtf", "0030.rtf"},
        {"", "0010.rtf", "0010.rtf"},
    };
    for (const Step& s : table) {
        EXPECT_EQ(pageForward(kListing, s.current), s.forward) << "from " << s.current;
        EXPECT_EQ(pageBack(kListing, s.current), s.back) << "from " << s.current;
    }
}

TEST(Paging, ExactScanTakesTheLastEqualNameWithCase) {
    const std::vector<std::string> listing = {"x", "y", "x", "z"};
    EXPECT_EQ(pageForward(listing, "x"), "z");
    EXPECT_EQ(pageBack(listing, "x"), "y");
    // A name differing only in case is not found by the scan; it sorts beside
    // the listed one (after "0010.RTF", whose bytes come first).
    const std::vector<std::string> upper = {"0010.RTF", "0020.rtf"};
    EXPECT_EQ(pageForward(upper, "0010.rtf"), "0020.rtf");
    EXPECT_EQ(pageBack(upper, "0010.rtf"), "0010.RTF");
}

TEST(Paging, SingleFileReloadsItself) {
    const std::vector<std::string> one = {"0010.rtf"};
    for (const char* current : {"0010.rtf", "0005.rtf", "0099.rtf"}) {
        EXPECT_EQ(pageForward(one, current), "0010.rtf");
        EXPECT_EQ(pageBack(one, current), "0010.rtf");
    }
}

TEST(Paging, EmptyListingAsksForAPositionOutOfBounds) {
    const std::vector<std::string> none;
    // Forward clamps to n - 1 = -1, back to 0.
    EXPECT_THROW(
        try { pageForward(none, "0010.rtf"); } catch (const ListIndexError& e) {
            EXPECT_STREQ(e.what(), "List index out of bounds (-1)");
            throw;
        },
        ListIndexError);
    EXPECT_THROW(
        try { pageBack(none, "0010.rtf"); } catch (const ListIndexError& e) {
            EXPECT_STREQ(e.what(), "List index out of bounds (0)");
            throw;
        },
        ListIndexError);
}

}  // namespace
