#pragma once
// The short piece of an article a hit shows: about kSnippetLength
// characters around the place where most of the query's words stand
// together, cut between words, line breaks and runs of spaces made one
// space, "…" where the article goes on, and the matched words marked.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace slovar::fulltext {

inline constexpr std::size_t kSnippetLength = 100;

// A piece of a UTF-8 text: its start and length in bytes.
struct TextSpan {
    std::size_t start = 0;
    std::size_t length = 0;
    bool operator==(const TextSpan&) const = default;
};

struct Snippet {
    std::string text;             // UTF-8
    std::vector<TextSpan> marks;  // the matched words in text, in order
};

// A word of the article (UTF-16 units, as forEachWord gives them) and
// whether the snippet marks it.
struct SnippetWord {
    std::size_t start = 0;
    std::size_t end = 0;
    bool marked = false;
};

// The snippet of an article, given its words in order. Without a marked
// word it is the article's beginning.
Snippet makeSnippet(std::u16string_view article, const std::vector<SnippetWord>& words,
                    std::size_t length = kSnippetLength);

// The snippet's text with each mark put between open and close, for a
// terminal or a plain list ("«река»").
std::string markedText(const Snippet& snippet, std::string_view open = "«", std::string_view close = "»");

}  // namespace slovar::fulltext
