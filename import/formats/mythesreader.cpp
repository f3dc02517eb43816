#include "import/formats/mythesreader.h"

#include <charconv>

#include "base/asciitext.h"
#include "base/linereader.h"
#include "import/formats/textcodec.h"

namespace slovar::import {

namespace {

using ascii::trim;

// "(label)|synonym|synonym..." as one body line: the label in italic, then
// the synonyms joined by ", ". A meaning is one line whatever it holds: a
// control character in it (a stray CR among them) is a space.
BodyLine meaningLine(std::string_view line) {
    BodyLine body;
    const std::size_t bar = line.find('|');
    const std::string label = oneLineText(line.substr(0, bar));
    std::string synonyms;
    std::size_t pos = bar + 1;
    while (pos <= line.size()) {
        const std::size_t end = std::min(line.find('|', pos), line.size());
        const std::string synonym = oneLineText(line.substr(pos, end - pos));
        pos = end + 1;
        if (synonym.empty())
            continue;
        if (!synonyms.empty())
            synonyms += ", ";
        synonyms.append(synonym);
    }
    // A label "-" (older thesauri) says nothing.
    const bool showLabel = !label.empty() && label != "-";
    if (showLabel) {
        Style italic;
        italic.italic = true;
        body.runs.push_back(Run{label, italic});
    }
    if (!synonyms.empty())
        body.runs.push_back(Run{(showLabel ? " " : "") + synonyms, Style{}});
    return body;
}

}  // namespace

Source parseMythes(std::string_view bytes, const std::string& name) {
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    const std::size_t firstEnd = std::min(bytes.find('\n'), bytes.size());
    const std::string_view encoding = trim(bytes.substr(0, firstEnd));
    std::string text;
    if (encoding.empty() || !decodeNamed(bytes.substr(std::min(firstEnd + 1, bytes.size())), encoding, text))
        throw ImportError(name + ": line 1: the encoding \"" + sanitizeUtf8(encoding) + "\" is not known");

    Source source;
    LineReader lines(text);
    const auto fail = [&](std::size_t line, const std::string& what) {
        // The first line (the encoding) was taken off before counting.
        throw ImportError(name + ": line " + std::to_string(line + 1) + ": " + what);
    };
    std::string_view line;
    while (lines.next(line)) {
        const std::string_view head = trim(line);
        if (head.empty())
            continue;
        const std::size_t headLine = lines.lineNumber();
        const std::size_t bar = head.rfind('|');
        if (bar == std::string_view::npos)
            fail(headLine, "not \"word|count\"");
        const std::string_view countText = trim(head.substr(bar + 1));
        std::size_t count = 0;
        const auto [ptr, ec] = std::from_chars(countText.data(), countText.data() + countText.size(), count);
        if (countText.empty() || ec != std::errc() || ptr != countText.data() + countText.size())
            fail(headLine, "not \"word|count\"");
        Card card;
        card.sourceLine = headLine + 1;
        card.headwords.push_back(Headword{oneLineText(head.substr(0, bar)), {}});
        for (std::size_t k = 0; k < count; ++k) {
            if (!lines.next(line))
                fail(headLine, "the word's " + std::to_string(count) + " meanings run past the end of the file");
            const std::string_view meaning = trim(line);
            if (meaning.find('|') == std::string_view::npos)
                fail(lines.lineNumber(), "a meaning line without \"|\"");
            BodyLine line = meaningLine(meaning);
            if (!line.runs.empty())
                card.body.push_back(std::move(line));
        }
        if (!card.headwords.front().text.empty())
            source.cards.push_back(std::move(card));
    }
    if (source.cards.empty())
        throw ImportError(name + ": holds no entries");
    return source;
}

// The .idx only speeds up lookups: everything it lists is in the .dat, so it
// is looked for (it tells a thesaurus from other .dat files) but not read.
Source readMythes(const SourceFiles& files) { return parseMythes(files.source.read(), files.source.path()); }

}  // namespace slovar::import
