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

// The marked words that lie within the article.
std::vector<Range> markedRanges(std::u16string_view article, const std::vector<SnippetWord>& words) {
    std::vector<Range> matches;
    for (const SnippetWord& word : words)
        if (word.marked && word.end <= article.size())
            matches.push_back({word.start, word.end});
    return matches;
}

// Where the snippet's window starts: a little before the match after which
// most matches follow within length characters (each window holds at least
// its own match, however long); at the beginning when there is no match or
// the whole article fits. Never more than kLeadingContext characters before
// that match, even near the article's end, so that a list's row that shows
// only the snippet's first part shows the match.
std::size_t windowStart(std::u16string_view article, const std::vector<Range>& matches, std::size_t length) {
    if (matches.empty() || article.size() <= length)
        return 0;
    std::size_t best = 0, bestCount = 0;
    for (std::size_t i = 0, j = 0; i < matches.size(); ++i) {
        j = std::max(j, i + 1);
        while (j < matches.size() && matches[j].end <= matches[i].start + length)
            ++j;
        if (j - i > bestCount)
            best = i, bestCount = j - i;
    }
    const Range& first = matches[best];
    const std::size_t last = matches[best + bestCount - 1].end;
    const std::size_t spare = length > last - first.start ? length - (last - first.start) : 0;
    return first.start - std::min({first.start, kLeadingContext, spare / 2});
}

// The window cut between words: from the first word that begins at or
// after from (a match does) to before the first word that does not fit; a
// word longer than the window is shown whole.
Range cutBetweenWords(std::u16string_view article, const std::vector<SnippetWord>& words, std::size_t from,
                      std::size_t length) {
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
        if (end <= start)        // one word longer than the window
            end = after != words.end() ? after->end : article.size();
    }
    return {start, end};
}

// Appends text's characters from..to (not cutting a surrogate pair), runs
// of spaces and line breaks made one space.
void appendCharacters(std::u16string_view text, std::size_t from, std::size_t to, bool& spacePending,
                      std::string& out) {
    for (std::size_t i = from; i < to; ++i) {
        const char16_t c = text[i];
        if (isSpace(c)) {
            spacePending = true;
            continue;
        }
        if (spacePending && !out.empty() && out.back() != ' ')
            out.push_back(' ');
        spacePending = false;
        const std::size_t units = c >= 0xD800 && c <= 0xDBFF && i + 1 < to ? 2 : 1;
        out += utf::toUtf8(text.substr(i, units));
        i += units - 1;
    }
}

// The snippet of the window, its matches marked, "…" where the article
// goes on before or after it.
Snippet writeSnippet(std::u16string_view article, const std::vector<Range>& matches, Range window) {
    Snippet snippet;
    if (window.start > 0)
        snippet.text.append(kEllipsis).push_back(' ');
    bool spacePending = false;
    std::size_t at = window.start;
    for (const Range& match : matches) {
        if (match.start < window.start || match.end > window.end)
            continue;
        appendCharacters(article, at, match.start, spacePending, snippet.text);
        if (spacePending && !snippet.text.empty() && snippet.text.back() != ' ')
            snippet.text.push_back(' ');
        spacePending = false;
        const std::size_t markStart = snippet.text.size();
        snippet.text += utf::toUtf8(article.substr(match.start, match.end - match.start));
        snippet.marks.push_back({markStart, snippet.text.size() - markStart});
        at = match.end;
    }
    appendCharacters(article, at, window.end, spacePending, snippet.text);
    if (window.end < article.size()) {
        if (snippet.text.empty() || snippet.text.back() != ' ')
            snippet.text.push_back(' ');
        snippet.text.append(kEllipsis);
    }
    return snippet;
}

}  // namespace

Snippet makeSnippet(std::u16string_view article, const std::vector<SnippetWord>& words, std::size_t length) {
    const std::vector<Range> matches = markedRanges(article, words);
    const Range window = cutBetweenWords(article, words, windowStart(article, matches, length), length);
    return writeSnippet(article, matches, window);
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
