#pragma once
// A page as the rich-text reader understands it: paragraphs of formatted text
// runs. Plain C++, no widgets; the viewer turns it into a QTextDocument
// (textdocumentbuilder.h).
//
// Text here is UTF-16: a page may hold characters (\uN, stress marks) that
// Windows-1251 cannot, and the viewer counts offsets in UTF-16 units.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace slovar {

class PageReading;

// Raised or lowered text (\\super, \\sub), as a small-print index.
enum class VerticalAlignment { Normal, Superscript, Subscript };

struct CharFormat {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::string fontFamily;              // UTF-8; empty = the viewer's default
    double pointSize = 0;                // 0 = the viewer's default
    std::optional<std::uint32_t> color;  // 0xRRGGBB; empty = default text colour
    VerticalAlignment verticalAlignment = VerticalAlignment::Normal;
    bool operator==(const CharFormat&) const = default;
};

enum class Alignment { Left, Right, Center, Justify };

struct ParagraphFormat {
    Alignment alignment = Alignment::Left;
    int leftIndentTwips = 0;
    int rightIndentTwips = 0;
    int firstIndentTwips = 0;
    int spaceBeforeTwips = 0;
    int spaceAfterTwips = 0;
    bool operator==(const ParagraphFormat&) const = default;
};

struct TextRun {
    std::u16string text;  // never holds a paragraph break; \line is U+2028, \tab U+0009
    CharFormat format;
};

struct Paragraph {
    ParagraphFormat format;
    std::vector<TextRun> runs;
};

struct RichDocument {
    std::vector<Paragraph> paragraphs;  // at least one paragraph, unless plainPage is set

    // A plain-text page (readPage) keeps its whole text here instead, and
    // paragraphs stays empty: the viewer's plain text itself, CR LF between
    // paragraphs, every paragraph in the default formats. One string of two
    // bytes a character, where a paragraph and a run for every line of a big
    // page would cost several times that.
    std::optional<std::u16string> plainPage;

    // A big page still being read (pageload.h): then paragraphs (or
    // plainPage) are only its first paragraphs, the last of them perhaps
    // only its start, and whole() is the whole page.
    std::shared_ptr<PageReading> rest;
    // The whole page: this, or once it is read, the page rest reads (waiting
    // for it).
    const RichDocument& whole() const;

    // The viewer's plain text: paragraphs joined by CR LF (each break counts as
    // two characters), the offsets every search and selection use.
    std::u16string plainText() const;
    // Length of each paragraph's text, without its break. Both are of the
    // whole page.
    std::vector<int> paragraphLengths() const;
};

}  // namespace slovar
