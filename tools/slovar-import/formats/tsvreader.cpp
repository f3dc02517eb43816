#include "tsvreader.h"

#include "asciitext.h"
#include "textcodec.h"

namespace slovar::import {
namespace {

// The article's lines. A tab, written or escaped, stays a tab; a CR (a line
// ends at LF, so any CR left is a lone one) ends a line as \n does; any other
// control character becomes a space.
std::vector<BodyLine> articleLines(std::string_view article) {
    std::vector<BodyLine> lines(1);
    std::string text;
    auto endLine = [&] {
        if (!text.empty())
            lines.back().runs.push_back(Run{std::move(text), {}});
        text.clear();
        lines.emplace_back();
    };
    for (std::size_t i = 0; i < article.size(); ++i) {
        const char c = article[i];
        if (c == '\r') {
            endLine();
        } else if (c == '\t') {
            text += c;
        } else if (const std::size_t control = controlCharacterAt(article, i)) {
            text += ' ';
            i += control - 1;
        } else if (c != '\\' || i + 1 == article.size()) {
            text += c;
        } else if (article[i + 1] == 'n') {
            endLine();
            ++i;
        } else if (article[i + 1] == 't') {
            text += '\t';
            ++i;
        } else if (article[i + 1] == '\\') {
            text += '\\';
            ++i;
        } else {
            text += c;
        }
    }
    if (!text.empty())
        lines.back().runs.push_back(Run{std::move(text), {}});
    return lines;
}

}  // namespace

Source parseTsv(std::string_view rest, const std::string& name) {
    if (rest.starts_with("\xEF\xBB\xBF"))
        rest.remove_prefix(3);

    Source source;
    std::size_t lineNumber = 0;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (ascii::trim(line).empty())
            continue;
        const std::size_t tab = line.find('\t');
        const std::string where = name + ": line " + std::to_string(lineNumber) + ": ";
        if (tab == std::string_view::npos)
            throw ImportError(where + "no tab between the headword and the article");
        if (!isValidUtf8(line))
            throw ImportError(where + "not UTF-8 text");
        Card card;
        card.headwords.push_back(Headword{oneLineText(line.substr(0, tab)), {}});
        card.body = articleLines(line.substr(tab + 1));
        card.sourceLine = lineNumber;
        source.cards.push_back(std::move(card));
    }
    if (source.cards.empty())
        throw ImportError(name + ": the file holds no entries");
    return source;
}

Source readTsv(const SourceFiles& files) { return parseTsv(files.source.read(), files.source.path()); }

}  // namespace slovar::import
