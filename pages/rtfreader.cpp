#include "pages/rtfreader.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/memorytuning.h"
#include "base/cp1251.h"
#include "base/hexdigit.h"
#include "base/utf.h"

// A compact RTF reader for the page files. It reads what word processors and
// rich-edit controls write and renders only what the viewer shows: text,
// character formatting (bold, italic, underline, strike-out, face, size,
// colour) and paragraph formatting (alignment, indents, spacing). Pictures,
// objects, headers, footers, footnotes, style sheets and document information
// are skipped; a field shows its result.
//
// Paragraphs: every \par (and \sect, \page, \row) ends the paragraph it stands
// in, and the text after the last one is the final paragraph, as in the
// page viewer, whose text always ends with a paragraph of its own. So a
// page ending in "\par}" has an empty last paragraph, and its plain text ends
// with CR LF.
//
// The reader never recurses and never throws for content: groups live on an
// explicit stack whose depth is capped, control words and parameters are cut
// at fixed lengths, and every byte is looked at a bounded number of times.

namespace slovar {
namespace {

// Groups nested deeper than this inside the outermost group are counted but
// share the formatting state of the deepest stacked group.
constexpr std::size_t kMaxGroupDepth = 100000;
// Longest control word kept; longer words are read to their end and ignored.
constexpr int kMaxControlWordLetters = 32;
// Digits of a parameter kept; further digits are read and ignored.
constexpr int kMaxParameterDigits = 10;
// Limits that keep formatting values sane for the layout.
constexpr int kMaxHalfPoints = 3276;  // 1638 pt, the largest size word processors offer
constexpr int kMaxTwips = 31680;      // 22 inches
constexpr int kMaxUnicodeSkip = 16;   // \ucN: fallback characters after \uN
// Text bytes held before they are decoded into their run.
constexpr std::size_t kPendingBytes = 16 * 1024;
// A run this long takes room for the rest of the page at once.
constexpr std::size_t kBigRun = std::size_t{1} << 20;
// A reading that may be stopped looks at its stop flag after this many bytes.
constexpr std::size_t kStopCheckBytes = std::size_t{1} << 20;
// Longest font name kept; every run copies its font's name.
constexpr std::size_t kMaxFontNameBytes = 64;

constexpr int kCodePageWestern = 1252;
constexpr int kCodePageCyrillic = 1251;
constexpr int kCharsetDefault = 1;
constexpr int kCharsetRussian = 204;

// Windows-1252 bytes 0x80..0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

using CodePageTable = std::array<char16_t, 256>;

// The characters of every byte of a code page the reader decodes.
const CodePageTable& codePageTable(int codePage) {
    static const CodePageTable cyrillic = [] {
        CodePageTable t{};
        for (std::size_t b = 0; b < t.size(); ++b)
            t[b] = static_cast<char16_t>(cp1251::toUnicode(static_cast<unsigned char>(b)));
        return t;
    }();
    static const CodePageTable western = [] {
        CodePageTable t{};
        for (std::size_t b = 0; b < t.size(); ++b)
            t[b] = b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : static_cast<char16_t>(b);
        return t;
    }();
    return codePage == kCodePageCyrillic ? cyrillic : western;
}

char16_t decodeByte(int codePage, unsigned char byte) { return codePageTable(codePage)[byte]; }

// The code pages the reader decodes; anything else falls back to Western.
int supportedCodePage(int codePage) { return codePage == kCodePageCyrillic ? kCodePageCyrillic : kCodePageWestern; }

enum class Destination : std::uint8_t { Text, Skip, FontTable, ColorTable };

struct State {
    Destination dest = Destination::Text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    VerticalAlignment vertical = VerticalAlignment::Normal;
    int font = -1;        // font number; -1 until \f, meaning the \deff font
    int halfPoints = 0;   // 0 = the viewer's default size
    int color = 0;        // colour table index; 0 = the default colour
    int unicodeSkip = 1;  // \uc
    ParagraphFormat para;
};

struct Font {
    std::string name;  // bytes in the font's own code page, until ';'
    int charset = -1;
    bool nameDone = false;
};

// clang-format off
enum class Word : std::uint8_t {
    Par, Line, Tab, Cell,
    Emdash, Endash, Emspace, Enspace, Qmspace, Bullet, Lquote, Rquote, Ldblquote, Rdblquote,
    Zwj, Zwnj, Ltrmark, Rtlmark,
    Bold, Italic, Underline, UnderlineNone, Strike, Super, Sub, NoSuperSub, FontNum, FontSize, ColorIndex, Plain,
    Pard, AlignLeft, AlignRight, AlignCenter, AlignJustify,
    LeftIndent, RightIndent, FirstIndent, SpaceBefore, SpaceAfter,
    DefaultFont, Ansi, AnsiCodePage, UnicodeSkip, Unicode, Bin,
    Charset, Red, Green, Blue,
    FontTable, ColorTable, SkipDestination,
};

const std::unordered_map<std::string_view, Word>& keywords() {
    static const std::unordered_map<std::string_view, Word> table = [] {
        std::unordered_map<std::string_view, Word> t = {
            {"par", Word::Par}, {"sect", Word::Par}, {"page", Word::Par}, {"row", Word::Par},
            {"line", Word::Line}, {"tab", Word::Tab}, {"cell", Word::Cell},
            {"emdash", Word::Emdash}, {"endash", Word::Endash}, {"emspace", Word::Emspace},
            {"enspace", Word::Enspace}, {"qmspace", Word::Qmspace}, {"bullet", Word::Bullet},
            {"lquote", Word::Lquote}, {"rquote", Word::Rquote},
            {"ldblquote", Word::Ldblquote}, {"rdblquote", Word::Rdblquote},
            {"zwj", Word::Zwj}, {"zwnj", Word::Zwnj}, {"ltrmark", Word::Ltrmark},
            {"rtlmark", Word::Rtlmark},
            {"b", Word::Bold}, {"i", Word::Italic},
            {"ul", Word::Underline}, {"uld", Word::Underline}, {"uldb", Word::Underline},
            {"ulw", Word::Underline}, {"uldash", Word::Underline}, {"uldashd", Word::Underline},
            {"uldashdd", Word::Underline}, {"ulth", Word::Underline}, {"ulwave", Word::Underline},
            {"ulhwave", Word::Underline}, {"ululdbwave", Word::Underline},
            {"ulnone", Word::UnderlineNone},
            {"strike", Word::Strike}, {"striked", Word::Strike},
            {"super", Word::Super}, {"sub", Word::Sub}, {"nosupersub", Word::NoSuperSub},
            {"f", Word::FontNum}, {"fs", Word::FontSize}, {"cf", Word::ColorIndex},
            {"plain", Word::Plain}, {"pard", Word::Pard},
            {"ql", Word::AlignLeft}, {"qr", Word::AlignRight}, {"qc", Word::AlignCenter},
            {"qj", Word::AlignJustify}, {"qd", Word::AlignJustify},
            {"li", Word::LeftIndent}, {"ri", Word::RightIndent}, {"fi", Word::FirstIndent},
            {"sb", Word::SpaceBefore}, {"sa", Word::SpaceAfter},
            {"deff", Word::DefaultFont}, {"ansi", Word::Ansi}, {"mac", Word::Ansi},
            {"pc", Word::Ansi}, {"pca", Word::Ansi},
            {"ansicpg", Word::AnsiCodePage}, {"uc", Word::UnicodeSkip}, {"u", Word::Unicode},
            {"bin", Word::Bin}, {"fcharset", Word::Charset},
            {"red", Word::Red}, {"green", Word::Green}, {"blue", Word::Blue},
            {"fonttbl", Word::FontTable}, {"colortbl", Word::ColorTable},
        };
        // Destinations whose content the viewer does not show.
        for (std::string_view name : {
                 "stylesheet", "info", "header", "headerl", "headerr", "headerf",
                 "footer", "footerl", "footerr", "footerf", "footnote", "annotation",
                 "atnid", "atnauthor", "atrfstart", "atrfend", "pict", "object", "objdata",
                 "shppict", "nonshppict", "shp", "shpinst", "fldinst", "xe", "tc", "txe", "rxe",
                 "bkmkstart", "bkmkend", "listtable", "listoverridetable", "revtbl", "rsidtbl",
                 "themedata", "colorschememapping", "latentstyles", "datastore", "xmlnstbl",
                 "generator", "pgdsctbl", "filetbl", "template", "userprops", "docvar",
                 "ftnsep", "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn",
                 "pnseclvl", "pn", "mmathPr", "wgrffmtfilter", "passwordhash", "fchars",
                 "lchars", "private", "nesttableprops", "nonesttables"})
            t.emplace(name, Word::SkipDestination);
        return t;
    }();
    return table;
}
// clang-format on

bool isLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// A byte that is text in a text destination and nothing else: not a group
// brace, a backslash, a line end or another control byte.
bool isPlainTextByte(unsigned char c) { return c >= 0x20 && c != '\\' && c != '{' && c != '}'; }
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

int clampTwips(int v) { return std::clamp(v, -kMaxTwips, kMaxTwips); }

class RtfReader {
public:
    explicit RtfReader(std::string_view bytes, const std::atomic<bool>* stop = nullptr)
        : in_(bytes), heap_(bytes.size()), stop_(stop) {
        doc_.paragraphs.emplace_back();
        stack_.emplace_back();
    }

