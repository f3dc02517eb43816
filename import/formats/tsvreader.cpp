#include "import/formats/tsvreader.h"

#include "base/asciitext.h"
#include "base/linereader.h"
#include "import/formats/textcodec.h"

namespace slovar::import {
namespace {

// The article's lines as body bytes (card.h): plain text, each line ended.
// A tab, written or escaped, stays a tab; a CR (a line ends at LF, so any CR
// left is a lone one) ends a line as \n does; any other control character
// becomes a space.
void articleLines(std::string& text, std::string_view article) {
    // Written in place: never more than the article and its last line end.
    text.resize(article.size() + 1);
    char* const first = text.data();
    char* out = first;
    for (std::size_t i = 0; i < article.size(); ++i) {
        const char c = article[i];
        const auto byte = static_cast<unsigned char>(c);
        if (c != '\\' && !utf::mayStartControlCharacter(byte)) {
            *out++ = c;  // the common case: text that stands for itself
        } else if (c == '\r') {
            *out++ = body::kLineEnd;
        } else if (c == '\t') {
            *out++ = c;
        } else if (const std::size_t control = controlCharacterAt(article, i)) {
            *out++ = ' ';
            i += control - 1;
        } else if (c != '\\' || i + 1 == article.size()) {
            *out++ = c;
        } else if (article[i + 1] == 'n') {
            *out++ = body::kLineEnd;
            ++i;
        } else if (article[i + 1] == 't') {
            *out++ = '\t';
            ++i;
        } else if (article[i + 1] == '\\') {
            *out++ = '\\';
            ++i;
        } else {
            *out++ = c;
        }
    }
    *out++ = body::kLineEnd;
    text.resize(static_cast<std::size_t>(out - first));
}

// Whether a line is UTF-8: ASCII and the two-byte characters (Cyrillic,
// Latin with accents) are checked here, whatever else from there on by
// isValidUtf8.
bool isUtf8Line(std::string_view line) {
    for (std::size_t pos = 0; pos < line.size();) {
        const auto lead = static_cast<unsigned char>(line[pos]);
        if (lead < 0x80) {
            ++pos;
        } else if (utf::twoByteCharacterAt(line, pos)) {
            pos += 2;
        } else {
            return isValidUtf8(line.substr(pos));
        }
    }
    return true;
}

// The cards of the lines nextLine gives (false after the last), each without
// its line end.
template <class NextLine>
Source parseLines(NextLine&& nextLine, const std::string& name) {
    Source source;
    std::size_t lineNumber = 0;
    std::string body;
    std::string_view line;
    while (nextLine(line)) {
        if (lineNumber == 0 && line.starts_with("\xEF\xBB\xBF"))
            line.remove_prefix(3);
        ++lineNumber;
        if (ascii::trim(line).empty())
            continue;
        const std::size_t tab = line.find('\t');
        auto where = [&] { return name + ": line " + std::to_string(lineNumber) + ": "; };
        if (tab == std::string_view::npos)
            throw ImportError(where() + "no tab between the headword and the article");
        if (!isUtf8Line(line))
            throw ImportError(where() + "not UTF-8 text");
        articleLines(body, line.substr(tab + 1));
        source.cards.addSharingSame(oneLineText(line.substr(0, tab)), body, lineNumber);
    }
    if (source.cards.empty())
        throw ImportError(name + ": the file holds no entries");
    return source;
}

}  // namespace

Source parseTsv(std::string_view bytes, const std::string& name) {
    LineReader lines(bytes);
    return parseLines([&](std::string_view& line) { return lines.next(line); }, name);
}

// The file is read a window at a time: its lines are not all in memory
// beside their cards.
Source readTsv(const SourceFiles& files) {
    SourceWindow window(files.source);
    std::uint64_t at = 0;
    return parseLines(
        [&](std::string_view& line) {
            if (at >= window.size())
                return false;
            std::string_view bytes = window.from(at, 1);
            std::size_t end = bytes.find('\n');
            while (end == std::string_view::npos && at + bytes.size() < window.size()) {
                bytes = window.from(at, bytes.size() * 2);
                end = bytes.find('\n');
            }
            line = withoutCarriageReturn(bytes.substr(0, end));
            at += end == std::string_view::npos ? bytes.size() : end + 1;
            return true;
        },
        files.source.path());
}

}  // namespace slovar::import
