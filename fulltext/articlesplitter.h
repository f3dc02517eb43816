#pragma once
// Where each entry's article stands in its page's plain text: from its
// heading to the next entry's heading, or to the end of the page.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace slovar::fulltext {

struct ArticleHeading {
    std::uint32_t entry = 0;
    std::u16string heading;  // the entry's display text
};

struct ArticleSpan {
    std::uint32_t entry = 0;
    std::size_t start = 0;  // UTF-16 units of the page's plain text
    std::size_t end = 0;
    bool operator==(const ArticleSpan&) const = default;
};

// The articles of one page, given its entries in index order. Each heading
// is looked for at or after the previous heading found: as a whole word (no
// letter or digit right before it, none right after it and its stress
// marks), and only when there is none as any occurrence; an entry whose
// heading does not occur has no article. A heading found where the previous
// one stands (a homonym, or a variant sharing the article) is looked for
// again behind it, and shares its article when it does not occur there.
// Each heading may take a look through the rest of the page: cancel, when
// given, is looked at before each, and once it is set the articles found so
// far are returned.
std::vector<ArticleSpan> splitArticles(std::u16string_view pageText, const std::vector<ArticleHeading>& headings,
                                       const std::atomic<bool>* cancel = nullptr);

}  // namespace slovar::fulltext