    RichDocument read() {
        std::size_t pos = in_.find('{');  // looksLikeRtf has checked what precedes it
        pos_ = pos == std::string_view::npos ? in_.size() : pos;
        std::size_t nextStopCheck = pos_ + kStopCheckBytes;
        while (pos_ < in_.size() && !finished_) {
            if (stop_ && pos_ >= nextStopCheck) {
                if (stop_->load(std::memory_order_relaxed))
                    break;
                nextStopCheck = pos_ + kStopCheckBytes;
            }
            const auto c = static_cast<unsigned char>(in_[pos_]);
            switch (c) {
            case '{':
                ++pos_;
                pushGroup();
                break;
            case '}':
                ++pos_;
                popGroup();
                break;
            case '\\':
                if (!hexTextByte())
                    controlWord();
                break;
            case '\r':
            case '\n':
                ++pos_;  // line ends in RTF source are not text
                break;
            default:
                if (isPlainTextByte(c) && pendingSkip_ == 0 && state().dest == Destination::Text) {
                    // A run of text bytes goes to the pending bytes at once.
                    const std::size_t start = pos_;
                    const std::size_t stop = std::min(in_.size(), pos_ + kPendingBytes);
                    do
                        ++pos_;
                    while (pos_ < stop && isPlainTextByte(static_cast<unsigned char>(in_[pos_])));
                    pendingBytes_.append(in_.data() + start, pos_ - start);
                    flushLongBytes();
                } else {
                    ++pos_;
                    textByte(c);
                }
                break;
            }
        }
        flushBytes();
        doc_.paragraphs.back().format = lastParaFormat_;
        return std::move(doc_);
    }

private:
    State& state() { return stack_.back(); }

