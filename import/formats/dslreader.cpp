#include "import/formats/dslreader.h"

#include <algorithm>
#include <array>
#include <optional>

#include "base/asciitext.h"
#include "base/linereader.h"
#include "base/unicodeletters.h"
#include "base/utf.h"
#include "import/formats/bodybuilder.h"
#include "import/formats/colornames.h"
#include "import/formats/textcodec.h"

namespace slovar::import {

namespace {

constexpr std::uint32_t kDefaultColor = 0x008000;  // a plain [c] is green
constexpr std::uint32_t kLabelColor = 0x008000;    // and so are labels ([p])
// Each ~ repeats the headword; all of them together may add this many times
// the file's size (plus an allowance), so a file of tildes cannot exhaust memory.
constexpr std::size_t kMaxTildeGrowth = 4;
constexpr std::size_t kTildeAllowance = std::size_t{16} << 20;

// Tags whose formatting a page cannot show (or that only mark meaning): the
// tag is dropped, its text kept.
constexpr std::array<std::string_view, 14> kTextOnlyTags = {
    "trn", "trn1", "!trn", "!trs", "ex", "com", "*", "lang", "ref", "url", "'", "t", "preview", "i18n",
};

// Tags whose content is dropped with them (media and their previews).
constexpr std::array<std::string_view, 2> kMediaTags = {"s", "video"};

using ascii::trim;

bool isBlank(std::string_view line) { return trim(line).empty(); }

std::string lineMessage(const std::string& name, std::size_t line, const std::string& what) {
    return name + ": line " + std::to_string(line) + ": " + what;
}

// The characters a backslash escapes.
bool isEscapable(char c) {
    return c == '[' || c == ']' || c == '{' || c == '}' || c == '~' || c == '\\' || c == '@' || c == '#' || c == '(' ||
           c == ')' || c == '^' || c == '<' || c == '>';
}

// The line without its {{comments}} (an unclosed one runs to the end of the line).
std::string dropComments(std::string_view line) {
    std::string out;
    std::size_t pos = 0;
    while (pos < line.size()) {
        const std::size_t open = line.find("{{", pos);
        if (open == std::string_view::npos) {
            out.append(line.substr(pos));
            break;
        }
        // An escaped brace does not open a comment.
        std::size_t backslashes = 0;
        for (std::size_t k = open; k > pos && line[k - 1] == '\\'; --k)
            ++backslashes;
        if (backslashes % 2 == 1) {
            out.append(line.substr(pos, open + 1 - pos));
            pos = open + 1;
            continue;
        }
        out.append(line.substr(pos, open - pos));
        const std::size_t close = line.find("}}", open + 2);
        if (close == std::string_view::npos)
            break;
        pos = close + 2;
    }
    return out;
}

// A bracket tag at line[pos] == '[': its inside and where it ends, or nullopt
// when the bracket is not closed on the line.
struct Tag {
    std::string_view inside;  // "b", "/c", "c red", "m2", ...
    std::size_t end;          // index after ']'
};

// Finds the tags of one line. The next ']' is remembered, so that a line
// full of '[' without a ']' is still read in linear time.
class TagFinder {
public:
    explicit TagFinder(std::string_view line) : line_(line) {}

