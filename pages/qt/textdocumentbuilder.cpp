#include "textdocumentbuilder.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "richdocument.h"

namespace slovar {
namespace {

// Twips are 1/1440 inch; at 96 pixels an inch a pixel is 15 twips.
constexpr double kTwipsPerPixel = 15.0;

Qt::Alignment toQt(Alignment a) {
    switch (a) {
    case Alignment::Right: return Qt::AlignRight;
    case Alignment::Center: return Qt::AlignHCenter;
    case Alignment::Justify: return Qt::AlignJustify;
    case Alignment::Left: break;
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

}  // namespace

void fillTextDocument(QTextDocument& doc, const RichDocument& page) {
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    doc.clear();

    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    // Runs of one page repeat a handful of formats; convert each once.
    const CharFormat* lastFormat = nullptr;
    QTextCharFormat lastQtFormat;
    // Paragraphs of default format with at most one run (plain-text pages,
    // most of a dictionary page) are gathered and inserted in one go, their
    // breaks as paragraph separators, which the document turns into blocks.
    QString pending;
    const CharFormat* pendingFormat = nullptr;
    auto flush = [&] {
        if (pending.isEmpty())
            return;
        if (!lastFormat || !(*lastFormat == *pendingFormat)) {
            lastQtFormat = toQt(*pendingFormat);
            lastFormat = pendingFormat;
        }
        cursor.insertText(pending, lastQtFormat);
        pending.clear();
    };
    static const ParagraphFormat kDefaultParagraph;
    static const CharFormat kDefaultChar;
    bool first = true;
    for (const Paragraph& p : page.paragraphs) {
        const bool simple = !first && p.format == kDefaultParagraph && p.runs.size() <= 1 &&
                            (p.runs.empty() || !pendingFormat || p.runs[0].format == *pendingFormat);
        if (simple && pendingFormat) {
            pending += QChar::ParagraphSeparator;
            if (!p.runs.empty())
                pending += QString::fromUtf16(p.runs[0].text.data(), static_cast<qsizetype>(p.runs[0].text.size()));
            continue;
        }
        flush();
        pendingFormat = nullptr;
        if (first)
            cursor.setBlockFormat(toQt(p.format));
        else
            cursor.insertBlock(toQt(p.format));
        first = false;
        for (const TextRun& run : p.runs) {
            if (run.text.empty())
                continue;
            if (!lastFormat || !(*lastFormat == run.format)) {
                lastQtFormat = toQt(run.format);
                lastFormat = &run.format;
            }
            cursor.insertText(QString::fromUtf16(run.text.data(), static_cast<qsizetype>(run.text.size())),
                              lastQtFormat);
        }
        if (p.format == kDefaultParagraph && p.runs.size() <= 1)
            pendingFormat = p.runs.empty() ? &kDefaultChar : &p.runs[0].format;
    }
    flush();
    cursor.endEditBlock();
    doc.setUndoRedoEnabled(undo);
}

}  // namespace slovar
