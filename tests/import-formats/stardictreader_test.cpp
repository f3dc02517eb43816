// The StarDict reader: the three files, typed fields and sametypesequence,
// 64-bit offsets, compressed variants, and the markup of g, h and x articles.
#include <gtest/gtest.h>

#include "tests/import-formats/formatstestutil.h"
#include "import/formats/markup.h"
#include "import/formats/sourceformats.h"
#include "import/formats/stardictreader.h"
#include "tests/common/tempdir.h"

namespace {

using formatstest::render;
using slovar::import::BodyBuilder;
using slovar::import::Markup;

// The last `bytes` bytes of value, highest first: 258 in 4 bytes gives 00 00 01 02. Higher bytes
// of a value too large for the width are dropped without a sign, and `bytes` must not exceed 8, or
// the shift would reach the full 64 bits.
std::string bigEndian(std::uint64_t value, int bytes) {
    std::string out;
    for (int k = bytes - 1; k >= 0; --k)
        out += static_cast<char>((value >> (8 * k)) & 0xFF);
    return out;
}

// The article is raw .dict data, NULs included, so it has to match the layout: with type letters
// before its fields when sameTypeSequence is empty, without them otherwise.
struct Entry {
    std::string word;
    std::string article;
};

// The default is the plainest layout: typed fields, 32-bit offsets, nothing compressed.
struct Layout {
    std::string sameTypeSequence;
    bool offsets64 = false;
    bool idxGz = false;
    bool dictDz = false;
};

// Writes stem.ifo, stem.idx[.gz] and stem.dict[.dz]; returns the .ifo's path.
std::string writeStarDict(const TempDir& dir, const std::vector<Entry>& entries, const Layout& layout) {
    std::string idx, dict;
    for (const Entry& e : entries) {
        // The offset is the size of dict before this article is added, so this line must come
        // before the append. Only the offset widens to 8 bytes; the article's size stays at 4. The
        // record of "а" thus takes 2+1+4+4 = 11 bytes, or 15 with 64-bit offsets.
        idx += e.word + '\0' + bigEndian(dict.size(), layout.offsets64 ? 8 : 4) + bigEndian(e.article.size(), 4);
        dict += e.article;
    }
    // idxfilesize counts the index before compression, also when it is written as d.idx.gz.
    std::string ifo = "StarDict's dict ifo file\nversion=" + std::string(layout.offsets64 ? "3.0.0" : "2.4.2") +
                      "\nbookname=Проба\nwordcount=" + std::to_string(entries.size()) +
                      "\nidxfilesize=" + std::to_string(idx.size()) + "\n";
    if (layout.offsets64)
        ifo += "idxoffsetbits=64\n";
    // Without this key the reader has to take each field's type from the letter in front of it.
    if (!layout.sameTypeSequence.empty())
        ifo += "sametypesequence=" + layout.sameTypeSequence + "\n";
    dir.write("d.ifo", ifo);
    // One flag picks both the name and the bytes, so the two agree.
    dir.write(layout.idxGz ? "d.idx.gz" : "d.idx", layout.idxGz ? formatstest::gzip(idx) : idx);
    dir.write(layout.dictDz ? "d.dict.dz" : "d.dict", layout.dictDz ? formatstest::gzip(dict) : dict);
    return dir.path() + "d.ifo";
}

TEST(StarDictReader, ReadsTypedFieldsOfEveryKind) {
    using namespace std::string_literals;
    // The s suffix keeps the NULs, making 6 bytes. Those NULs show that a P field is passed over
    // by its four-byte size, not by looking for a terminator.
    const std::string picture = "\x89PNG\0\0"s;
    const std::vector<Entry> entries = {
        {"дом", "tdom\0m"s + "жилище\nздание\0"s + "P"s + bigEndian(picture.size(), 4) + picture + "g<b>г</b>\0"s +
                    "h<i>h</i>\0x<k>дом</k>\0l"s + "местное\0"s + "y?\0"s},
        {"кот", "mбез конца"s},  // the last field's terminator is forgiven
    };
    TempDir dir;
    const auto source = slovar::import::starDictFormat().read(writeStarDict(dir, entries, {}));
    EXPECT_EQ(source.name, "Проба");
    ASSERT_EQ(source.cards.size(), 2u);
    EXPECT_EQ(formatstest::headwords(source.cards[0]), "дом");
    // The picture and the y field leave no line, while the fields around them keep their order.
    EXPECT_EQ(render(source.cards[0].body), "[dom]\nжилище\nздание\n<b>г</>\n<i>h</>\n<b>дом</>\nместное");
    EXPECT_EQ(render(source.cards[1].body), "без конца");
    // The source line of a card is its entry's number, counted from 1.
    EXPECT_EQ(source.cards[1].sourceLine, 2u);
}

// sametypesequence, 64-bit offsets and the compressed files, in every combination that matters.
TEST(StarDictReader, ReadsEveryLayout) {
    using namespace std::string_literals;
    const Layout layouts[] = {
        {"tm", false, false, false},
        {"tm", true, false, false},
        {"tm", false, true, true},
        {"tm", true, true, true},
    };
    // Each pass has a folder of its own, so a plain d.idx from one layout never lies beside the
    // d.idx.gz of another.
    for (const Layout& layout : layouts) {
        // The flags print as digits: "011" is 32-bit offsets with both files compressed.
        SCOPED_TRACE(std::to_string(layout.offsets64) + std::to_string(layout.idxGz) + std::to_string(layout.dictDz));
        TempDir dir;
        // In "tm" articles a NUL ends the t field and the m field runs to the article's end. The
        // first article is 25 bytes long, so the second entry is read from offset 25, which a
        // wrong offset width would miss.
        const auto source = slovar::import::starDictFormat().read(
            writeStarDict(dir, {{"а", "a\0первая\nбуква"s}, {"б", "b\0вторая"s}}, layout));
        ASSERT_EQ(source.cards.size(), 2u);
        EXPECT_EQ(render(source.cards[0].body), "[a]\nпервая\nбуква");
        EXPECT_EQ(render(source.cards[1].body), "[b]\nвторая");
    }
}

struct MarkupCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* what;
    Markup kind;
    const char* text;
    // In render's notation a run's styles stand in one tag closed by </>, and each leading > is a
    // level of indent.
    const char* expected;
};

