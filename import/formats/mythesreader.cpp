#include "import/formats/mythesreader.h"

#include <algorithm>
#include <charconv>

#include "base/asciitext.h"
#include "import/formats/textcodec.h"

namespace slovar::import {

namespace {

using ascii::trim;

// Walks the decoded text line by line, counting lines.
class LineCursor {
public:
    explicit LineCursor(std::string_view text) : text_(text) {}
    bool atEnd() const { return pos_ >= text_.size(); }
    std::size_t lineNumber() const { return lineNumber_; }
    std::string_view next() {
        const std::size_t end = std::min(text_.find('\n', pos_), text_.size());
        const std::string_view line = text_.substr(pos_, end - pos_);
        pos_ = end + 1;
        ++lineNumber_;
        return trim(line);
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t lineNumber_ = 0;
};

// Appends a meaning "(label)|synonym|synonym..." to a card's body bytes
// (card.h) as one line: the label in italic, then the synonyms joined by
// ", "; nothing for a meaning that says nothing. A meaning is one line
// whatever it holds: a control character in it (a stray CR among them) is a
// space. The bytes are written in place, with room for a line as long as
// the file made at once: such a line is then held once, not twice.
void appendMeaning(std::string& body, std::string_view line) {
    const std::size_t bar = line.find('|');
    const std::string label = oneLineText(line.substr(0, bar));
    // A label "-" (older thesauri) says nothing.
    const bool showLabel = !label.empty() && label != "-";
    const std::size_t most = body.size() + 2 * body::kMaxStyleBytes + label.size() + line.size() +
                             static_cast<std::size_t>(std::count(line.begin(), line.end(), '|')) + 2;
    if (most > body.capacity())
        body.reserve(std::max(most, 2 * body.capacity()));
    const std::size_t lineStart = body.size();
    if (showLabel) {
        Style italic;
        italic.italic = true;
        body::appendRun(body, italic, label);
    }
    const std::size_t labelEnd = body.size();
    if (showLabel)
        body::appendRun(body, Style{}, " ");
    const std::size_t synonymsStart = body.size();
    for (std::size_t pos = bar + 1; pos <= line.size();) {
        const std::size_t end = std::min(line.find('|', pos), line.size());
        const std::string synonym = oneLineText(line.substr(pos, end - pos));
        pos = end + 1;
        if (synonym.empty())
            continue;
        if (body.size() > synonymsStart)
            body += ", ";
        body += synonym;
    }
    if (body.size() == synonymsStart)
        body.resize(labelEnd);
    if (body.size() > lineStart)
        body += body::kLineEnd;
}

// The text after the first line, which names its encoding, as UTF-8.
std::string decodeMythes(std::string_view bytes, const std::string& name) {
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    const std::size_t firstEnd = std::min(bytes.find('\n'), bytes.size());
    const std::string_view encoding = trim(bytes.substr(0, firstEnd));
    std::string text;
    if (encoding.empty() || !decodeNamed(bytes.substr(std::min(firstEnd + 1, bytes.size())), encoding, text))
        throw ImportError(name + ": line 1: the encoding \"" + sanitizeUtf8(encoding) + "\" is not known");
    return text;
}

// The cards of the decoded text.
Source parseText(std::string_view text, const std::string& name) {
    Source source;
    LineCursor lines(text);
    const auto fail = [&](std::size_t line, const std::string& what) {
        // The first line (the encoding) was taken off before counting.
        throw ImportError(name + ": line " + std::to_string(line + 1) + ": " + what);
    };
    while (!lines.atEnd()) {
        const std::string_view head = lines.next();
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
        std::string headword = oneLineText(head.substr(0, bar));
        std::string body;
        for (std::size_t k = 0; k < count; ++k) {
            if (lines.atEnd())
                fail(headLine, "the word's " + std::to_string(count) + " meanings run past the end of the file");
            const std::string_view meaning = lines.next();
            if (meaning.find('|') == std::string_view::npos)
                fail(lines.lineNumber(), "a meaning line without \"|\"");
            appendMeaning(body, meaning);
        }
        if (!headword.empty())
            source.cards.add({Headword{std::move(headword), {}}}, std::move(body), headLine + 1);
    }
    if (source.cards.empty())
        throw ImportError(name + ": holds no entries");
    return source;
}

}  // namespace

Source parseMythes(std::string_view bytes, const std::string& name) {
    return parseText(decodeMythes(bytes, name), name);
}

// The .idx only speeds up lookups: everything it lists is in the .dat, so it
// is looked for (it tells a thesaurus from other .dat files) but not read.
// The file's bytes are let go once decoded, before the cards are made.
Source readMythes(const SourceFiles& files) {
    const std::string text = decodeMythes(files.source.read(), files.source.path());
    return parseText(text, files.source.path());
}

}  // namespace slovar::import
