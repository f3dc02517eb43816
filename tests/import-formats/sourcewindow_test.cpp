// Sources read a window at a time (a TSV, a StarDict .dict) give the cards
// the same bytes give when held whole: across the windows' edges, with a line
// longer than a window, and with an index that goes back and forth in its
// .dict.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/import-formats/formatstestutil.h"
#include "import/formats/sourcefile.h"
#include "import/formats/sourceformats.h"
#include "import/formats/stardictreader.h"
#include "tests/common/tempdir.h"
#include "import/formats/tsvreader.h"

namespace {

using slovar::import::Source;
using slovar::import::SourceWindow;

constexpr std::size_t kWindow = SourceWindow::kWindowBytes;

std::vector<std::string> rendered(const Source& source) {
    std::vector<std::string> cards;
    for (const auto& card : source.cards)
        cards.push_back(formatstest::headwords(card) + " | " + formatstest::render(card.body));
    return cards;
}

std::string bigEndian(std::uint64_t value) {
    std::string out;
    for (int k = 3; k >= 0; --k)
        out += static_cast<char>((value >> (8 * k)) & 0xFF);
    return out;
}

TEST(SourceWindow, TsvLinesAcrossWindowsAndLongerThanOne) {
    std::string tsv = "\xEF\xBB\xBF";
    for (int i = 0; tsv.size() < kWindow + kWindow / 2; ++i)
        tsv += "слово" + std::to_string(i) + "\tстатья\\nвторая строка " + std::to_string(i) + "\n";
    tsv += "длинное\t" + std::string(kWindow + 12345, 'x') + "\\nконец\n";
    for (int i = 0; i < 1000; ++i)
        tsv += "хвост" + std::to_string(i) + "\tа\n";
    tsv += "последнее\tбез конца строки";
    TempDir dir;
    dir.write("big.tsv", tsv);

    const Source windowed = slovar::import::tsvFormat().read(dir.path() + "big.tsv");
    const Source whole = slovar::import::parseTsv(tsv, "big.tsv");
    EXPECT_EQ(rendered(windowed), rendered(whole));
    EXPECT_EQ(windowed.cards.back().body.front().runs.front().text, "без конца строки");
}

TEST(SourceWindow, StarDictIndexGoingBackAndForth) {
    // Articles of about a third of a window, the index taking them in an
    // order that jumps back to the start and far ahead; entries that share
    // an article, and a last one that takes only the start of the first.
    std::vector<std::string> articles;
    for (int i = 0; i < 12; ++i)
        articles.push_back("статья " + std::to_string(i) + ' ' + std::string(kWindow / 3, static_cast<char>('a' + i)));
    std::string dict;
    std::vector<std::size_t> offsets;
    for (const std::string& a : articles) {
        offsets.push_back(dict.size());
        dict += a;
    }
    const std::vector<int> order = {0, 1, 11, 2, 0, 3, 4, 10, 5, 6, 1, 7, 8, 9, 11};
    std::string idx;
    for (std::size_t k = 0; k < order.size(); ++k)
        idx += "слово" + std::to_string(k) + '\0' + bigEndian(offsets[order[k]]) + bigEndian(articles[order[k]].size());
    idx += std::string("начало") + '\0' + bigEndian(0) + bigEndian(20);
    const std::string ifo =
        "StarDict's dict ifo file\nversion=2.4.2\nbookname=Проба\nwordcount=" + std::to_string(order.size() + 1) +
        "\nidxfilesize=" + std::to_string(idx.size()) + "\nsametypesequence=m\n";
    TempDir dir;
    dir.write("d.ifo", ifo);
    dir.write("d.idx", idx);
    dir.write("d.dict", dict);

    const Source windowed = slovar::import::starDictFormat().read(dir.path() + "d.ifo");
    const Source whole = slovar::import::parseStarDict(ifo, idx, dict, {"d.ifo", "d.idx", "d.dict"});
    EXPECT_EQ(rendered(windowed), rendered(whole));
    ASSERT_EQ(windowed.cards.size(), order.size() + 1);
    for (std::size_t k = 0; k < order.size(); ++k)
        EXPECT_EQ(windowed.cards[k].body.front().runs.front().text, articles[order[k]]) << k;
    EXPECT_EQ(windowed.cards.back().body.front().runs.front().text, "статья 0 aaaaa");
}

}  // namespace