    std::optional<Tag> at(std::size_t pos) {
        if (!searched_ || (close_ != std::string_view::npos && close_ <= pos)) {
            close_ = line_.find(']', pos + 1);
            searched_ = true;
        }
        if (close_ == std::string_view::npos)
            return std::nullopt;
        return Tag{line_.substr(pos + 1, close_ - pos - 1), close_ + 1};
    }

private:
    std::string_view line_;
    std::size_t close_ = 0;
    bool searched_ = false;
};

std::string_view tagName(std::string_view inside) {
    const std::size_t space = inside.find_first_of(" \t");
    return space == std::string_view::npos ? inside : inside.substr(0, space);
}

bool isKnownTag(std::string_view name) {
    if (name.starts_with('/'))
        name.remove_prefix(1);
    static constexpr std::array<std::string_view, 9> styleTags = {"b", "i", "u", "c", "sup", "sub", "p", "m", "br"};
    if (std::find(styleTags.begin(), styleTags.end(), name) != styleTags.end())
        return true;
    if (name.size() == 2 && name[0] == 'm' && name[1] >= '0' && name[1] <= '9')
        return true;
    return std::find(kTextOnlyTags.begin(), kTextOnlyTags.end(), name) != kTextOnlyTags.end() ||
           std::find(kMediaTags.begin(), kMediaTags.end(), name) != kMediaTags.end();
}

bool isMediaTag(std::string_view name) {
    return std::find(kMediaTags.begin(), kMediaTags.end(), name) != kMediaTags.end();
}

// A headword line: the text outside {...} is indexed, the text inside is shown
// only; escapes are resolved and bracket tags dropped.
Headword parseHeadword(std::string_view rawLine) {
    const std::string line = dropComments(rawLine);
    Headword headword;
    TagFinder tags(line);
    bool inBraces = false;
    for (std::size_t pos = 0; pos < line.size();) {
        const char c = line[pos];
        std::string& target = inBraces ? headword.extra : headword.text;
        if (c == '\\' && pos + 1 < line.size()) {
            target += line[pos + 1];
            pos += 2;
        } else if (c == '{' && !inBraces) {
            inBraces = true;
            ++pos;
        } else if (c == '}' && inBraces) {
            inBraces = false;
            ++pos;
        } else if (c == '[') {
            const auto tag = tags.at(pos);
            if (tag && isKnownTag(tagName(tag->inside))) {
                pos = tag->end;
            } else {
                target += c;
                ++pos;
            }
        } else {
            target += c;
            ++pos;
        }
    }
    headword.text = oneLineText(headword.text);
    headword.extra = oneLineText(headword.extra);
    return headword;
}

// The quoted value of a header line such as #NAME "My dictionary".
std::string headerValue(std::string_view rest) {
    rest = trim(rest);
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"')
        rest = rest.substr(1, rest.size() - 2);
    return oneLineText(rest);
}

// A card's body lines: their tags as formatting, their text with escapes
// resolved and ~ standing for the headword. Styles end with each line; the
// margin of [mN] holds for the card's following lines until [/m].
class DslBodyReader {
public:
    DslBodyReader(BodyBuilder& body, std::size_t& tildeBudget) : body_(body), tildeBudget_(tildeBudget) {}

    // A new card whose ~ stands for headword.
    void startCard(const std::string& headword) {
        headword_ = headword;
        swappedCase_.reset();
        margin_ = 0;
    }

    // False when the line's ~ would overrun the budget.
    bool parse(std::string_view rawLine) {
        const std::string line = dropComments(rawLine);
        resetStyles();
        body_.setIndent(margin_);
        TagFinder tags(line);
        std::string text;
        const auto flush = [&] {
            if (!text.empty() && media_ == 0)
                body_.append(text, style());
            text.clear();
        };
        for (std::size_t pos = 0; pos < line.size();) {
            const char c = line[pos];
            if (c == '\\' && pos + 1 < line.size() && isEscapable(line[pos + 1])) {
                text += line[pos + 1];
                pos += 2;
            } else if (c == '~' || (c == '^' && pos + 1 < line.size() && line[pos + 1] == '~')) {
                // ^~ is the headword with its first letter in the other case.
                const std::string& word = c == '~' ? headword_ : swappedCase();
                if (word.size() > tildeBudget_)
                    return false;
                tildeBudget_ -= word.size();
                text += word;
                pos += c == '~' ? 1 : 2;
            } else if (c == '[') {
                const auto tag = tags.at(pos);
                if (!tag || !isKnownTag(tagName(tag->inside))) {
                    text += c;
                    ++pos;
                    continue;
                }
                flush();
                applyTag(tag->inside);
                pos = tag->end;
            } else if ((c == '<' || c == '>') && pos + 1 < line.size() && line[pos + 1] == c) {
                pos += 2;  // << >> mark a reference; its text stays
            } else {
                text += c;
                ++pos;
            }
        }
        flush();
        body_.endLine(true);
        return true;
    }

private:
    void resetStyles() {
        bold_ = italic_ = underline_ = superscript_ = subscript_ = label_ = media_ = 0;
        colors_.clear();
    }

