#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

#include "tests/common/cp1251text.h"
#include "pages/rtfreader.h"

using namespace slovar;
using namespace slovar::test;

namespace {

struct Case {
    const char* name;
    std::string input;     // bytes of the page file
    std::string expected;  // the viewer's plain text, UTF-8
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::string rtf(const std::string& body) { return "{\\rtf1" + body + "}"; }

const Case kCases[] = {
    {"Plain", rtf(" Hello"), "Hello"},
    {"PlainTextPage", "a\r\nb\rc\nd\n\re\xc0\r", "a\r\nb\r\nc\r\nd\r\n\r\ne\u0410\r\n"},
    {"PlainTextPageEndingInLf", "\n\r\n", "\r\n\r\n"},
    {"ParagraphBreak", rtf(" a\\par b"), "a\r\nb"},
    {"FinalParGivesEmptyLastParagraph", rtf(" a\\par"), "a\r\n"},
    {"SourceLineEndsAreNotText", rtf(" a\r\nb\\\r\nc"), "ab\r\nc"},
    {"AnsiCodePage1251", rtf("\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2"), "Привет"},
    {"RawHighBytesDecodedToo", rtf("\\ansi\\ansicpg1251 \xc4\xe0"), "Да"},
    {"DefaultIs1252", rtf("\\ansi \\'93x\\'94 \\'80"), "“x” €"},
    {"FontCharsetChoosesCodePage",
     rtf("\\ansi{\\fonttbl{\\f0\\fnil\\fcharset204 Arial;}{\\f1\\fnil\\fcharset0 Times;}}"
         "\\f0 \\'c4\\'e0 \\f1 \\'e9"),
     "Да é"},
    {"DefaultFontCharsetApplies", rtf("\\ansi\\deff0{\\fonttbl{\\f0\\fcharset204 Arial;}}\\'c4"), "Д"},
    {"FontTableWithoutGroups",
     rtf("\\ansi{\\fonttbl\\f0\\fcharset204 Arial;\\f1\\fcharset0 Times;}\\f1\\'c4\\plain\\'c4"), "ÄД"},
    {"UnknownCharsetFallsBackTo1252", rtf("\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset238 X;}}\\f0\\'e9"), "é"},
    {"CodePageRestoredAtGroupEnd",
     rtf("{\\fonttbl{\\f0\\fcharset204 A;}{\\f1\\fcharset0 B;}}\\f0\\'c4{\\f1\\'c4}\\'c4"), "ДÄД"},
    {"UnicodeWithFallback", rtf("\\uc1\\u1046?\\u-1234?x"), "Ж\uFB2Ex"},
    {"UnicodeSkipsHexFallback", rtf("\\uc2\\u1046\\'c6\\'c6 y"), "Ж y"},
    {"UcRestoredAtGroupEnd", rtf("{\\uc2\\u1046??}\\u1047?z"), "ЖЗz"},
    {"UcZero", rtf("\\uc0\\u1046 x"), "Жx"},
    {"BraceEndsFallback", rtf("\\uc3\\u1046?}"), "Ж"},
    {"ParagraphAndFrameBreaksKeptOutOfText", rtf(" a\\u8233?b\\u13?c\\'0dd"), "a\u2028bcd"},
    {"DestinationsSkipped",
     rtf("{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}{\\stylesheet{\\s0 Normal;}}"
         "{\\info{\\title T}{\\author A}}{\\header H}{\\footerr F}{\\*\\generator G;}"
         "{\\footnote N}{\\*\\unknown U}Body"),
     "Body"},
    {"FieldShowsItsResult", rtf(" See {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}} end"), "See link end"},
    {"FieldInstWithoutStar", rtf(" {\\field{\\fldinst PAGE}{\\fldrslt 7}}"), "7"},
    {"PictureWithBinSkipped", rtf(" a{\\pict\\bin4 }{}}}b"), "ab"},
    {"ObjectSkipped", rtf(" a{\\object{\\*\\objdata 0102}{\\result R}}b"), "ab"},
    {"Symbols", rtf(" a\\tab b\\line c\\~d\\-e\\_f\\{\\}\\\\"), "a\tb\u2028c\u00A0d\u00ADe\u2011f{}\\"},
    {"NamedCharacters", rtf(" \\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote"), "—–•‘’“”"},
    {"UnknownWordsIgnored", rtf(" a\\foo b\\qwerty12 c"), "abc"},
    {"MissingClosingBraces", "{\\rtf1 a{\\b b", "ab"},
    {"TextAfterTheOutermostGroupNotRead", "{\\rtf1 a}}}b", "a"},
    {"TruncatedHexAtEnd", "{\\rtf1 a\\'4", "a"},
    {"HalfHex", rtf(" a\\'4xb"), "axb"},
    {"BackslashAtEnd", "{\\rtf1 a\\", "a"},
    {"HugeNumbers", rtf("\\fs99999999999999999999 a\\u99999999999999 b\\uc99999999 \\u65 cd"), "a\uFFFFA"},
    {"BinLongerThanFile", rtf(" a\\bin999999999 xyz"), "a"},
    {"OverlongControlWord", rtf(" \\" + std::string(100, 'a') + " x"), "x"},
    {"LeadingWhitespace", "  \r\n\t{\\rtf1 ok}", "ok"},
    {"PlainTextFallback", "\xcf\xf0\xe8\xe2\xe5\xf2\r\n\xec\xe8\xf0\r\xe0\n\xe1", "Привет\r\nмир\r\nа\r\nб"},
    {"PlainTextFinalLineEnd", "a\n", "a\r\n"},
    {"NotQuiteRtf", "{\\rt", "{\\rt"},
    {"Empty", "", ""},
    {"EmptyRtf", "{\\rtf1}", ""},
};

class ReadRichText : public ::testing::TestWithParam<Case> {};

TEST_P(ReadRichText, GivesThePlainText) {
    const Case& c = GetParam();
    const RichDocument doc = readRichText(c.input);
    EXPECT_EQ(utf8(doc.plainText()), c.expected);
    ASSERT_FALSE(doc.paragraphs.empty());
    // The plain text read without a document is the same text.
    EXPECT_EQ(utf8(readPagePlainText(c.input)), c.expected);
}

// An optional hyphen is a character of the text, as in the viewer: it takes
// one offset, and every offset after it counts it.
TEST(ReadRichTextSymbols, OptionalHyphenTakesOneOffset) {
    const RichDocument doc = readRichText(rtf(" ab\\-cd x\\par y\\-z"));
    const std::u16string text = doc.plainText();
    EXPECT_EQ(text, u"ab\u00ADcd x\r\ny\u00ADz");
    EXPECT_EQ(text.find(u'x'), 6u);
    EXPECT_EQ(text.find(u'z'), 11u);
    EXPECT_EQ(doc.paragraphLengths(), (std::vector<int>{7, 3}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadRichText, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The bold group is nested depth groups deep inside the outermost one.
std::string nested(std::size_t depth) {
    return "{\\rtf1 " + std::string(depth - 1, '{') + "{\\b x}z" + std::string(depth - 1, '}') + "y}";
}

TEST(ReadRichTextNesting, HundredThousandGroupsRestoreTheirFormat) {
    const RichDocument doc = readRichText(nested(100000));
    EXPECT_EQ(utf8(doc.plainText()), "xzy");
    ASSERT_EQ(doc.paragraphs[0].runs.size(), 2u);
    EXPECT_EQ(utf8(doc.paragraphs[0].runs[0].text), "x");
    EXPECT_TRUE(doc.paragraphs[0].runs[0].format.bold);
    EXPECT_FALSE(doc.paragraphs[0].runs[1].format.bold);
}

TEST(ReadRichTextNesting, DeeperThanTheCapStillReadsAndBalances) {
    const RichDocument doc = readRichText(nested(400000));
    EXPECT_EQ(utf8(doc.plainText()), "xzy");
}

// Text is decoded a piece at a time: a stretch far longer than a piece, of
// raw bytes and escapes, is still one run in its font's code page, and the
// run after a change of font has that font's name and code page.
TEST(ReadRichTextLongText, StretchesLongerThanAPieceStayOneRun) {
    std::string body;
    std::string expected;
    for (int i = 0; i < 20000; ++i) {
        body += i % 2 ? "\\'c4" : "\xc4 ";  // Д as an escape, then as a raw byte and a space
        expected += i % 2 ? "Д" : "Д ";
    }
    const std::string input = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset204 Arial;}{\\f1\\fcharset0 Times;}}\\f0 " + body +
                              "{\\f1 \\'c4}\\u1046?}";
    const RichDocument doc = readRichText(input);
    ASSERT_EQ(doc.paragraphs.size(), 1u);
    const auto& runs = doc.paragraphs[0].runs;
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(utf8(runs[0].text), expected);
    EXPECT_EQ(runs[0].format.fontFamily, "Arial");
    EXPECT_EQ(utf8(runs[1].text), "\u00c4");  // Windows-1252
    EXPECT_EQ(runs[1].format.fontFamily, "Times");
    EXPECT_EQ(utf8(runs[2].text), "Ж");
    EXPECT_EQ(runs[2].format.fontFamily, "Arial");
}

// Line ends of every kind around the edges of the slices a plain page is
// converted in.
TEST(ReadRichTextLongText, PlainPageLongerThanASlice) {
    std::string input;
    std::string expected;
    for (int i = 0; input.size() < 100000; ++i) {
        const int kind = i % 4;
        input += kind == 0 ? "\r\n" : kind == 1 ? "\n" : kind == 2 ? "\r" : "\xc0";
        expected += kind == 3 ? "А" : "\r\n";
    }
    EXPECT_EQ(utf8(readPagePlainText(input)), expected);
    EXPECT_EQ(utf8(*readPage(input).plainPage), expected);
}

TEST(ReadRichTextFormat, CharacterFormattingFollowsGroupsAndPlain) {
    const std::string input =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fcharset204 Times New Roman;}"
        "{\\f1\\fcharset204 \\'c0\\'f0\\'e8\\'e0\\'eb;}}"
        "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
        "n{\\b b}{\\i i}{\\ul u\\ulnone n}{\\strike s}{\\f1\\fs28\\cf2 f}\\b\\i x\\plain p}";
    const RichDocument doc = readRichText(input);
    ASSERT_EQ(doc.paragraphs.size(), 1u);
    const auto& runs = doc.paragraphs[0].runs;
    std::u16string joined;
    for (const auto& r : runs)
        joined += r.text;
    EXPECT_EQ(utf8(joined), "nbiunsfxp");
    auto formatOf = [&](char16_t ch) {
        for (const auto& r : runs)
            if (r.text.find(ch) != std::u16string::npos)
                return r.format;
        ADD_FAILURE() << "no run holds " << char(ch);
        return CharFormat{};
    };
    EXPECT_EQ(formatOf(u'n').fontFamily, "Times New Roman");
    EXPECT_FALSE(formatOf(u'n').bold);
    EXPECT_TRUE(formatOf(u'b').bold);
    EXPECT_TRUE(formatOf(u'i').italic);
    EXPECT_TRUE(formatOf(u'u').underline);
    EXPECT_TRUE(formatOf(u's').strikeOut);
    const CharFormat f = formatOf(u'f');
    EXPECT_EQ(f.fontFamily, "Ариал");
    EXPECT_DOUBLE_EQ(f.pointSize, 14.0);
    ASSERT_TRUE(f.color.has_value());
    EXPECT_EQ(*f.color, 0x0000FFu);
    EXPECT_FALSE(formatOf(u'n').color.has_value());
    EXPECT_TRUE(formatOf(u'x').bold && formatOf(u'x').italic);
    EXPECT_FALSE(formatOf(u'p').bold || formatOf(u'p').italic);
    // Equal formats on both sides of a group share one run.
    const RichDocument same = readRichText("{\\rtf1 a{b}c{\\b0 d}}");
    ASSERT_EQ(same.paragraphs[0].runs.size(), 1u);
}

TEST(ReadRichTextFormat, SuperscriptAndSubscript) {
    // \super and \sub raise and lower until \nosupersub, \plain, a zero
    // parameter or the end of their group; each cancels the other.
    const RichDocument doc =
        readRichText("{\\rtf1 a{\\super b}c\\sub d\\nosupersub e\\super f\\sub g\\plain h\\super i\\super0 j}");
    ASSERT_EQ(doc.paragraphs.size(), 1u);
    const std::pair<char16_t, VerticalAlignment> expected[] = {
        {u'a', VerticalAlignment::Normal},      {u'b', VerticalAlignment::Superscript},
        {u'c', VerticalAlignment::Normal},      {u'd', VerticalAlignment::Subscript},
        {u'e', VerticalAlignment::Normal},      {u'f', VerticalAlignment::Superscript},
        {u'g', VerticalAlignment::Subscript},   {u'h', VerticalAlignment::Normal},
        {u'i', VerticalAlignment::Superscript}, {u'j', VerticalAlignment::Normal},
    };
    for (const auto& [ch, vertical] : expected) {
        bool found = false;
        for (const auto& r : doc.paragraphs[0].runs)
            if (r.text.find(ch) != std::u16string::npos) {
                found = true;
                EXPECT_EQ(r.format.verticalAlignment, vertical) << char(ch);
            }
        EXPECT_TRUE(found) << char(ch);
    }
}

TEST(ReadRichTextFormat, ParagraphFormattingAtItsBreak) {
    const RichDocument doc = readRichText(
        "{\\rtf1\\pard\\qc\\li1440\\ri720\\fi-360\\sb120\\sa240 centre\\par"
        "\\pard\\qr right\\par\\pard\\qj just\\par\\pard plain}");
    ASSERT_EQ(doc.paragraphs.size(), 4u);
    const ParagraphFormat& p0 = doc.paragraphs[0].format;
    EXPECT_EQ(p0.alignment, Alignment::Center);
    EXPECT_EQ(p0.leftIndentTwips, 1440);
    EXPECT_EQ(p0.rightIndentTwips, 720);
    EXPECT_EQ(p0.firstIndentTwips, -360);
    EXPECT_EQ(p0.spaceBeforeTwips, 120);
    EXPECT_EQ(p0.spaceAfterTwips, 240);
    EXPECT_EQ(doc.paragraphs[1].format.alignment, Alignment::Right);
    EXPECT_EQ(doc.paragraphs[2].format.alignment, Alignment::Justify);
    EXPECT_EQ(doc.paragraphs[3].format, ParagraphFormat{});
}

TEST(ReadRichTextFallback, LooksLikeRtf) {
    EXPECT_TRUE(looksLikeRtf("{\\rtf1}"));
    EXPECT_TRUE(looksLikeRtf(" \r\n{\\rtf"));
    EXPECT_FALSE(looksLikeRtf("x{\\rtf1}"));
    EXPECT_FALSE(looksLikeRtf("{\\RTF1}"));
    EXPECT_FALSE(looksLikeRtf(""));
}

TEST(ReadRichTextFallback, EveryByteOfThePlainTextFallback) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n')
            all.push_back(static_cast<char>(b));
    const RichDocument doc = readPlainText(all);
    ASSERT_EQ(doc.paragraphs.size(), 1u);
    const std::u16string text = doc.plainText();
    ASSERT_EQ(text.size(), 254u);
    EXPECT_EQ(text[0xC0 - 2], u'А');
    EXPECT_EQ(text[0xFF - 2], u'я');
    EXPECT_EQ(text[0xA8 - 2], u'Ё');
}

}  // namespace