    // The common case of \'hh, a byte of text, read without the general path
    // of control symbols: false, having read nothing, for any other case.
    bool hexTextByte() {
        if (in_.size() - pos_ < 4 || in_[pos_ + 1] != '\'' || pendingSkip_ > 0 || state().dest != Destination::Text)
            return false;
        const int hi = hexDigitValue(in_[pos_ + 2]);
        const int lo = hexDigitValue(in_[pos_ + 3]);
        if (hi < 0 || lo < 0)
            return false;
        pendingBytes_.push_back(static_cast<char>(hi * 16 + lo));
        pos_ += 4;
        flushLongBytes();
        return true;
    }

    // A long stretch of text is decoded as it goes, a piece at a time, so
    // that the bytes waiting for it stay few.
    void flushLongBytes() {
        if (pendingBytes_.size() >= kPendingBytes)
            flushBytes();
    }

    void pushGroup() {
        flushBytes();
        pendingSkip_ = 0;
        // stack_ holds the state outside every group and the outermost group's.
        if (stack_.size() >= kMaxGroupDepth + 2) {
            ++unstackedDepth_;
            return;
        }
        State copy = stack_.back();
        stack_.push_back(copy);
    }

    void popGroup() {
        flushBytes();
        pendingSkip_ = 0;
        if (unstackedDepth_ > 0) {
            --unstackedDepth_;
            return;
        }
        if (stack_.size() <= 2) {
            // The outermost group has closed: the page's rich text ends here,
            // and what follows is not read.
            finished_ = true;
            return;
        }
        const Destination leaving = stack_.back().dest;
        if (leaving == Destination::FontTable || leaving == Destination::ColorTable) {
            finishFontEntry();
            fontsChanged();
        }
        stack_.pop_back();
        runOpen_ = false;
    }

