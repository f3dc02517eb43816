#include "textdocumentbuilder.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <string_view>
#include <vector>

#include "richdocument.h"

namespace slovar {
namespace {

// Twips are 1/1440 inch; at 96 pixels an inch a pixel is 15 twips.
constexpr double kTwipsPerPixel = 15.0;

Qt::Alignment toQt(Alignment a) {
    switch (a) {
    case Alignment::Right:
        return Qt::AlignRight;
    case Alignment::Center:
        return Qt::AlignHCenter;
    case Alignment::Justify:
        return Qt::AlignJustify;
    case Alignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

QTextBlockFormat toQt(const ParagraphFormat& p) {
    QTextBlockFormat f;
    f.setAlignment(toQt(p.alignment));
    f.setLeftMargin(p.leftIndentTwips / kTwipsPerPixel);
    f.setRightMargin(p.rightIndentTwips / kTwipsPerPixel);
    f.setTextIndent(p.firstIndentTwips / kTwipsPerPixel);
    f.setTopMargin(p.spaceBeforeTwips / kTwipsPerPixel);
    f.setBottomMargin(p.spaceAfterTwips / kTwipsPerPixel);
    return f;
}

QTextCharFormat toQt(const CharFormat& c) {
    QTextCharFormat f;
    if (c.bold)
        f.setFontWeight(QFont::Bold);
    if (c.italic)
        f.setFontItalic(true);
    if (c.underline)
        f.setFontUnderline(true);
    if (c.strikeOut)
        f.setFontStrikeOut(true);
    if (!c.fontFamily.empty())
        f.setFontFamilies(QStringList{QString::fromStdString(c.fontFamily)});
    if (c.pointSize > 0)
        f.setFontPointSize(c.pointSize);
    if (c.color)
        f.setForeground(QColor::fromRgb(static_cast<QRgb>(*c.color)));
    if (c.verticalAlignment == VerticalAlignment::Superscript)
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (c.verticalAlignment == VerticalAlignment::Subscript)
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    return f;
}

// A long paragraph's block ends after the first space that follows soft
// characters, or at hard when no space comes before it. A cut may end a
// screen line early, so a rich page, whose paragraphs are articles, is cut
// only past 32,768 characters, far beyond a long article; a plain page, often
// one long line, is cut at 4,096, which shows the first screen of a 10 MB line
// about twice as fast as cuts at 8,192.
struct BlockLimits {
    int soft;
    int hard;
};
constexpr BlockLimits kPlainLimits{kPlainPageBlockLimit / 2, kPlainPageBlockLimit};
constexpr BlockLimits kRichLimits{kRichPageBlockLimit / 2, kRichPageBlockLimit};
// The user state of a block of a cut paragraph holds two flags: the block
// continues the paragraph of the block before it, and its paragraph goes on
// in the block after it. Both sides of every cut say so, so that an edit that
// joins or splits blocks can set them right (keepParagraphsAfterEdit); a
// block made any other way (typed, pasted) has the state -1, no flag.
constexpr int kContinues = 1;
constexpr int kGoesOn = 2;

int flagsOf(const QTextBlock& block) { return std::max(block.userState(), 0); }

void setFlag(QTextBlock block, int flag, bool on) {
    const int flags = on ? flagsOf(block) | flag : flagsOf(block) & ~flag;
    if (flags != flagsOf(block))
        block.setUserState(flags ? flags : -1);
}

// Marks a cut between block and the block before it.
void markCut(const QTextBlock& block) {
    setFlag(block.previous(), kGoesOn, true);
    setFlag(block, kContinues, true);
}
// Plain pages go into the document in pieces of about this many characters,
// so that no copy of the whole text is made on the way.
constexpr qsizetype kPlainPiece = 64 * 1024;

// How much of text still goes into the current block, which already holds
// blockLength characters; ends tells whether the block ends after that much.
std::size_t fitting(std::u16string_view text, int blockLength, const BlockLimits& limits, bool& ends) {
    ends = false;
    if (blockLength + text.size() <= static_cast<std::size_t>(limits.soft))
        return text.size();
    const std::size_t softFrom = blockLength < limits.soft ? limits.soft - blockLength : 0;
    const std::size_t hard = static_cast<std::size_t>(limits.hard - blockLength);
    const std::size_t space = text.substr(0, std::min(hard, text.size())).find(u' ', softFrom);
    // A space that ends the text is left for the next text, if any, to cut
    // after: a paragraph that ends there needs no block of nothing after it.
    if (space != std::u16string_view::npos && space + 1 < text.size()) {
        ends = true;
        return space + 1;
    }
    if (text.size() <= hard)
        return text.size();
    // A surrogate pair, and a letter with its combining marks (a stress
    // mark), stay in one block; a text of nothing but marks is cut anyway.
    std::size_t cut = hard;
    for (int back = 0; back < 8 && cut > 1 && (QChar::isHighSurrogate(text[cut - 1]) || QChar(text[cut]).isMark());
         ++back)
        --cut;
    ends = true;
    return cut;
}

QString qtText(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Appends text to a run of paragraphs gathered for one insertion, cutting long
// paragraphs; starts collects where the continuing blocks begin (positions in
// pending).
void appendCut(QString& pending, std::vector<qsizetype>& starts, int& blockLength, const BlockLimits& limits,
               std::u16string_view text) {
    while (!text.empty()) {
        bool ends = false;
        const std::size_t n = fitting(text, blockLength, limits, ends);
        pending.append(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(n));
        blockLength += static_cast<int>(n);
        text.remove_prefix(n);
        if (ends) {
            pending += QChar::ParagraphSeparator;
            starts.push_back(pending.size());
            blockLength = 0;
        }
    }
}

// Inserts gathered text at the end of doc and marks the blocks that continue a paragraph.
void insertPending(QTextCursor& cursor, QString& pending, std::vector<qsizetype>& starts,
                   const QTextCharFormat& format) {
    if (pending.isEmpty())
        return;
    const int base = cursor.position();
    cursor.insertText(pending, format);
    for (qsizetype start : starts)
        markCut(cursor.document()->findBlock(base + static_cast<int>(start)));
    pending.clear();
    starts.clear();
}

// A plain page: its text in pieces, each CR LF a paragraph separator.
void fillPlain(QTextCursor& cursor, std::u16string_view text) {
    cursor.setBlockFormat(toQt(ParagraphFormat{}));
    const QTextCharFormat format = toQt(CharFormat{});
    QString pending;
    pending.reserve(kPlainPiece + kPlainLimits.hard);
    std::vector<qsizetype> starts;
    int blockLength = 0;
    while (true) {
        const std::size_t end = text.find(u"\r\n");
        std::u16string_view paragraph = text.substr(0, end);
        // A paragraph longer than a piece is appended a piece at a time.
        while (true) {
            const std::size_t n = std::min<std::size_t>(paragraph.size(), kPlainPiece);
            appendCut(pending, starts, blockLength, kPlainLimits, paragraph.substr(0, n));
            paragraph.remove_prefix(n);
            if (pending.size() >= kPlainPiece)
                insertPending(cursor, pending, starts, format);
            if (paragraph.empty())
                break;
        }
        if (end == std::u16string_view::npos)
            break;
        pending += QChar::ParagraphSeparator;
        blockLength = 0;
        text.remove_prefix(end + 2);
    }
    insertPending(cursor, pending, starts, format);
}

}  // namespace

bool continuesParagraph(const QTextBlock& block) { return (flagsOf(block) & kContinues) != 0; }

void keepParagraphsAfterEdit(QTextDocument& doc, int position, int charsAdded) {
    // Joining blocks keeps the flags of the last of them, splitting one keeps
    // its flags on the first part. So the block at position (where the edit
    // began, and whose start it left in place) continues a paragraph when the
    // block before it says its paragraph goes on, as that block's end was not
    // touched; and the last block the edit touched ends like the one it
    // split, while the blocks before it end in the breaks the edit made.
    QTextBlock first = doc.findBlock(position);
    const QTextBlock last = doc.findBlock(position + charsAdded);
    if (!first.isValid() || !last.isValid())
        return;
    const QTextBlock before = first.previous();
    setFlag(first, kContinues, before.isValid() && (flagsOf(before) & kGoesOn));
    if (first != last) {
        setFlag(last, kGoesOn, flagsOf(first) & kGoesOn);
        setFlag(first, kGoesOn, false);
    }
}

void fillTextDocument(QTextDocument& doc, const RichDocument& page) {
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    doc.clear();

    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    if (page.plainPage) {
        fillPlain(cursor, *page.plainPage);
        cursor.endEditBlock();
        doc.setUndoRedoEnabled(undo);
        return;
    }
    // Runs of one page repeat a handful of formats; convert each once.
    const CharFormat* lastFormat = nullptr;
    QTextCharFormat lastQtFormat;
    auto qtFormat = [&](const CharFormat& format) -> const QTextCharFormat& {
        if (!lastFormat || !(*lastFormat == format)) {
            lastQtFormat = toQt(format);
            lastFormat = &format;
        }
        return lastQtFormat;
    };
    // Paragraphs of default format with at most one run (most of a
    // dictionary page) are gathered and inserted in one go, their breaks as
    // paragraph separators, which the document turns into blocks.
    QString pending;
    std::vector<qsizetype> pendingStarts;
    const CharFormat* pendingFormat = nullptr;
    int blockLength = 0;  // characters in the block being filled
    auto flush = [&] {
        if (!pending.isEmpty())
            insertPending(cursor, pending, pendingStarts, qtFormat(*pendingFormat));
    };
    static const ParagraphFormat kDefaultParagraph;
    static const CharFormat kDefaultChar;
    bool first = true;
    for (const Paragraph& p : page.paragraphs) {
        const bool simple = !first && p.format == kDefaultParagraph && p.runs.size() <= 1 &&
                            (p.runs.empty() || !pendingFormat || p.runs[0].format == *pendingFormat);
        if (simple && pendingFormat) {
            pending += QChar::ParagraphSeparator;
            blockLength = 0;
            if (!p.runs.empty())
                appendCut(pending, pendingStarts, blockLength, kRichLimits, p.runs[0].text);
            continue;
        }
        flush();
        pendingFormat = nullptr;
        const QTextBlockFormat blockFormat = toQt(p.format);
        if (first)
            cursor.setBlockFormat(blockFormat);
        else
            cursor.insertBlock(blockFormat);
        first = false;
        blockLength = 0;
        for (const TextRun& run : p.runs) {
            std::u16string_view text = run.text;
            while (!text.empty()) {
                bool ends = false;
                const std::size_t n = fitting(text, blockLength, kRichLimits, ends);
                cursor.insertText(qtText(text.substr(0, n)), qtFormat(run.format));
                blockLength += static_cast<int>(n);
                text.remove_prefix(n);
                if (ends) {
                    // The paragraph goes on in the next block: no space after
                    // this one, no first-line indent or space before the next.
                    QTextBlockFormat before = cursor.blockFormat();
                    before.setBottomMargin(0);
                    cursor.setBlockFormat(before);
                    QTextBlockFormat after = blockFormat;
                    after.setTextIndent(0);
                    after.setTopMargin(0);
                    cursor.insertBlock(after);
                    markCut(cursor.block());
                    blockLength = 0;
                }
            }
        }
        if (p.format == kDefaultParagraph && p.runs.size() <= 1)
            pendingFormat = p.runs.empty() ? &kDefaultChar : &p.runs[0].format;
    }
    flush();
    cursor.endEditBlock();
    doc.setUndoRedoEnabled(undo);
}

}  // namespace slovar