class StarDictMarkup : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(StarDictMarkup, BecomesFormattedLines) {
    const MarkupCase& c = GetParam();
    // True for Html alone, whose cases read a newline in the source as a space; the Pango and Xdxf
    // cases keep it as a line break.
    BodyBuilder body(c.kind == Markup::Html);
    slovar::import::appendMarkup(c.text, c.kind, body);
    EXPECT_EQ(render(body.take()), c.expected);
}

// In html_stray_closing_tags the </i> inside <b> closes nothing, so x and y stay bold and join
// into one run, and the last </b> is ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, StarDictMarkup,
    ::testing::Values(
        MarkupCase{"pango_styles", Markup::Pango, "<b>b</b> <i>i</i> <u>u</u> <sup>p</sup><sub>s</sub>",
                   "<b>b</> <i>i</> <u>u</> <sup>p</><sub>s</>"},
        MarkupCase{"pango_span_and_line_breaks", Markup::Pango,
                   "<span foreground=\"#ff0000\" weight=\"bold\">a</span><span style='italic' fgcolor=\"blue\">b</span>"
                   "\nnext &lt;line&gt;",
                   "<b,#FF0000>a</><i,#0000FF>b</>\nnext <line>"},
        // Of a span's attributes the first of a name counts, and color over
        // fgcolor over foreground; a span of many attributes reads the same.
        MarkupCase{"pango_span_attribute_precedence", Markup::Pango,
                   "<span color='red' FOREGROUND='blue' weight='bold' weight='normal'>a</span>"
                   "<span a=1 b=2 c=3 d=4 e=5 f=6 g=7 h=8 i=9 fgcolor='#00ff00' underline='single'>b</span>",
                   "<b,#FF0000>a</><u,#00FF00>b</>"},
        // White space at a line's end goes, with runs that hold nothing else.
        MarkupCase{"pango_spaces_at_line_ends", Markup::Pango,
                   "<b>2°</b> \n<i>x</i>  <b> </b>\n  <span foreground='red'> </span>\n\nend",
                   "<b>2°</>\n<i>x</>\n\nend"},
        MarkupCase{"html_styles_and_colours", Markup::Html,
                   "<B>b</B> <strong>s</strong> <em>e</em> <font color=green>f</font> "
                   "<span style=\"color: #00f; font-weight: bold\">c</span>",
                   "<b>b</> <b>s</> <i>e</> <#008000>f</> <b,#0000FF>c</>"},
        MarkupCase{"html_blocks_and_breaks", Markup::Html,
                   "one\n  two<br>three<p>para</p><div>div</div><ul><li>item</li></ul>after"
                   "<table><tr><td>a</td><td>b</td></tr></table>",
                   "one two\nthree\npara\ndiv\n>item\nafter\na b"},
        MarkupCase{"html_indent_entities_and_stray_brackets", Markup::Html,
                   "<blockquote>q<blockquote>qq</blockquote></blockquote>&laquo;&#1078;&#x416;&raquo; &bogus; a<b",
                   ">q\n>>qq\n«жЖ» &bogus; a<b"},
        MarkupCase{"html_dropped_content", Markup::Html, "<script>x()</script><!-- c -->t<style>p{}</style>", "t"},
        MarkupCase{"html_unclosed_tags", Markup::Html, "<b>open <i>never closed", "<b>open </><b,i>never closed</>"},
        MarkupCase{"html_stray_closing_tags", Markup::Html, "</i>stray close <b>x</i>y</b>z", "stray close <b>xy</>z"},
        MarkupCase{"xdxf", Markup::Xdxf,
                   "<k>дом</k>\n<tr>dom</tr> <c c=\"red\">к</c><c>з</c> <ex>пример</ex> <kref>ссылка</kref> "
                   "<abr>м.</abr> <co>комм</co>\n<blockquote>вложено</blockquote>",
                   "<b>дом</>\n[dom] <#FF0000>к</><#008000>з</> пример ссылка м. комм\n>вложено"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
