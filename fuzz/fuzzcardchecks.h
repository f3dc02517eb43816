#pragma once
// What the import fuzzers demand of every source a reader returns: the
// invariants the dictionary writer relies on. A breach aborts, so the fuzzer
// reports it as a crash.

#include <cstdlib>

#include "card.h"
#include "textcodec.h"

inline void requireWellFormed(const slovar::import::Source& source) {
    using slovar::import::isValidUtf8;
    if (!isValidUtf8(source.name))
        std::abort();
    for (const auto& card : source.cards) {
        if (card.headwords.empty())
            std::abort();
        for (const auto& headword : card.headwords)
            if (headword.text.empty() || !isValidUtf8(headword.text) || !isValidUtf8(headword.extra))
                std::abort();
        for (const auto& line : card.body) {
            if (line.indent < 0 || line.indent > 9)
                std::abort();
            for (const auto& run : line.runs)
                if (run.text.empty() || run.text.find_first_of("\n\r") != std::string::npos || !isValidUtf8(run.text))
                    std::abort();
        }
    }
}