    // --- text ------------------------------------------------------------

    void textByte(unsigned char c) {
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        switch (state().dest) {
        case Destination::Text:
            if (c == '\t') {
                flushBytes();
                appendChar(u'\t');
            } else if (c >= 0x20) {
                pendingBytes_.push_back(static_cast<char>(c));
            }
            // Other control bytes are not text in RTF.
            break;
        case Destination::FontTable:
            if (c == ';')
                finishFontEntry();
            else if (c >= 0x20)
                addToFontName(c);
            break;
        case Destination::ColorTable:
            if (c == ';')
                finishColor();
            break;
        case Destination::Skip:
            break;
        }
    }

    // A run of text bytes and \'hh escapes is decoded together, in the code
    // page of the current font.
    void flushBytes() {
        if (pendingBytes_.empty())
            return;
        const CodePageTable& table = codePageTable(currentCodePage());
        decoded_.resize(pendingBytes_.size());
        char16_t* out = decoded_.data();
        for (char b : pendingBytes_) {
            const char16_t ch = table[static_cast<unsigned char>(b)];
            *out = ch;
            out += ch >= 0x20 || ch == u'\t' ? 1 : 0;
        }
        pendingBytes_.clear();
        appendText(std::u16string_view(decoded_.data(), static_cast<std::size_t>(out - decoded_.data())));
    }

    void appendChar(char16_t ch) { appendText(std::u16string_view(&ch, 1)); }

    void appendText(std::u16string_view text) {
        if (text.empty())
            return;
        Paragraph& p = doc_.paragraphs.back();
        if (!runOpen_) {
            CharFormat f = currentCharFormat();
            if (p.runs.empty() || !(p.runs.back().format == f))
                p.runs.push_back(TextRun{{}, std::move(f)});
            runOpen_ = true;
        }
        std::u16string& run = p.runs.back().text;
        // One run can hold a whole page. A big one grows fivefold at a time,
        // or to what the rest of the page can hold (a character a byte at
        // most), in large pages: few copies, and only what is written is
        // ever touched.
        if (run.size() + text.size() > run.capacity() && run.size() + text.size() >= kBigRun)
            reserveBigText(run, run.size() + text.size() + std::min(in_.size() - pos_, 4 * run.size()));
        run.append(text);
        lastParaFormat_ = state().para;
    }

    // \uN: a UTF-16 unit. Characters that the viewer's document would take as
    // a paragraph or frame break are kept out of the text.
    void appendUnicode(int value) {
        char16_t ch = static_cast<char16_t>(value);
        if (ch < 0x20 && ch != u'\t')
            return;
        if (ch == 0x2029)
            ch = 0x2028;
        else if (ch == 0xFDD0 || ch == 0xFDD1)
            ch = 0xFFFD;
        flushBytes();
        appendChar(ch);
    }

    void endParagraph() {
        flushBytes();
        Paragraph& p = doc_.paragraphs.back();
        p.format = state().para;
        doc_.paragraphs.emplace_back();
        heap_.grown();
        lastParaFormat_ = state().para;
        runOpen_ = false;
    }

    CharFormat currentCharFormat() const {
        const State& s = stack_.back();
        CharFormat f;
        f.bold = s.bold;
        f.italic = s.italic;
        f.underline = s.underline;
        f.strikeOut = s.strikeOut;
        f.verticalAlignment = s.vertical;
        f.fontFamily = fontFamily(s.font < 0 ? defaultFont_ : s.font);
        f.pointSize = s.halfPoints / 2.0;
        if (s.color > 0 && static_cast<std::size_t>(s.color) < colors_.size())
            f.color = colors_[s.color];
        return f;
    }

    // --- fonts and colours ---------------------------------------------

    const Font* findFont(int number) const {
        auto it = fonts_.find(number);
        return it == fonts_.end() ? nullptr : &it->second;
    }

    // The UTF-8 name of a font, or empty for a font the table does not
    // name; the last one asked for is kept, as runs mostly share their font.
    const std::string& fontFamily(int number) const {
        if (!fontNameValid_ || number != fontNameFont_) {
            const Font* font = findFont(number);
            fontName_ = font ? fontNameUtf8(*font) : std::string();
            fontNameFont_ = number;
            fontNameValid_ = true;
        }
        return fontName_;
    }

