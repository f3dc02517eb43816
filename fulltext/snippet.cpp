#include "fulltext/snippet.h"

#include <algorithm>

#include "base/utf.h"

namespace slovar::fulltext {
namespace {

// Characters of context shown before the first matched word, at most.
constexpr std::size_t kLeadingContext = 25;
constexpr std::string_view kEllipsis = "…";

bool isSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0x2028 || c == 0xA0; }

struct Range {
    std::size_t start;
    std::size_t end;
};

}  // namespace

Snippet makeSnippet(std::u16string_view article, const std::vector<SnippetWord>& words, std::size_t length) {
    std::vector<Range> matches;
    for (const SnippetWord& word : words)
        if (word.marked && word.end <= article.size())
            matches.push_back({word.start, word.end});

    // The window: from the match after which most matches follow within
    // length characters, with some context before it; or the beginning.
    std::size_t from = 0;
    if (!matches.empty()) {
        std::size_t best = 0, bestCount = 0;
        for (std::size_t i = 0, j = 0; i < matches.size(); ++i) {
            j = std::max(j, i);
            while (j < matches.size() && matches[j].end <= matches[i].start + length)
                ++j;
            if (j - i > bestCount)
                best = i, bestCount = j - i;
        }
        const Range& first = matches[best];
        const std::size_t last = matches[best + bestCount - 1].end;
        const std::size_t spare = length > last - first.start ? length - (last - first.start) : 0;
        from = first.start - std::min({first.start, kLeadingContext, spare / 2});
        // Near the article's end, the window takes more before the match.
        if (article.size() < from + length)
            from = article.size() > length ? std::min(from, article.size() - length) : 0;
    }
    // Cut between words: start at the first word that begins at or after
    // from (a match does), end before the first word that does not fit.
    std::size_t start = 0;
    if (from > 0) {
        const auto firstWord = std::lower_bound(words.begin(), words.end(), from,
                                                [](const SnippetWord& w, std::size_t at) { return w.start < at; });
        start = firstWord != words.end() ? firstWord->start : from;
    }
    std::size_t end = std::min(article.size(), start + length);
    if (end < article.size()) {
        auto after = std::lower_bound(words.begin(), words.end(), end,
                                      [](const SnippetWord& w, std::size_t at) { return w.end <= at; });
        if (after != words.end() && after->start < end)
            end = after->start;  // that word does not fit: stop before it
        if (end <= start)        // one word longer than the window: shown whole
            end = after != words.end() ? after->end : article.size();
    }

    Snippet snippet;
    const bool cutBefore = start > 0;
    if (cutBefore)
        snippet.text.append(kEllipsis).push_back(' ');
    auto match = std::lower_bound(matches.begin(), matches.end(), start,
                                  [](const Range& m, std::size_t at) { return m.start < at; });
    bool spacePending = false;
    for (std::size_t i = start; i < end; ++i) {
        if (match != matches.end() && i == match->start && match->end <= end) {
            if (spacePending && !snippet.text.empty() && snippet.text.back() != ' ')
                snippet.text.push_back(' ');
            spacePending = false;
            const std::size_t markStart = snippet.text.size();
            snippet.text += utf::toUtf8(article.substr(match->start, match->end - match->start));
            snippet.marks.push_back({markStart, snippet.text.size() - markStart});
            i = match->end - 1;
            ++match;
            continue;
        }
        const char16_t c = article[i];
        if (isSpace(c)) {
            spacePending = true;
            continue;
        }
        if (spacePending && !snippet.text.empty() && snippet.text.back() != ' ')
            snippet.text.push_back(' ');
        spacePending = false;
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < end) {
            snippet.text += utf::toUtf8(article.substr(i, 2));
            ++i;
        } else {
            snippet.text += utf::toUtf8(article.substr(i, 1));
        }
    }
    if (end < article.size()) {
        if (snippet.text.empty() || snippet.text.back() != ' ')
            snippet.text.push_back(' ');
        snippet.text.append(kEllipsis);
    }
    return snippet;
}

std::string markedText(const Snippet& snippet, std::string_view open, std::string_view close) {
    std::string text;
    std::size_t at = 0;
    for (const TextSpan& mark : snippet.marks) {
        text.append(snippet.text, at, mark.start - at).append(open);
        text.append(snippet.text, mark.start, mark.length).append(close);
        at = mark.start + mark.length;
    }
    return text.append(snippet.text, at);
}

}  // namespace slovar::fulltext
