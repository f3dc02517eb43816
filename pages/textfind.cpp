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

    auto wholeWordAt = [&](long long i) {
        if (!wholeWord)
            return true;
        if (i > 0 && isWordChar(text[i - 1]))
            return false;
        if (i + m < size && isWordChar(text[i + m]))
            return false;
        return true;
    };

    if (matchCase) {
        std::size_t i = static_cast<std::size_t>(from);
        while (true) {
            i = text.find(what, i);
            if (i == std::u16string_view::npos || static_cast<long long>(i) > lastStart)
                return -1;
            if (wholeWordAt(static_cast<long long>(i)))
                return static_cast<int>(i);
            ++i;
        }
    }

    // Fold as we go: no copy of the page is made per search. The text to find
    // is short (the find dialog holds at most 255 characters).
    std::array<char16_t, 256> small{};
    std::u16string large;
    const char16_t* folded = small.data();
    if (what.size() > small.size()) {
        large.resize(what.size());
        folded = large.data();
    }
    // Folding is to small letters, one UTF-16 unit for one, so that a match
    // keeps the length of the text searched for.
    const auto& fold = unicode::lowerTable();
    char16_t* out = what.size() > small.size() ? large.data() : small.data();
    for (std::size_t k = 0; k < what.size(); ++k)
        out[k] = fold[what[k]];

    const char16_t head = folded[0];
    for (long long i = from; i <= lastStart; ++i) {
        if (fold[text[i]] != head)
            continue;
        long long k = 1;
        while (k < m && fold[text[i + k]] == folded[k])
            ++k;
        if (k == m && wholeWordAt(i))
            return static_cast<int>(i);
    }
    return -1;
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
