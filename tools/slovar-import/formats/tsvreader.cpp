#include "tsvreader.h"

#include "asciitext.h"
#include "textcodec.h"

namespace slovar::import {
namespace {

// The article's lines as body bytes (card.h): plain text, each line ended.
// A tab, written or escaped, stays a tab; a CR (a line ends at LF, so any CR
// left is a lone one) ends a line as \n does; any other control character
// becomes a space.
std::string articleLines(std::string_view article) {
    std::string text;
    text.reserve(article.size() + 1);  // never more than the article and its last line end
    auto endLine = [&] { text += body::kLineEnd; };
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
    endLine();
    return text;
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
        source.cards.add({Headword{oneLineText(line.substr(0, tab)), {}}}, articleLines(line.substr(tab + 1)),
                         lineNumber);
    }
    if (source.cards.empty())
        throw ImportError(name + ": the file holds no entries");
    return source;
}

Source readTsv(const SourceFiles& files) { return parseTsv(files.source.read(), files.source.path()); }

}  // namespace slovar::import
