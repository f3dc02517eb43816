// Control characters in a source (CR, NUL, ESC, DEL, C1) never reach the
// cards: in a headword each becomes a space, so that the index line and the
// crossword form agree; in an article a CR LF or a lone CR ends a line and
// any other becomes a space (a tab stays where the format means one).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "import/formats/dictdreader.h"
#include "import/formats/dslreader.h"
#include "tests/import-formats/formatstestutil.h"
#include "import/formats/mythesreader.h"
#include "import/formats/stardictreader.h"
#include "import/formats/tsvreader.h"

namespace {

using namespace std::string_literals;
using slovar::import::Source;

std::string bigEndian32(std::size_t value) {
    std::string out;
    for (int k = 3; k >= 0; --k)
        out += static_cast<char>((value >> (8 * k)) & 0xFF);
    return out;
}

// One StarDict entry of plain text.
Source starDict(const std::string& word, const std::string& article) {
    const std::string ifo = "StarDict's dict ifo file\nversion=2.4.2\nwordcount=1\nsametypesequence=m\n";
    const std::string idx = word + '\0' + bigEndian32(0) + bigEndian32(article.size());
    return slovar::import::parseStarDict(ifo, idx, article, {"t.ifo", "t.idx", "t.dict"});
}

// One dictd entry (the article is short: its length is one base-64 digit).
Source dictd(const std::string& headword, const std::string& article) {
    const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    return slovar::import::parseDictd(headword + "\tA\t" + digits.at(article.size()) + "\n", article, "t.index",
                                      "t.dict");
}

struct ControlCase {
    const char* what;
    std::function<Source()> read;
    std::string headwords;
    std::string body;
};

TEST(ControlCharacters, BecomeSpacesOrLineBreaksInEveryReader) {
    using slovar::import::parseDsl;
    using slovar::import::parseMythes;
    using slovar::import::parseTsv;
    // clang-format off
    const ControlCase cases[] = {
        {"tsv: CR in the headword", [] { return parseTsv("ко\rт\tа\n", "t.tsv"); }, "ко т", "а"},
        {"tsv: NUL, ESC, DEL and C1 in the headword",
         [] { return parseTsv("к\0о\x1bт\x7fы\xC2\x85й\tа"s, "t.tsv"); }, "к о т ы й", "а"},
        {"tsv: a lone CR in the article ends a line, a tab stays",
         [] { return parseTsv("к\tа\rб\0в\x1b[1mг\tд\r\n"s, "t.tsv"); }, "к", "а\nб в [1mг\tд"},
        {"mythes: CR in the headword",
         [] { return parseMythes("UTF-8\nко\rт|1\n(сущ.)|кошка\n", "t.dat"); }, "ко т", "<i>(сущ.)</> кошка"},
        {"mythes: control characters in a meaning, which stays one line",
         [] { return parseMythes("UTF-8\nкот|2\n(сущ.\x1b)|ко\0шка|\xC2\x9bзверь\x7f\n(x)|y\rz\n"s, "t.dat"); },
         "кот", "<i>(сущ. )</> ко шка, зверь\n<i>(x)</> y z"},
        {"dsl", [] { return parseDsl("ко\x01т\n\tа\rб\x1bв\x7f\n", "t.dsl"); }, "ко т", "а\nб в"},
        {"stardict", [] { return starDict("ко\x1bт", "а\rб\x7fв\r\nг"); }, "ко т", "а\nб в\nг"},
        {"dictd", [] { return dictd("ко\x1bт", "а\rб\0в"s); }, "ко т", "а\nб в"},
    };
    // clang-format on
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Source source = c.read();
        ASSERT_EQ(source.cards.size(), 1u);
        EXPECT_EQ(formatstest::headwords(source.cards[0]), c.headwords);
        EXPECT_EQ(formatstest::render(source.cards[0].body), c.body);
        formatstest::expectWellFormed(source);
    }
}

}  // namespace
