/*
 * Gives a page's viewer text and paragraph lengths from whichever form holds it: a reading still
 * under way, one plain string, or paragraphs of runs.
 */
#include "pages/richdocument.h"

#include <string_view>

#include "pages/pagereading.h"

namespace slovar {

const RichDocument& RichDocument::whole() const { return rest ? rest->whole() : *this; }

std::u16string RichDocument::plainText() const {
    // Must come before the plainPage test, since until the reading ends both forms hold only the
    // page's start.
    if (rest)
        return whole().plainText();
    if (plainPage)
        return *plainPage;
    std::size_t total = 0;
    for (const Paragraph& p : paragraphs) {
        for (const TextRun& r : p.runs)
            total += r.text.size();
        // Counts one break too many, so the reserve suffices: "ab" and "c" reserve 7 and fill 5.
        total += 2;
    }
    std::u16string text;
    text.reserve(total);
    bool first = true;
    for (const Paragraph& p : paragraphs) {
        // A flag, not text.empty(): an empty first paragraph still needs its break.
        if (!first)
            text += u"\r\n";
        first = false;
        for (const TextRun& r : p.runs)
            text += r.text;
    }
    return text;
}

std::vector<int> RichDocument::paragraphLengths() const {
    if (rest)
        return whole().paragraphLengths();
    std::vector<int> lengths;
    if (plainPage) {
        // Paragraphs end at each CR LF, the only CR or LF the text holds.
        std::u16string_view rest = *plainPage;
        for (std::size_t end; (end = rest.find(u"\r\n")) != std::u16string_view::npos; rest.remove_prefix(end + 2))
            lengths.push_back(static_cast<int>(end));
        // What follows the last break, even nothing: "ab\r\n" gives 2, 0.
        lengths.push_back(static_cast<int>(rest.size()));
        return lengths;
    }
    lengths.reserve(paragraphs.size());
    for (const Paragraph& p : paragraphs) {
        std::size_t n = 0;
        for (const TextRun& r : p.runs)
            n += r.text.size();
        lengths.push_back(static_cast<int>(n));
    }
    if (lengths.empty())
        lengths.push_back(0);  // a document always has its final paragraph
    return lengths;
}

}  // namespace slovar