    int codePageOfCharset(int charset) const {
        if (charset < 0 || charset == kCharsetDefault)
            return documentCodePage_;
        if (charset == kCharsetRussian)
            return kCodePageCyrillic;
        return kCodePageWestern;  // ANSI and every charset not decoded here
    }

    int currentCodePage() {
        const int font = state().font < 0 ? defaultFont_ : state().font;
        if (!codePageCacheValid_ || font != cachedFont_) {
            const Font* f = findFont(font);
            cachedCodePage_ = codePageOfCharset(f ? f->charset : -1);
            cachedFont_ = font;
            codePageCacheValid_ = true;
        }
        return cachedCodePage_;
    }

    std::string fontNameUtf8(const Font& font) const {
        std::string name = font.name;
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        const int cp = codePageOfCharset(font.charset);
        std::u16string decoded;
        decoded.reserve(name.size());
        for (char b : name)
            decoded.push_back(decodeByte(cp, static_cast<unsigned char>(b)));
        return utf::toUtf8(decoded);
    }

    void addToFontName(unsigned char c) {
        if (currentFont_ && !currentFont_->nameDone && currentFont_->name.size() < kMaxFontNameBytes) {
            currentFont_->name.push_back(static_cast<char>(c));
            fontNameValid_ = false;
        }
    }

    // The font table or the document's code page changed: what was worked
    // out from them is worked out again.
    void fontsChanged() {
        codePageCacheValid_ = false;
        fontNameValid_ = false;
    }

    void finishFontEntry() {
        if (currentFont_)
            currentFont_->nameDone = true;
    }

    void finishColor() {
        if (colorSet_)
            colors_.push_back((std::uint32_t(red_) << 16) | (std::uint32_t(green_) << 8) | std::uint32_t(blue_));
        else
            colors_.push_back(std::nullopt);  // "auto": the default text colour
        red_ = green_ = blue_ = 0;
        colorSet_ = false;
        runOpen_ = false;
    }

    // --- control words ---------------------------------------------------

    void controlWord() {
        ++pos_;  // the backslash
        if (pos_ >= in_.size())
            return;
        const auto first = static_cast<unsigned char>(in_[pos_]);
        if (!isLetter(first)) {
            ++pos_;
            controlSymbol(first);
            return;
        }

        const std::size_t nameStart = pos_;
        while (pos_ < in_.size() && isLetter(static_cast<unsigned char>(in_[pos_])))
            ++pos_;
        const std::size_t nameLength = pos_ - nameStart;

        bool hasParam = false;
        long long param = 0;
        bool negative = false;
        if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() &&
            isDigit(static_cast<unsigned char>(in_[pos_ + 1]))) {
            negative = true;
            ++pos_;
        }
        int digits = 0;
        while (pos_ < in_.size() && isDigit(static_cast<unsigned char>(in_[pos_]))) {
            if (digits < kMaxParameterDigits)
                param = param * 10 + (in_[pos_] - '0');
            ++digits;
            hasParam = true;
            ++pos_;
        }
        if (negative)
            param = -param;
        param = std::clamp<long long>(param, INT_MIN, INT_MAX);
        if (pos_ < in_.size() && in_[pos_] == ' ')
            ++pos_;  // the delimiting space belongs to the control word

        if (nameLength > static_cast<std::size_t>(kMaxControlWordLetters)) {
            consumeSkippedChar();
            return;
        }
        const std::string_view name = in_.substr(nameStart, nameLength);
        const auto& table = keywords();
        const auto it = table.find(name);
        if (it == table.end()) {
            consumeSkippedChar();
            return;
        }
        applyWord(it->second, hasParam, static_cast<int>(param));
    }

    // A control word or symbol standing in the fallback of \uN counts as one
    // of its characters. Returns true when it was swallowed that way.
    bool consumeSkippedChar() {
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return true;
        }
        return false;
    }

