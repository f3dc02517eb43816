/*
 * Builds a headword's display text in one pass over its code points, each folded to Windows-1251
 * and capitalised, then trims it and derives the crossword form from the result, so both forms
 * share the same folding.
 */
#include "import/writer/headwordforms.h"

#include "base/cp1251.h"
#include "base/latinfold.h"
#include "base/russianletters.h"
#include "base/utf.h"

namespace slovar::import {
namespace {

constexpr char32_t kCombiningAcute = 0x0301;  // the stress mark

}  // namespace

HeadwordForms HeadwordForms::of(std::string_view utf8) {
    HeadwordForms forms;
    std::string& display = forms.display;
    display.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t cp = utf::nextCodePoint(utf8, pos);
        if (cp == kCombiningAcute)
            continue;
        if (utf::isControlCharacter(cp)) {
            display += ' ';
            continue;
        }
        // However many bytes the fold appends, the loop below capitalises just those, from here
        // on.
        const std::size_t at = display.size();
        const latinfold::Fold fold = latinfold::append(display, cp);
        if (fold == latinfold::Fold::replaced)
            ++forms.replaced;
        else if (fold != latinfold::Fold::kept)
            ++forms.folded;
        for (std::size_t i = at; i < display.size(); ++i)
            display[i] = static_cast<char>(cp1251::upper(static_cast<unsigned char>(display[i])));
    }
    const auto first = display.find_first_not_of(' ');
    if (first == std::string::npos) {
        display.clear();
    } else {
        // The tail goes first so that first still holds: " AB " is cut at 3, then loses 1 in
        // front.
        display.erase(display.find_last_not_of(' ') + 1);
        display.erase(0, first);
    }
    forms.cross = russian::crosswordForm(display);
    return forms;
}

}  // namespace slovar::import
