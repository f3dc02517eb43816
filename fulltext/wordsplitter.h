#pragma once
// The words of a text as the full-text index holds them, for the indexer, the
// query and the snippet alike, so the three always agree on what a word is.
//
// A word is a run of letters and digits (unicodeletters.h); a combining mark
// (a stress mark) inside or right after it belongs to it but is dropped from
// its form. Everything else separates words: spaces, punctuation, hyphens
// ("кто-нибудь" is two words), apostrophes. A word's form is folded: small
// letters, and ё as е, so "Ёлка", "ЕЛКА" and "елка" are one word.

#include <cstddef>
#include <string>
#include <string_view>

namespace slovar::fulltext {

// Longer words are not indexed (nor found): no word of a language is that
// long, and Xapian's terms have a length limit of their own.
inline constexpr std::size_t kMaxWordLength = 64;

// One word of a text: where it stands (UTF-16 units of the text, marks that
// follow it included) and its folded form (UTF-8).
struct Word {
    std::size_t start = 0;
    std::size_t length = 0;
    std::string_view folded;  // valid only during the call that receives it
};

// The folded form of one UTF-16 unit: its small letter, ё for е; 0 for a
// unit that is not part of a word, 1 for a mark (kept in the word, dropped
// from its form).
inline char16_t foldedUnit(char16_t c);

// Calls onWord(const Word&) for each word of text, in order. Words longer
// than kMaxWordLength characters are passed over.
template <class OnWord>
void forEachWord(std::u16string_view text, OnWord&& onWord);

// The folded form of a single UTF-16 word as UTF-8 (an empty result when it
// holds nothing that is part of a word).
std::string foldedWord(std::u16string_view word);

// --- implementation ---

namespace detail {
// foldedUnit of every UTF-16 unit, indexed by the unit.
const char16_t* foldTable();

inline void appendUnit(std::string& out, char16_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}
}  // namespace detail

inline char16_t foldedUnit(char16_t c) { return detail::foldTable()[c]; }

template <class OnWord>
void forEachWord(std::u16string_view text, OnWord&& onWord) {
    const char16_t* fold = detail::foldTable();
    std::string form;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        // A word starts at a letter or digit; a mark alone starts none.
        while (i < n && fold[text[i]] <= 1)
            ++i;
        if (i == n)
            break;
        const std::size_t start = i;
        std::size_t letters = 0;
        form.clear();
        for (; i < n; ++i) {
            const char16_t f = fold[text[i]];
            if (f == 0)
                break;
            if (f == 1)
                continue;
            if (++letters <= kMaxWordLength)
                detail::appendUnit(form, f);
        }
        if (letters <= kMaxWordLength)
            onWord(Word{start, i - start, form});
    }
}

}  // namespace slovar::fulltext