    void controlSymbol(unsigned char c) {
        if (c == '\'') {
            hexByte();
            return;
        }
        if (c == '*') {
            // An ignorable destination: none of them is shown in the viewer.
            flushBytes();
            state().dest = Destination::Skip;
            return;
        }
        if (c == '\\' || c == '{' || c == '}') {
            textByte(c);
            return;
        }
        if (consumeSkippedChar())
            return;
        if (state().dest != Destination::Text)
            return;
        switch (c) {
        case '~':
            flushBytes();
            appendChar(0x00A0);
            break;
        case '_':
            flushBytes();
            appendChar(0x2011);
            break;
        case '-':
            // Optional hyphen: a character of the text (shown only where a
            // line breaks at it), so it takes an offset like any other.
            flushBytes();
            appendChar(0x00AD);
            break;
        case '\r':
        case '\n':
            endParagraph();
            break;
        case '\t':
            flushBytes();
            appendChar(u'\t');
            break;
        default:
            break;  // \: \| and unknown symbols
        }
    }

    void hexByte() {
        int value = -1;
        if (pos_ + 1 < in_.size()) {
            const int hi = hexDigitValue(in_[pos_]);
            const int lo = hexDigitValue(in_[pos_ + 1]);
            if (hi >= 0 && lo >= 0)
                value = hi * 16 + lo;
        }
        if (value < 0) {
            // A truncated \'h: skip the one hex digit there is, show nothing.
            if (pos_ < in_.size() && hexDigitValue(in_[pos_]) >= 0)
                ++pos_;
            consumeSkippedChar();
            return;
        }
        pos_ += 2;
        if (consumeSkippedChar())
            return;
        const Destination dest = state().dest;
        if (dest == Destination::Text) {
            // Decoded later with the run it belongs to; bytes that decode to
            // control characters are dropped then.
            pendingBytes_.push_back(static_cast<char>(value));
        } else if (dest == Destination::FontTable) {
            addToFontName(static_cast<unsigned char>(value));
        }
    }

    void applyWord(Word word, bool hasParam, int param) {
        if (applyInAnyDestination(word, param))
            return;
        if (consumeSkippedChar())
            return;
        const Destination dest = state().dest;
        if (dest == Destination::FontTable) {
            applyFontTableWord(word, param);
            return;
        }
        if (dest == Destination::ColorTable) {
            applyColorTableWord(word, param);
            return;
        }
        if (dest == Destination::Skip)
            return;
        if (word == Word::Par) {
            endParagraph();
            return;
        }
        if (const char16_t c = characterOf(word)) {
            flushBytes();
            appendChar(c);
            return;
        }
        // Formatting: the pending bytes belong to the format before the change.
        flushBytes();
        runOpen_ = false;
        const bool on = !hasParam || param != 0;
        if (!applyCharacterFormat(word, on, param) && !applyParagraphFormat(word, param))
            applyDocumentWord(word, param);
    }

    // The words that act in any destination; false for any other word.
    bool applyInAnyDestination(Word word, int param) {
        State& s = state();
        switch (word) {
        case Word::Bin: {
            flushBytes();
            const std::size_t n = param > 0 ? static_cast<std::size_t>(param) : 0;
            pos_ += std::min(n, in_.size() - pos_);
            consumeSkippedChar();
            return true;
        }
        case Word::UnicodeSkip:
            s.unicodeSkip = std::clamp(param, 0, kMaxUnicodeSkip);
            return true;
        case Word::Unicode: {
            if (consumeSkippedChar())
                return true;
            int value = param < 0 ? param + 65536 : param;
            value = std::clamp(value, 0, 0xFFFF);
            if (s.dest == Destination::Text)
                appendUnicode(value);
            pendingSkip_ = s.unicodeSkip;
            return true;
        }
        case Word::FontTable:
            flushBytes();
            s.dest = Destination::FontTable;
            currentFont_ = nullptr;
            return true;
        case Word::ColorTable:
            flushBytes();
            s.dest = Destination::ColorTable;
            colors_.clear();
            return true;
        case Word::SkipDestination:
            flushBytes();
            s.dest = Destination::Skip;
            return true;
        default:
            return false;
        }
    }

    void applyFontTableWord(Word word, int param) {
        if (word == Word::FontNum) {
            finishFontEntry();
            currentFont_ = &fonts_[param];
            *currentFont_ = Font{};
            fontsChanged();
        } else if (word == Word::Charset && currentFont_) {
            currentFont_->charset = param;
            fontsChanged();
        }
    }

    void applyColorTableWord(Word word, int param) {
        const int v = std::clamp(param, 0, 255);
        if (word == Word::Red)
            red_ = v;
        else if (word == Word::Green)
            green_ = v;
        else if (word == Word::Blue)
            blue_ = v;
        else
            return;
        colorSet_ = true;
    }

