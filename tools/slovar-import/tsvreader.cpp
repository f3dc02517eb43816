// The tab-separated source: UTF-8 (a BOM allowed), one entry a line, the
// headword, a tab, the article. In the article \n is a line break, \t a tab
// and \\ a backslash; any other backslash stays as it is.

#include <string_view>

#include "readers.h"
#include "sourcefile.h"
#include "textcodec.h"

namespace slovar::import {
namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

std::vector<BodyLine> articleLines(std::string_view article) {
    std::vector<BodyLine> lines(1);
    std::string text;
    auto endLine = [&] {
        if (!text.empty())
            lines.back().runs.push_back(Run{std::move(text), {}});
        text.clear();
    };
    for (std::size_t i = 0; i < article.size(); ++i) {
        const char c = article[i];
        if (c != '\\' || i + 1 == article.size()) {
            text += c;
            continue;
        }
        const char escaped = article[i + 1];
        if (escaped == 'n') {
            endLine();
            lines.emplace_back();
        } else if (escaped == 't') {
            text += '\t';
        } else if (escaped == '\\') {
            text += '\\';
        } else {
            text += c;
            continue;
        }
        ++i;
    }
    endLine();
    return lines;
}

}  // namespace

Source readTsv(const std::string& path) {
    const std::string bytes = readSourceFile(path);
    std::string_view rest(bytes);
    if (rest.substr(0, 3) == "\xEF\xBB\xBF")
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
        if (trimmed(line).empty())
            continue;
        const std::size_t tab = line.find('\t');
        const std::string where = path + ": line " + std::to_string(lineNumber) + ": ";
        if (tab == std::string_view::npos)
            throw ImportError(where + "no tab between the headword and the article");
        if (!isValidUtf8(line))
            throw ImportError(where + "not UTF-8 text");
        Card card;
        card.headwords.push_back(Headword{std::string(trimmed(line.substr(0, tab))), {}});
        card.body = articleLines(line.substr(tab + 1));
        card.sourceLine = lineNumber;
        source.cards.push_back(std::move(card));
    }
    if (source.cards.empty())
        throw ImportError(path + ": the file holds no entries");
    return source;
}

}  // namespace slovar::import