    static void open(int& count, bool opening) {
        if (opening)
            ++count;
        else if (count > 0)
            --count;
    }

    const std::string& swappedCase() {
        if (!swappedCase_) {
            swappedCase_ = headword_;
            std::size_t end = 0;
            const char32_t first = headword_.empty() ? 0 : utf::nextCodePoint(headword_, end);
            if (first != 0 && first <= 0xFFFF && (first < 0xD800 || first > 0xDFFF)) {
                const auto c = static_cast<char16_t>(first);
                const char16_t lower = unicode::toLower(c);
                std::string swapped;
                utf::appendUtf8(swapped, lower != c ? lower : unicode::toUpper(c));
                swappedCase_->replace(0, end, swapped);
            }
        }
        return *swappedCase_;
    }

    void applyTag(std::string_view inside) {
        const std::string_view name = tagName(inside);
        const bool closing = name.starts_with('/');
        const std::string_view bare = closing ? name.substr(1) : name;
        if (bare == "b") {
            open(bold_, !closing);
        } else if (bare == "i") {
            open(italic_, !closing);
        } else if (bare == "u") {
            open(underline_, !closing);
        } else if (bare == "sup") {
            open(superscript_, !closing);
        } else if (bare == "sub") {
            open(subscript_, !closing);
        } else if (bare == "p") {
            open(label_, !closing);
        } else if (bare == "c") {
            if (closing) {
                if (!colors_.empty())
                    colors_.pop_back();
            } else {
                const std::string_view colorName = trim(inside.substr(name.size()));
                colors_.push_back(colorName.empty() ? kDefaultColor : parseColor(colorName).value_or(kDefaultColor));
            }
        } else if (bare == "br") {
            body_.endLine(true);
            body_.setIndent(margin_);
        } else if (isMediaTag(bare)) {
            open(media_, !closing);
        } else if (bare.starts_with('m')) {
            if (closing) {
                margin_ = 0;  // for the lines after this one
            } else {
                // [m] alone is margin level 1, [mN] level N.
                margin_ = bare.size() == 2 ? bare[1] - '0' : 1;
                if (body_.lineIsEmpty())
                    body_.setIndent(margin_);
            }
        }
    }

    Style style() const {
        Style s;
        // A label ([p]: an abbreviation such as "сущ.") shows in green italic.
        s.bold = bold_ > 0;
        s.italic = italic_ > 0 || label_ > 0;
        s.underline = underline_ > 0;
        s.superscript = superscript_ > 0;
        s.subscript = subscript_ > 0 && !s.superscript;
        if (!colors_.empty())
            s.color = colors_.back();
        else if (label_ > 0)
            s.color = kLabelColor;
        return s;
    }

    BodyBuilder& body_;
    std::size_t& tildeBudget_;
    std::string headword_;
    std::optional<std::string> swappedCase_;
    int margin_ = 0;
    int bold_ = 0, italic_ = 0, underline_ = 0, superscript_ = 0, subscript_ = 0, label_ = 0, media_ = 0;
    std::vector<std::uint32_t> colors_;
};

// The 8-bit code page a #SOURCE_CODE_PAGE header names, looked for in the raw
// bytes of the header lines (ASCII in every 8-bit code page).
std::string_view sourceCodePage(std::string_view bytes) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kCodePages = {{
        {"Cyrillic", "windows-1251"},
        {"Latin", "windows-1252"},
        {"EasternEuropean", "windows-1250"},
    }};
    LineReader lines(bytes);
    std::string_view line;
    while (lines.next(line)) {
        line = trim(line);
        if (line.empty())
            continue;
        if (line.front() != '#')
            break;
        if (line.starts_with("#SOURCE_CODE_PAGE")) {
            std::string value = headerValue(line.substr(17));
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            for (const auto& [name, encoding] : kCodePages)
                if (name == value)
                    return encoding;
        }
    }
    return "windows-1251";
}

}  // namespace

