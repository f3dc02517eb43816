// Where reading starts: the first page an entry begins on, in paging order,
// whatever order the index names its pages in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "index/firstarticlepage.h"

using namespace slovar;

TEST(FirstArticlePage, IsTheFirstPageInPagingOrderThatAnEntryBeginsOn) {
    struct Case {
        std::vector<std::string> pages;  // page.cd's lines
        std::string first;
    };
    const Case cases[] = {
        {{"0300", "0300", "030001", "0310"}, "0300.rtf"},  // a French dictionary, behind the stubs
        {{"0110", "0010", "0061"}, "0010.rtf"},            // named out of order
        {{"006001", "0061"}, "006001.rtf"},                // a six-digit name before the next number
        {{"", "0290"}, "0290.rtf"},                        // an entry without a page
        {{""}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) {
        WordIndex index;
        for (const std::string& page : c.pages) {
            index.append(Column::DisplayText, "X");
            index.append(Column::PageNumber, page);
        }
        EXPECT_EQ(firstArticlePage(index), c.first) << testing::PrintToString(c.pages);
    }
}
