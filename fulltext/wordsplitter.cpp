#include "fulltext/wordsplitter.h"

#include <array>
#include <memory>

#include "base/russianletters.h"
#include "base/unicodeletters.h"

namespace slovar::fulltext {
namespace {

// foldedUnit for every UTF-16 unit, made once: a page's text is folded a
// character at a time, and a table lookup beats the letter tests' searches.
struct FoldTable {
    std::array<char16_t, 0x10000> folded;
    FoldTable() {
        const auto& lower = unicode::lowerTable();
        for (std::size_t c = 0; c < folded.size(); ++c) {
            const auto unit = static_cast<char16_t>(c);
            if (unicode::isLetterOrNumber(unit)) {
                folded[c] = russian::withoutYo(lower[c]);
            } else if (unicode::isMark(unit)) {
                folded[c] = 1;
            } else {
                folded[c] = 0;
            }
        }
        // The code points 0 and 1 are control characters, never letters, so
        // they cannot be mistaken for a letter's folded form.
    }
};

}  // namespace

const char16_t* detail::foldTable() {
    static const auto table = std::make_unique<FoldTable>();
    return table->folded.data();
}

std::string foldedWord(std::u16string_view word) {
    std::string form;
    for (char16_t c : word) {
        const char16_t f = foldedUnit(c);
        if (f > 1)
            detail::appendUnit(form, f);
    }
    return form;
}

}  // namespace slovar::fulltext
