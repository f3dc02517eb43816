// One small dictionary of each source format through the whole import and
// back through the viewer's readers: the headword search finds the word, its
// page opens with the heading found, and the article follows it.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "import/importer.h"
#include "tests/import/importtestutil.h"
#include "index/loadwordindex.h"
#include "pages/pageload.h"
#include "index/searches.h"
#include "tests/common/tempdir.h"
#include "pages/textfind.h"

using namespace slovar;
using namespace slovar::import;
using namespace importtest;
using namespace std::string_literals;

namespace {

// Gives the four low bytes of the value, most significant first: 33, the UTF-8 length of the
// StarDict article below, becomes 00 00 00 21.
std::string bigEndian32(std::size_t value) {
    std::string out;
    for (int k = 3; k >= 0; --k)
        out += static_cast<char>((value >> (8 * k)) & 0xFF);
    return out;
}

struct FormatCase {
    const char* name;
    const SourceFormat* format;
    std::vector<std::pair<std::string, std::string>> files;
    std::string source;
    std::string article;  // the text that follows the heading
    // Looked for only past the heading and with case kept, so "кот" for dictd checks that the
    // article doesn't repeat its headword.
    std::string absent;   // text the page must not show ("" for none)
};
// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

// Must stay above kCases, which reads its size while being initialized. That size is 44 bytes,
// written in the index as the single base-64 digit "s"; an article of 64 bytes or more would need
// a second digit.
const std::string kDictdArticle = "кот\n   домашнее животное\n";

// Sizes and offsets must match the bytes: idxfilesize is 6 for the word plus 9 for its NUL and two
// 4-byte numbers, and the 6 in the MyThes index skips "UTF-8\n".
const FormatCase kCases[] = {
    {"dsl",
     &dslFormat(),
     {{"d.dsl",
       "#NAME \"Проба\"\n#INDEX_LANGUAGE \"Russian\"\n#CONTENTS_LANGUAGE \"Russian\"\n\n"
       "кот\n\t[m1]домашнее [i]животное[/i][/m]\n"}},
     "d.dsl",
     "домашнее животное",
     "[i]"},
    {"stardict",
     &starDictFormat(),
     {{"d.ifo", "StarDict's dict ifo file\nversion=2.4.2\nbookname=Проба\nwordcount=1\nidxfilesize=" +
                    std::to_string("кот"s.size() + 9) + "\nsametypesequence=m\n"},
      {"d.idx", "кот"s + '\0' + bigEndian32(0) + bigEndian32("домашнее животное"s.size())},
      {"d.dict", "домашнее животное"}},
     "d.ifo",
     "домашнее животное",
     ""},
    {"dictd",
     &dictdFormat(),
     {{"d.index",
       "кот\tA\t" +
           std::string(1, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"[kDictdArticle.size()]) +
           "\n"},
      {"d.dict", kDictdArticle}},
     "d.index",
     "домашнее животное",
     "кот"},
    {"mythes",
     &mythesFormat(),
     {{"d.dat", "UTF-8\nкот|1\n(сущ.)|котяра|кошак\n"}, {"d.idx", "UTF-8\n1\nкот|6\n"}},
     "d.dat",
     "котяра",
     ""},
};

class FormatRoundTrip : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatRoundTrip, TheHeadwordIsFoundAndItsArticleFollowsIt) {
    const FormatCase& c = GetParam();
    const TempDir dir;
    for (const auto& [name, bytes] : c.files)
        dir.write(name, bytes);
    // The closing slash matters, as "data/" is appended directly below.
    const std::string out = dir.path() + "out/";
    const ImportReport report = importDictionary(*c.format, dir.path() + c.source, out, {});
    EXPECT_EQ(report.entries, 1u);

    WordIndex index;
    LoadWordIndex(out, index);
    const Hits hits = findHeadwords(index, cp("ко"));
    // Fatal, because hits[0] is read next.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(index.text(hits[0], Column::DisplayText), cp("КОТ"));
    const RichDocument page =
        loadPageFile(out + "data/", std::string(index.text(hits[0], Column::PageNumber)) + ".rtf");
    const std::u16string text = page.plainText();
    const int heading = findExact(text, u16("КОТ"));
    ASSERT_GE(heading, 0);
    // Skips the three UTF-16 units of the heading; a negative position would have wrapped to a
    // huge offset, hence the fatal check above.
    const std::u16string after = text.substr(static_cast<std::size_t>(heading) + 3);
    EXPECT_NE(after.find(u16(c.article)), std::u16string::npos) << utf8(after);
    // An empty string is found in any text, so the check would fail for formats that have none.
    if (!c.absent.empty()) {
        EXPECT_EQ(after.find(u16(c.absent)), std::u16string::npos);
    }
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Formats, FormatRoundTrip, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
