#include "import/formats/dictdreader.h"

#include "base/asciitext.h"
#include "base/linereader.h"
#include "import/formats/bodybuilder.h"
#include "import/formats/textcodec.h"

namespace slovar::import {

namespace {

// Eight digits reach 2^48, far past any file this reads.
constexpr std::size_t kMaxDigits = 8;
// Leading spaces per margin level of an article line.
constexpr int kColumnsPerIndent = 4;
constexpr int kTabColumns = 8;

int digitValue(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

bool isMetadata(std::string_view headword) {
    return headword.starts_with("00-database-") || headword.starts_with("00database");
}

std::vector<std::string_view> splitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t pos = 0;
    while (true) {
        const std::size_t tab = line.find('\t', pos);
        if (tab == std::string_view::npos) {
            fields.push_back(line.substr(pos));
            return fields;
        }
        fields.push_back(line.substr(pos, tab - pos));
        pos = tab + 1;
    }
}

// The line of an article that starts at pos; pos is moved past its end (LF,
// CR LF or a lone CR).
std::string_view nextArticleLine(std::string_view text, std::size_t& pos) {
    const std::size_t end = std::min(text.find_first_of("\r\n", pos), text.size());
    const std::string_view line = text.substr(pos, end - pos);
    pos = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
    return line;
}

// The article's lines as body lines; leading spaces become margin levels.
std::string articleBody(std::string_view text) {
    BodyBuilder body;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::string_view line = nextArticleLine(text, pos);
        int columns = 0;
        std::size_t lead = 0;
        while (lead < line.size() && (line[lead] == ' ' || line[lead] == '\t')) {
            columns += line[lead] == '\t' ? kTabColumns : 1;
            ++lead;
        }
        body.setIndent((columns + kColumnsPerIndent - 1) / kColumnsPerIndent);
        body.append(line.substr(lead), Style{});
        body.endLine(true);
    }
    return body.takeBytes();
}

// The short name: the article without its first line when that repeats the
// metadata headword, the rest joined into one line.
std::string shortName(std::string_view article, std::string_view headword) {
    std::string name;
    std::size_t pos = 0;
    bool first = true;
    while (pos < article.size()) {
        const std::string_view line = ascii::trim(nextArticleLine(article, pos));
        if (first && line == headword) {
            first = false;
            continue;
        }
        first = false;
        if (line.empty())
            continue;
        if (!name.empty())
            name += ' ';
        name.append(line);
    }
    return oneLineText(name);
}

}  // namespace

std::optional<std::uint64_t> decodeDictdNumber(std::string_view digits) {
    if (digits.empty() || digits.size() > kMaxDigits)
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        const int d = digitValue(c);
        if (d < 0)
            return std::nullopt;
        value = value * 64 + static_cast<std::uint64_t>(d);
    }
    return value;
}

namespace {

// What the index's well-formed lines ask to read from the .dict, in all.
std::uint64_t bytesAskedFor(std::string_view index) {
    std::uint64_t asked = 0;
    LineReader lines(index);
    std::string_view line;
    while (lines.next(line)) {
        const std::vector<std::string_view> fields = splitTabs(line);
        if (fields.size() >= 3 && !isMetadata(fields[0]))
            if (const auto length = decodeDictdNumber(ascii::trim(fields[2])))
                asked += *length;
    }
    return asked;
}

}  // namespace

Source parseDictd(std::string_view index, std::string_view dict, const std::string& indexName,
                  const std::string& dictName) {
    // Refused before anything is read when the entries share articles so
    // often that their cards would outgrow the source many times.
    checkArticleSharing(bytesAskedFor(index), dict.size(), indexName, dictName);
    Source source;
    LineReader lines(index);
    std::string_view line;
    while (lines.next(line)) {
        if (line.empty())
            continue;
        const std::size_t lineNumber = lines.lineNumber();
        const auto fail = [&](const std::string& file, const std::string& what) {
            throw ImportError(file + ": line " + std::to_string(lineNumber) + ": " + what);
        };
        // headword, offset, length, and with some tools the headword as written.
        const std::vector<std::string_view> fields = splitTabs(line);
        if (fields.size() < 3 || fields.size() > 4)
            fail(indexName, "not \"headword TAB offset TAB length\"");
        const auto offset = decodeDictdNumber(fields[1]);
        const auto length = decodeDictdNumber(fields[2]);
        if (!offset || !length)
            fail(indexName, "the offset or length is not a base-64 number");
        if (*offset > dict.size() || *length > dict.size() - *offset)
            fail(indexName, "the article (offset " + std::to_string(*offset) + ", length " + std::to_string(*length) +
                                ") runs past the end of " + dictName + " (" + std::to_string(dict.size()) + " bytes)");
        const std::string_view headword = fields.size() == 4 && !fields[3].empty() ? fields[3] : fields[0];
        const std::string article = utf8OrCp1251(dict.substr(*offset, *length));
        if (isMetadata(fields[0])) {
            if (fields[0] == "00-database-short" || fields[0] == "00databaseshort")
                source.name = shortName(article, fields[0]);
            continue;
        }
        Card card;
        card.headwords.push_back(Headword{oneLineText(utf8OrCp1251(headword)), {}});
        if (card.headwords.front().text.empty())
            continue;
        source.cards.add(card.headwords, articleBody(article), lineNumber);
    }
    if (source.cards.empty())
        throw ImportError(indexName + ": holds no entries");
    return source;
}

Source readDictd(const SourceFiles& files) {
    const std::string index = files.source.read();
    const std::string& dictPath = files.companions.at(0);
    const std::string dict = SourceFile(dictPath).read();
    return parseDictd(index, dict, files.source.path(), dictPath);
}

}  // namespace slovar::import
