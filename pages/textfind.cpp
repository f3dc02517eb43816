#include "pages/textfind.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/unicodeletters.h"

namespace slovar {
namespace {

// Whole word: a match must not touch a letter, a digit or an underscore.
inline bool isWordChar(char16_t c) {
    if (c < 0x80)
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
    return unicode::isLetterOrNumber(c) || unicode::isMark(c);
}

// Where a match of m units at i stands as a whole word, when one is asked for.
bool wholeWordAt(std::u16string_view text, long long i, long long m, bool wholeWord) {
    if (!wholeWord)
        return true;
    const long long size = static_cast<long long>(text.size());
    if (i > 0 && isWordChar(text[i - 1]))
        return false;
    if (i + m < size && isWordChar(text[i + m]))
        return false;
    return true;
}

// The first match that starts in [from, lastStart], case as it stands.
int findMatchingCase(std::u16string_view text, std::u16string_view what, long long from, long long lastStart,
                     bool wholeWord) {
    const long long m = static_cast<long long>(what.size());
    for (std::size_t i = static_cast<std::size_t>(from);; ++i) {
        i = text.find(what, i);
        if (i == std::u16string_view::npos || static_cast<long long>(i) > lastStart)
            return -1;
        if (wholeWordAt(text, static_cast<long long>(i), m, wholeWord))
            return static_cast<int>(i);
    }
}

// The same, case folded as it goes: no copy of the page is made per search.
// The text to find is short (the find dialog holds at most 255 characters).
int findIgnoringCase(std::u16string_view text, std::u16string_view what, long long from, long long lastStart,
                     bool wholeWord) {
    const long long m = static_cast<long long>(what.size());
    std::array<char16_t, 256> small{};
    std::u16string large;
    if (what.size() > small.size())
        large.resize(what.size());
    char16_t* const folded = what.size() > small.size() ? large.data() : small.data();
    // Folding is to small letters, one UTF-16 unit for one, so that a match
    // keeps the length of the text searched for.
    const auto& fold = unicode::lowerTable();
    for (std::size_t k = 0; k < what.size(); ++k)
        folded[k] = fold[what[k]];

    const char16_t head = folded[0];
    for (long long i = from; i <= lastStart; ++i) {
        if (fold[text[i]] != head)
            continue;
        long long k = 1;
        while (k < m && fold[text[i + k]] == folded[k])
            ++k;
        if (k == m && wholeWordAt(text, i, m, wholeWord))
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

int findText(std::u16string_view text, std::u16string_view what, int start, int length, bool wholeWord,
             bool matchCase) {
    // An empty text to find finds nothing.
    const long long size = static_cast<long long>(text.size());
    const long long m = static_cast<long long>(what.size());
    if (m == 0)
        return -1;
    const long long from = std::max(start, 0);
    // A negative length, like a range past the end, reaches the end of the text.
    const long long to = length < 0 ? size : std::min(size, static_cast<long long>(start) + length);
    if (to - from < m)
        return -1;
    const long long lastStart = to - m;
    return matchCase ? findMatchingCase(text, what, from, lastStart, wholeWord)
                     : findIgnoringCase(text, what, from, lastStart, wholeWord);
}

int findExact(std::u16string_view text, std::u16string_view what) {
    if (what.empty())
        return -1;
    const std::size_t i = text.find(what);
    return i == std::u16string_view::npos ? -1 : static_cast<int>(i);
}

int findOpenedWord(std::u16string_view text, std::u16string_view what) {
    const int first = findExact(text, what);
    if (first < 0)
        return -1;
    // Stress marks belong to the letter before them, so a word is whole when
    // what follows its marks is no letter.
    auto standsAlone = [&](std::size_t at) {
        if (at > 0 && isWordChar(text[at - 1]))
            return false;
        std::size_t after = at + what.size();
        while (after < text.size() && unicode::isMark(text[after]))
            ++after;
        return after >= text.size() || !isWordChar(text[after]);
    };
    for (std::size_t at = static_cast<std::size_t>(first); at != std::u16string_view::npos;
         at = text.find(what, at + 1)) {
        if (standsAlone(at))
            return static_cast<int>(at);
    }
    return first;
}

}  // namespace slovar
