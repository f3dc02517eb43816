// The DSL reader: markup to formatting, headword parts, escapes, encodings.
#include <gtest/gtest.h>

#include <QStringEncoder>

#include "import/formats/dslreader.h"
#include "tests/import-formats/formatstestutil.h"
#include "import/formats/sourceformats.h"
#include "tests/common/tempdir.h"

namespace {

using formatstest::headwords;
using formatstest::render;
using slovar::import::parseDsl;

// One row of the markup table. Since the headword is fixed as "дом{а}", a ~ in the body must
// expand to "дом", without the part in braces.
struct DslCase {
    const char* what;
    const char* body;      // body lines of one card with headword "дом{а}"
    // Written in the notation of formatstest::render: ">" for each margin level and "<b,i>text</>"
    // for a styled run.
    const char* expected;  // rendered body
};

// Holds no state; it only ties the DslCase parameter to the test.
class DslBody : public ::testing::TestWithParam<DslCase> {};

TEST_P(DslBody, ReadsAsFormattedLines) {
    const DslCase& c = GetParam();
    // The body is appended straight after the headword line, so each body line in a row has to
    // bring its own leading tab.
    const auto source = parseDsl(std::string("дом{а}\n") + c.body, "t.dsl");
    ASSERT_EQ(source.cards.size(), 1u);
    EXPECT_EQ(render(source.cards[0].body), c.expected);
    formatstest::expectWellFormed(source);
}

// Some rows turn on what carries over between lines. A margin lasts until [/m], so "kept" is still
// indented after "[m]plain m", while an unclosed [b] ends with its line. An unknown colour falls
// back to the default green, but an unknown tag such as [zz] stays as text.
INSTANTIATE_TEST_SUITE_P(
    Cases, DslBody,
    ::testing::Values(
        DslCase{"styles", "\t[b]ж[/b] [i]и[/i] [u]у[/u] x[sup]2[/sup]y[sub]3[/sub]",
                "<b>ж</> <i>и</> <u>у</> x<sup>2</>y<sub>3</>"},
        DslCase{"nested", "\t[b]a[i]b[/i][/b]c", "<b>a</><b,i>b</>c"},
        DslCase{"colours", "\t[c]g[/c] [c red]r[/c] [c DarkBlue]d[/c] [c nosuch]n[/c]",
                "<#008000>g</> <#FF0000>r</> <#00008B>d</> <#008000>n</>"},
        DslCase{"margins hold until [/m]",
                "\t[m1]one[/m]\n\t[m3][b]three[/b][/m]\n\t[m]plain m\n\tkept\n\t[m2]x[/m]\n\tnone",
                ">one\n>>><b>three</>\n>plain m\n>kept\n>>x\nnone"},
        DslCase{"line break", "\t[m1]a[br]b[/m]", ">a\n>b"},
        DslCase{"headword with its first letter's case swapped", "\t^~ и ~", "Дом и дом"},
        DslCase{"labels in green italic, other tags kept as text",
                "\t[p]сущ.[/p] [trn][ex][lang id=1033]ex[/lang][/ex][/trn] [*]opt[/*] [ref]см[/ref] <<ссылка>> "
                "д[']о[/']м [!trs]x[/!trs] [com]c[/com] [url]u[/url]",
                "<i,#008000>сущ.</> ex opt см ссылка дом x c u"},
        DslCase{"media dropped", "\tsee [s]a.wav[/s]here [video]v.avi[/video]!", "see here !"},
        DslCase{"escapes", "\t\\[b\\] \\{x\\} \\~ \\\\ \\@ \\#", "[b] {x} ~ \\ @ #"},
        DslCase{"tilde is the headword without its {} part", "\t~ик, [b]~[/b]", "домик, <b>дом</>"},
        DslCase{"comments", "\ta{{hidden [b]x[/b]}}b {{unclosed", "ab"},
        DslCase{"unknown and unbalanced tags", "\t[/b]x[b]y [zz]q[/zz] [b", "x<b>y [zz]q[/zz] [b</>"},
        DslCase{"tags close at the line's end", "\t[b]bold\n\tplain", "<b>bold</>\nplain"},
        DslCase{"blank body lines skipped", "\tone\n\t \n\ttwo", "one\ntwo"}),
    [](const auto& info) {
        std::string name;
        // gtest takes only letters, digits and underscores in a parameter name, so "line break"
        // becomes "line_break". Names must also be unique, so two descriptions may not differ in
        // punctuation alone. The cast is needed because isalnum is undefined for a negative char.
        for (char c : std::string(info.param.what))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(DslReader, ReadsHeadersCardsAndHeadwordParts) {
    const auto source = parseDsl(
        "#NAME \"Толковый\"\n#INDEX_LANGUAGE \"Russian\"\n#CONTENTS_LANGUAGE \"Russian\"\n#ICON_FILE \"x.bmp\"\n\n"
        "ab{cd}ef{gh}\n"
        "слово {(разг.)}\n"
        "\tbody\n"
        "\n\n"
        "пусто\n"
        "\\{скобки\\} {{note}}\n"
        "\tx\n"
        "в{[']}о{[/']}да\n",
        "t.dsl");
    EXPECT_EQ(source.name, "Толковый");
    // Headword lines in a row share the body that follows, so five headword lines make three
    // cards.
    ASSERT_EQ(source.cards.size(), 3u);
    // Text in braces is taken out of the headword and its pieces are joined: "ab{cd}ef{gh}" gives
    // "abef" with the extra "cdgh".
    EXPECT_EQ(headwords(source.cards[0]), "abef{cdgh} | слово{(разг.)}");
    EXPECT_EQ(render(source.cards[0].body), "body");
    EXPECT_EQ(source.cards[0].sourceLine, 6u);
    // Escaped braces are literal characters, while the {{note}} comment goes, along with the space
    // before it.
    EXPECT_EQ(headwords(source.cards[1]), "пусто | {скобки}");
    // The braces here hold only stress tags, so they leave neither text nor an extra part behind.
    EXPECT_EQ(headwords(source.cards[2]), "вода");
    // Headwords at the end of the file with no body after them still make a card.
    EXPECT_TRUE(source.cards[2].body.empty());
}

// The same little dictionary in every encoding a DSL file comes in, plain and compressed.
TEST(DslReader, ReadsEveryEncoding) {
    const QString text = QString::fromUtf8("#NAME \"Ёлки\"\nёлка\n\t[b]дерево[/b] ~\n");
    const auto encode = [&](QStringConverter::Encoding encoding, bool bom) {
        QStringEncoder encoder(encoding, bom ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
        const QByteArray bytes = encoder.encode(text);
        // The size is passed explicitly because UTF-16 bytes contain NULs; built from the pointer
        // alone, the string would stop at the first one.
        return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    };
    // Chosen by name, as Windows-1251 is not in the QStringConverter::Encoding list that encode()
    // takes.
    QStringEncoder cp1251("windows-1251");
    const QByteArray cp1251Bytes = cp1251.encode(text);
    const struct {
        const char* file;
        std::string bytes;
    } files[] = {
        {"utf16le.dsl", encode(QStringConverter::Utf16LE, true)},
        {"utf16be.dsl", encode(QStringConverter::Utf16BE, true)},
        {"utf16le-nobom.dsl", encode(QStringConverter::Utf16LE, false)},
        {"utf8bom.dsl", encode(QStringConverter::Utf8, true)},
        {"utf8.dsl", encode(QStringConverter::Utf8, false)},
        {"cp1251.dsl", std::string(cp1251Bytes.constData(), static_cast<std::size_t>(cp1251Bytes.size()))},
        {"utf16le.dsl.dz", formatstest::gzip(encode(QStringConverter::Utf16LE, true))},
        {"cp1251.dsl.dz", formatstest::gzip(std::string(cp1251Bytes.constData(), cp1251Bytes.size()))},
    };
    // One folder can serve all rows because their file names differ.
    TempDir dir;
    for (const auto& f : files) {
        SCOPED_TRACE(f.file);
        dir.write(f.file, f.bytes);
        // Reads from disk through the format, so the .dz rows are decompressed before their
        // encoding is worked out.
        const auto source = slovar::import::dslFormat().read(dir.path() + f.file);
        EXPECT_EQ(source.name, "Ёлки");
        ASSERT_EQ(source.cards.size(), 1u);
        EXPECT_EQ(headwords(source.cards[0]), "ёлка");
        EXPECT_EQ(render(source.cards[0].body), "<b>дерево</> ёлка");
    }
}

// An 8-bit file other than Windows-1251 names its code page in a header.
TEST(DslReader, ReadsTheCodePageItsHeaderNames) {
    // The byte E9 is "é" in Latin code pages but "й" in Windows-1251, so ignoring the header would
    // give wrong letters and not an error. #NAME stands above #SOURCE_CODE_PAGE, so the code page
    // must also apply to lines before the one that names it. The CR of each line end must not
    // reach the text.
    const auto source =
        parseDsl("#NAME \"Caf\xE9\"\r\n#SOURCE_CODE_PAGE \"Latin\"\r\ncaf\xE9\r\n\t\xE0 la carte\r\n", "l.dsl");
    EXPECT_EQ(source.name, "Café");
    EXPECT_EQ(headwords(source.cards.at(0)), "café");
    EXPECT_EQ(render(source.cards.at(0).body), "à la carte");
}

}  // namespace
