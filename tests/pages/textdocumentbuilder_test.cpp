#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextCharFormat>
#include <QTextDocument>
#include <utility>

#include "tests/pages/docchecks.h"
#include "pages/rtfreader.h"
#include "pages/qt/textdocumentbuilder.h"

using namespace slovar;

namespace {

// The optional hyphen stays in the viewer's document as the one character it
// is in the page's text, so offsets after it agree.
TEST(FillTextDocument, OptionalHyphenKeepsItsOffset) {
    const RichDocument doc = readRichText("{\\rtf1 ab\\-cd x\\par y\\-z}");
    QTextDocument qdoc;
    fillTextDocument(qdoc, doc);
    expectBlocksMatchParagraphs(qdoc, doc);
    EXPECT_EQ(qdoc.begin().text(), QString::fromUtf16(u"ab\u00ADcd x"));
}

TEST(FillTextDocument, OneBlockPerParagraphWithFormats) {
    const RichDocument doc = readRichText(
        "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}{\\f1\\fcharset204 Courier New;}}"
        "{\\colortbl;\\red200\\green10\\blue20;}"
        "\\pard\\qc\\li1440\\ri300\\fi-150\\sb60\\sa90 {\\b\\f1\\fs32\\cf1 \\'c0}\\i\\ul\\strike b\\par"
        "\\pard\\par a\\tab b\\line c\\par}");
    QTextDocument qdoc;
    qdoc.setPlainText("old content\nthat is replaced");
    fillTextDocument(qdoc, doc);
    expectBlocksMatchParagraphs(qdoc, doc);
    EXPECT_EQ(qdoc.blockCount(), 4);

    const QTextBlock first = qdoc.begin();
    const QTextBlockFormat bf = first.blockFormat();
    EXPECT_EQ(bf.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_DOUBLE_EQ(bf.leftMargin(), 96.0);
    EXPECT_DOUBLE_EQ(bf.rightMargin(), 20.0);
    EXPECT_DOUBLE_EQ(bf.textIndent(), -10.0);
    EXPECT_DOUBLE_EQ(bf.topMargin(), 4.0);
    EXPECT_DOUBLE_EQ(bf.bottomMargin(), 6.0);

    QTextCursor c(&qdoc);
    c.setPosition(1);  // the format of the character before the cursor: "А"
    const QTextCharFormat a = c.charFormat();
    EXPECT_EQ(a.fontWeight(), QFont::Bold);
    EXPECT_EQ(a.fontFamilies().toStringList(), QStringList{"Courier New"});
    EXPECT_DOUBLE_EQ(a.fontPointSize(), 16.0);
    EXPECT_EQ(a.foreground().color(), QColor(200, 10, 20));
    c.setPosition(2);
    const QTextCharFormat b = c.charFormat();
    EXPECT_NE(b.fontWeight(), QFont::Bold);
    EXPECT_TRUE(b.fontItalic() && b.fontUnderline() && b.fontStrikeOut());
    EXPECT_EQ(b.fontFamilies().toStringList(), QStringList{"Arial"});

    EXPECT_EQ(qdoc.findBlockByNumber(2).text(), QString("a\tb") + QChar(0x2028) + "c");
    EXPECT_FALSE(qdoc.isUndoAvailable());
}

TEST(FillTextDocument, SuperscriptAndSubscriptAreRaisedAndLowered) {
    const RichDocument doc = readRichText("{\\rtf1 a{\\super b}{\\sub c}d}");
    QTextDocument qdoc;
    fillTextDocument(qdoc, doc);
    QTextCursor c(&qdoc);
    const std::pair<int, QTextCharFormat::VerticalAlignment> expected[] = {
        {1, QTextCharFormat::AlignNormal},
        {2, QTextCharFormat::AlignSuperScript},
        {3, QTextCharFormat::AlignSubScript},
        {4, QTextCharFormat::AlignNormal},
    };
    for (const auto& [position, vertical] : expected) {
        c.setPosition(position);  // the format of the character before the cursor
        EXPECT_EQ(c.charFormat().verticalAlignment(), vertical) << position;
    }
}

TEST(FillTextDocument, RunsOfPlainParagraphsKeepTheirFormats) {
    // Plain paragraphs are inserted together; formats must still land on
    // their own blocks.
    const RichDocument doc =
        readRichText("{\\rtf1 a\\par b\\par {\\b c}\\par {\\b d}\\par e\\par\\par {\\qc f\\par}g\\par {\\i h}}");
    QTextDocument qdoc;
    fillTextDocument(qdoc, doc);
    expectBlocksMatchParagraphs(qdoc, doc);
    struct Expected {
        const char* text;
        bool bold;
        bool italic;
        bool centred;
    };
    const Expected table[] = {{"a", false, false, false}, {"b", false, false, false}, {"c", true, false, false},
                              {"d", true, false, false},  {"e", false, false, false}, {"", false, false, false},
                              {"f", false, false, true},  {"g", false, false, false}, {"h", false, true, false}};
    ASSERT_EQ(qdoc.blockCount(), 9);
    QTextBlock block = qdoc.begin();
    for (const Expected& e : table) {
        SCOPED_TRACE(e.text);
        EXPECT_EQ(block.text().toStdString(), e.text);
        EXPECT_EQ((block.blockFormat().alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignHCenter, e.centred);
        if (block.length() > 1) {
            QTextCursor c(block);
            c.setPosition(block.position() + 1);
            EXPECT_EQ(c.charFormat().fontWeight() == QFont::Bold, e.bold);
            EXPECT_EQ(c.charFormat().fontItalic(), e.italic);
        }
        block = block.next();
    }
}

TEST(FillTextDocument, EveryPlainTextByteKeepsTheBlocks) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    all += "\r\n\r\rend\n";
    const RichDocument doc = readRichText(all);
    QTextDocument qdoc;
    fillTextDocument(qdoc, doc);
    expectBlocksMatchParagraphs(qdoc, doc);
}

TEST(FillTextDocument, EveryUnicodeEscapeKeepsTheBlocks) {
    std::string rtf = "{\\rtf1\\uc0 ";
    for (int u = 0; u < 0x10000; u += 1)
        rtf += "\\u" + std::to_string(u) + (u % 4096 == 0 ? "\\par " : " ");
    rtf += "}";
    const RichDocument doc = readRichText(rtf);
    QTextDocument qdoc;
    fillTextDocument(qdoc, doc);
    expectBlocksMatchParagraphs(qdoc, doc);
}

}  // namespace