    // The character a word stands for in the text; 0 for a word that is no
    // character.
    static char16_t characterOf(Word word) {
        // clang-format off
        switch (word) {
        case Word::Line: return 0x2028;
        case Word::Tab:
        case Word::Cell: return u'\t';
        case Word::Emdash: return 0x2014;
        case Word::Endash: return 0x2013;
        case Word::Emspace: return 0x2003;
        case Word::Enspace: return 0x2002;
        case Word::Qmspace: return 0x2005;
        case Word::Bullet: return 0x2022;
        case Word::Lquote: return 0x2018;
        case Word::Rquote: return 0x2019;
        case Word::Ldblquote: return 0x201C;
        case Word::Rdblquote: return 0x201D;
        case Word::Zwj: return 0x200D;
        case Word::Zwnj: return 0x200C;
        case Word::Ltrmark: return 0x200E;
        case Word::Rtlmark: return 0x200F;
        default: return 0;
        }
        // clang-format on
    }

    // false for a word that sets no character format.
    bool applyCharacterFormat(Word word, bool on, int param) {
        State& s = state();
        // clang-format off
        switch (word) {
        case Word::Bold: s.bold = on; return true;
        case Word::Italic: s.italic = on; return true;
        case Word::Underline: s.underline = on; return true;
        case Word::UnderlineNone: s.underline = false; return true;
        case Word::Strike: s.strikeOut = on; return true;
        case Word::Super: s.vertical = on ? VerticalAlignment::Superscript : VerticalAlignment::Normal; return true;
        case Word::Sub: s.vertical = on ? VerticalAlignment::Subscript : VerticalAlignment::Normal; return true;
        case Word::NoSuperSub: s.vertical = VerticalAlignment::Normal; return true;
        case Word::FontNum: s.font = param; return true;
        case Word::FontSize: s.halfPoints = std::clamp(param, 0, kMaxHalfPoints); return true;
        case Word::ColorIndex: s.color = std::max(param, 0); return true;
        case Word::Plain:
            s.bold = s.italic = s.underline = s.strikeOut = false;
            s.vertical = VerticalAlignment::Normal;
            s.font = -1;
            s.halfPoints = 0;
            s.color = 0;
            return true;
        default: return false;
        }
        // clang-format on
    }

    // false for a word that sets no paragraph format.
    bool applyParagraphFormat(Word word, int param) {
        ParagraphFormat& para = state().para;
        // clang-format off
        switch (word) {
        case Word::Pard: para = ParagraphFormat{}; return true;
        case Word::AlignLeft: para.alignment = Alignment::Left; return true;
        case Word::AlignRight: para.alignment = Alignment::Right; return true;
        case Word::AlignCenter: para.alignment = Alignment::Center; return true;
        case Word::AlignJustify: para.alignment = Alignment::Justify; return true;
        case Word::LeftIndent: para.leftIndentTwips = clampTwips(param); return true;
        case Word::RightIndent: para.rightIndentTwips = clampTwips(param); return true;
        case Word::FirstIndent: para.firstIndentTwips = clampTwips(param); return true;
        case Word::SpaceBefore: para.spaceBeforeTwips = std::clamp(param, 0, kMaxTwips); return true;
        case Word::SpaceAfter: para.spaceAfterTwips = std::clamp(param, 0, kMaxTwips); return true;
        default: return false;
        }
        // clang-format on
    }

    // The document's default font and code page.
    void applyDocumentWord(Word word, int param) {
        switch (word) {
        case Word::DefaultFont:
            defaultFont_ = param;
            break;
        case Word::Ansi:
            documentCodePage_ = kCodePageWestern;
            break;
        case Word::AnsiCodePage:
            documentCodePage_ = supportedCodePage(param);
            break;
        default:
            return;
        }
        fontsChanged();
    }

    std::string_view in_;
    LargePageHeap heap_;  // a big page's paragraphs and runs come in large pages
    const std::atomic<bool>* stop_;
    std::size_t pos_ = 0;
    bool finished_ = false;

    RichDocument doc_;
    std::vector<State> stack_;  // stack_[0] is outside every group
    std::size_t unstackedDepth_ = 0;
    ParagraphFormat lastParaFormat_;
    bool runOpen_ = false;  // the last run of the paragraph has the current format

