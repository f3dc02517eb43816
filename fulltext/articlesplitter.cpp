/*
 * Cuts a page's text into one span per entry by searching for the headings in order. A forward
 * pass fixes the starts, each search beginning at the last start found, so the starts never
 * decrease. A backward pass then sets the ends, which relies on that order.
 */
#include "fulltext/articlesplitter.h"

#include "base/unicodeletters.h"

namespace slovar::fulltext {
namespace {

constexpr std::size_t kNotFound = std::u16string_view::npos;

bool standsAlone(std::u16string_view text, std::size_t at, std::size_t length) {
    if (at > 0 && unicode::isLetterOrNumber(text[at - 1]))
        return false;
    std::size_t after = at + length;
    // Marks are skipped before the next character is judged: "да" followed by a combining acute
    // and then "м" is still the beginning of a longer word.
    while (after < text.size() && unicode::isMark(text[after]))
        ++after;
    return after >= text.size() || !unicode::isLetterOrNumber(text[after]);
}

// The heading at or after from: a whole word if there is one, else any occurrence.
std::size_t findHeading(std::u16string_view text, std::u16string_view heading, std::size_t from) {
    // The first occurrence is kept as the answer for when no later one stands alone.
    const std::size_t first = text.find(heading, from);
    for (std::size_t at = first; at != kNotFound; at = text.find(heading, at + 1)) {
        if (standsAlone(text, at, heading.size()))
            return at;
    }
    return first;
}

}  // namespace

std::vector<ArticleSpan> splitArticles(std::u16string_view pageText, const std::vector<ArticleHeading>& headings,
                                       const std::atomic<bool>* cancel) {
    std::vector<ArticleSpan> spans;
    std::size_t previous = 0;
    bool anyFound = false;
    for (const ArticleHeading& h : headings) {
        if (cancel != nullptr && cancel->load(std::memory_order_relaxed))
            break;
        if (h.heading.empty())
            continue;
        std::size_t at = findHeading(pageText, h.heading, previous);
        // anyFound tells a heading already found at 0 from the initial previous of 0; without it
        // the page's first heading would be searched for again behind itself.
        if (at != kNotFound && anyFound && at == previous) {
            const std::size_t behind = findHeading(pageText, h.heading, previous + 1);
            if (behind != kNotFound)
                at = behind;
        }
        // previous stays where it was, so a missing heading does not move the search for the next
        // one.
        if (at == kNotFound)
            continue;
        spans.push_back({h.entry, at, pageText.size()});
        previous = at;
        anyFound = true;
    }
    // Each article ends where the next one, at another place, begins.
    std::size_t nextStart = pageText.size();
    // Starts 0, 40, 40, 90 on a page of 120 units get the ends 40, 90, 90, 120: nextStart moves
    // only when the start changes, so entries sharing a place share the whole article.
    for (std::size_t i = spans.size(); i-- > 0;) {
        spans[i].end = nextStart;
        if (i > 0 && spans[i - 1].start != spans[i].start)
            nextStart = spans[i].start;
    }
    return spans;
}

}  // namespace slovar::fulltext