namespace {

// The file's text as UTF-8. Text that is UTF-8 already is moved, not copied,
// so that a large file is held once, not twice.
std::string decodeDsl(std::string&& bytes) {
    if (!bytes.starts_with("\xEF\xBB\xBF") && isValidUtf8(bytes) && !looksLikeUtf16(bytes))
        return std::move(bytes);
    return decodeUnicodeOr8Bit(bytes, sourceCodePage(bytes));
}

// The cards of a DSL text, a line at a time: the #-headers at the top, then
// each card's headword lines and its indented body lines.
class DslCards {
public:
    DslCards(std::size_t textBytes, const std::string& name)
        : name_(name), tildeBudget_(textBytes * kMaxTildeGrowth + kTildeAllowance), bodyReader_(body_, tildeBudget_) {}

    void read(std::string_view line, std::size_t lineNumber) {
        if (isBlank(line))
            return;
        if (inHeaders_ && line.front() == '#') {
            header(line.substr(1), lineNumber);
            return;
        }
        inHeaders_ = false;
        if (line.front() == ' ' || line.front() == '\t')
            bodyLine(line, lineNumber);
        else
            headwordLine(line, lineNumber);
    }

    Source finish() {
        finishCard();
        if (source_.cards.empty())
            throw ImportError(name_ + ": holds no entries");
        return std::move(source_);
    }

private:
    void header(std::string_view rest, std::size_t lineNumber) {
        if (rest.starts_with("NAME") && (rest.size() == 4 || rest[4] == ' ' || rest[4] == '\t' || rest[4] == '"'))
            source_.name = headerValue(rest.substr(4));
        // Entries of other files are not pulled in behind the user's back
        // (nor is a path taken from the file followed): say so.
        if (rest.starts_with("INCLUDE"))
            throw ImportError(lineMessage(name_, lineNumber,
                                          "#INCLUDE of other files is not followed; join the files into one first"));
        // #INDEX_LANGUAGE and #CONTENTS_LANGUAGE name the languages; nothing
        // here depends on them, nor on other headers.
    }

    void bodyLine(std::string_view line, std::size_t lineNumber) {
        if (!inCard_)
            throw ImportError(lineMessage(name_, lineNumber, "a body line before any headword"));
        if (!inBody_)
            bodyReader_.startCard(card_.headwords.empty() ? std::string() : card_.headwords.front().text);
        inBody_ = true;
        if (!bodyReader_.parse(line))
            throw ImportError(lineMessage(name_, lineNumber,
                                          "the ~ of this file would repeat its headwords beyond " +
                                              std::to_string(kMaxTildeGrowth) + " times the file's size; refused"));
    }

    void headwordLine(std::string_view line, std::size_t lineNumber) {
        if (inBody_)
            finishCard();
        if (!inCard_) {
            inCard_ = true;
            card_.sourceLine = lineNumber;
        }
        Headword headword = parseHeadword(line);
        if (!headword.text.empty())  // else nothing to index on this line (only {...} parts)
            card_.headwords.push_back(std::move(headword));
    }

    void finishCard() {
        if (!inCard_)
            return;
        std::string bytes = body_.takeBytes();
        if (!card_.headwords.empty())
            source_.cards.add(card_.headwords, std::move(bytes), card_.sourceLine);
        card_ = Card{};
        inCard_ = inBody_ = false;
    }

    const std::string& name_;
    Source source_;
    BodyBuilder body_;
    std::size_t tildeBudget_;
    DslBodyReader bodyReader_;
    Card card_;
    bool inCard_ = false;    // headword lines seen, the card not yet ended
    bool inBody_ = false;    // the card's body has begun
    bool inHeaders_ = true;  // still at the top, where #-headers stand
};

Source parseDslText(const std::string& text, const std::string& name) {
    DslCards cards(text.size(), name);
    LineReader lines(text);
    std::string_view line;
    while (lines.next(line))
        cards.read(line, lines.lineNumber());
    return cards.finish();
}

}  // namespace

Source parseDsl(std::string_view bytes, const std::string& name) {
    return parseDslText(decodeDsl(std::string(bytes)), name);
}

Source readDsl(const SourceFiles& files) { return parseDslText(decodeDsl(files.source.read()), files.source.path()); }

}  // namespace slovar::import
