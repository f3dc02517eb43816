// Cutting a page's plain text into its entries' articles.

#include <gtest/gtest.h>

#include "fulltext/articlesplitter.h"
#include "tests/common/cp1251text.h"

namespace slovar::fulltext {
namespace {

using test::u16;

// Headings without an article are left out of articles, so that list can be shorter than headings;
// its order is the order of the returned spans.
struct Case {
    const char* name;
    const char* page;
    std::vector<const char*> headings;                          // entries 0, 1, ... in index order
    std::vector<std::pair<const char*, const char*>> articles;  // entry's heading, its article
};

// Headings are looked for in index order, each behind the one before. With ВГ listed before АБ, ВГ
// is found first, АБ does not occur after it, and ВГ runs to the end of the page. A missing
// heading does not end its predecessor's article: with ЯЯ absent, АБ runs up to ВГ.
TEST(ArticleSplitter, EachArticleRunsFromItsHeadingToTheNextOne) {
    // clang-format off
    const Case cases[] = {
        {"articles in order, the page's title left out",
         "Б\r\nБАК — сосуд.\r\nБАКЕН — знак.", {"БАК", "БАКЕН"},
         {{"БАК", "БАК — сосуд.\r\n"}, {"БАКЕН", "БАКЕН — знак."}}},
        {"a heading inside a longer word is passed over for the whole word",
         "ДОМА — строения. ДОМ — здание.", {"ДОМ"},
         {{"ДОМ", "ДОМ — здание."}}},
        {"no whole word: the first occurrence",
         "ДОМИК — маленький дом.", {"ДОМ"},
         {{"ДОМ", "ДОМИК — маленький дом."}}},
        {"stress marks after a heading belong to it",
         "ЗА\u0301ЛА — помещение. ЗА\u0301 — предлог.", {"ЗА"},
         {{"ЗА", "ЗА\u0301 — предлог."}}},
        {"homonyms: the second one behind the first",
         "КОСА — причёска. КОСА — орудие.", {"КОСА", "КОСА"},
         {{"КОСА", "КОСА — причёска. "}, {"КОСА", "КОСА — орудие."}}},
        {"a heading that does not occur has no article",
         "АБ — один. ВГ — два.", {"АБ", "ЯЯ", "ВГ"},
         {{"АБ", "АБ — один. "}, {"ВГ", "ВГ — два."}}},
        {"a heading found only before the previous one has no article",
         "АБ — один. ВГ — два.", {"ВГ", "АБ"},
         {{"ВГ", "ВГ — два."}}},
        {"an empty page", "", {"АБ"}, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        std::vector<ArticleHeading> headings;
        // The entry number equals the heading's position, which lets a span's entry index back
        // into headings below.
        for (std::uint32_t k = 0; k < c.headings.size(); ++k)
            headings.push_back({k, u16(c.headings[k])});
        const std::u16string page = u16(c.page);
        const std::vector<ArticleSpan> spans = splitArticles(page, headings);
        // Must stop the test on a mismatch, since the loop below uses one index for both lists.
        ASSERT_EQ(spans.size(), c.articles.size()) << c.name;
        for (std::size_t i = 0; i < spans.size(); ++i) {
            EXPECT_EQ(test::utf8(headings[spans[i].entry].heading), c.articles[i].first) << c.name;
            // Offsets count UTF-16 units and end is exclusive. In "ДОМА — строения. ДОМ — здание."
            // the whole word ДОМ starts at 17 and the page ends at 30, so the span is 17 to 30 and
            // the cut is 13 units long.
            EXPECT_EQ(test::utf8(std::u16string_view(page).substr(spans[i].start, spans[i].end - spans[i].start)),
                      c.articles[i].second)
                << c.name;
        }
    }
}

}  // namespace
}  // namespace slovar::fulltext
