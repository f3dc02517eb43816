#pragma once
// What the import fuzzers demand of every source a reader returns: the
// invariants the dictionary writer relies on. A breach aborts, so the fuzzer
// reports it as a crash.

#include <cstdlib>
#include <string_view>

#include "base/asciitext.h"
#include "import/formats/sourceformat.h"
#include "import/formats/textcodec.h"

enum class EmptyHeadwords { Refused, Allowed };

// Valid UTF-8 without a control character (but a tab, where tabs is true).
inline bool isCleanText(std::string_view text, bool tabs = false) {
    if (!slovar::import::isValidUtf8(text))
        return false;
    for (std::size_t pos = 0; pos < text.size(); ++pos)
        if (slovar::import::controlCharacterAt(text, pos) != 0 && !(tabs && text[pos] == '\t'))
            return false;
    return true;
}

// One line of text, as a headword or a name is: clean, and trimmed.
inline bool isOneLine(std::string_view text) {
    return isCleanText(text) && slovar::ascii::trim(text).size() == text.size();
}

inline void requireWellFormed(const slovar::import::Source& source,
                              EmptyHeadwords emptyHeadwords = EmptyHeadwords::Refused) {
    if (!isOneLine(source.name))
        std::abort();
    for (const auto& card : source.cards) {
        if (card.headwords.empty())
            std::abort();
        for (const auto& headword : card.headwords) {
            if (headword.text.empty() && emptyHeadwords == EmptyHeadwords::Refused)
                std::abort();
            if (!isOneLine(headword.text) || !isOneLine(headword.extra))
                std::abort();
        }
        for (const auto& line : card.body) {
            if (line.indent < 0 || line.indent > 9)
                std::abort();
            for (const auto& run : line.runs)
                if (run.text.empty() || !isCleanText(run.text, true))
                    std::abort();
        }
    }
}