    std::string pendingBytes_;
    std::u16string decoded_;
    int pendingSkip_ = 0;  // fallback characters of \uN still to skip

    std::unordered_map<int, Font> fonts_;
    Font* currentFont_ = nullptr;
    int defaultFont_ = 0;
    int documentCodePage_ = kCodePageWestern;
    bool codePageCacheValid_ = false;
    int cachedFont_ = 0;
    int cachedCodePage_ = kCodePageWestern;
    mutable bool fontNameValid_ = false;
    mutable int fontNameFont_ = 0;
    mutable std::string fontName_;

    std::vector<std::optional<std::uint32_t>> colors_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorSet_ = false;
};

}  // namespace

bool looksLikeRtf(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return bytes.substr(i, 5) == "{\\rtf";
}

namespace {

// The viewer's text of a plain-text page: every byte is one character, and a
// CR LF stays two: only a lone CR or a lone LF grows, by one, into the
// break's CR LF. Sized exactly, so the text is allocated once (in large pages,
// see memorytuning.h), and written through a table of the code page (a page may be
// a hundred megabytes).
std::u16string plainPageText(std::string_view bytes) {
    static const std::array<char16_t, 256> kUnicode = [] {
        std::array<char16_t, 256> table{};
        for (std::size_t b = 0; b < table.size(); ++b)
            table[b] = static_cast<char16_t>(cp1251::toUnicode(static_cast<unsigned char>(b)));
        return table;
    }();
    const std::size_t n = bytes.size();
    const char* const data = bytes.data();
    // Line ends are rare beside the other bytes: found with memchr.
    std::size_t size = n;
    for (const char end : {'\r', '\n'}) {
        for (const char* p = data; (p = static_cast<const char*>(std::memchr(p, end, n - (p - data)))); ++p) {
            const std::size_t i = static_cast<std::size_t>(p - data);
            if (end == '\n' ? i == 0 || data[i - 1] != '\r' : i + 1 == n || data[i + 1] != '\n')
                ++size;
        }
    }
    std::u16string text;
    reserveBigText(text, size);
    // Written a slice at a time through a buffer: a string of the whole size
    // would first be filled with zeros.
    constexpr std::size_t kSlice = 16 * 1024;
    char16_t slice[kSlice + 1];
    std::size_t i = 0;
    while (i < n) {
        char16_t* out = slice;
        const std::size_t stop = std::min(n, i + kSlice / 2);
        for (; i < stop; ++i) {
            const auto c = static_cast<unsigned char>(data[i]);
            if (c == '\r' || c == '\n') {
                if (c == '\r' && i + 1 < n && data[i + 1] == '\n')
                    ++i;
                *out++ = u'\r';
                *out++ = u'\n';
            } else {
                *out++ = kUnicode[c];
            }
        }
        text.append(slice, static_cast<std::size_t>(out - slice));
    }
    return text;
}

}  // namespace

RichDocument readPlainText(std::string_view bytes) {
    const std::u16string text = plainPageText(bytes);
    RichDocument doc;
    std::u16string_view rest = text;
    while (true) {
        const std::size_t end = rest.find(u"\r\n");
        const std::u16string_view line = rest.substr(0, end);
        Paragraph& paragraph = doc.paragraphs.emplace_back();
        if (!line.empty())
            paragraph.runs.push_back(TextRun{std::u16string(line), {}});
        if (end == std::u16string_view::npos)
            break;
        rest.remove_prefix(end + 2);
    }
    return doc;
}

std::u16string readPagePlainText(std::string_view bytes) {
    if (looksLikeRtf(bytes))
        return readRichText(bytes).plainText();
    return plainPageText(bytes);
}

RichDocument readPage(std::string_view bytes) {
    if (looksLikeRtf(bytes))
        return RtfReader(bytes).read();
    RichDocument doc;
    doc.plainPage = plainPageText(bytes);
    return doc;
}

RichDocument readRichText(std::string_view bytes) {
    if (!looksLikeRtf(bytes))
        return readPlainText(bytes);
    return RtfReader(bytes).read();
}

RichDocument readRichText(std::string_view bytes, const std::atomic<bool>* stop) {
    if (!looksLikeRtf(bytes))
        return readPlainText(bytes);
    return RtfReader(bytes, stop).read();
}

}  // namespace slovar
