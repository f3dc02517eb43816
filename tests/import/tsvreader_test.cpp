// The TSV reader and the choice of a format by its name and by the source's file name.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "import/formats/sourceformats.h"
#include "tests/common/tempdir.h"

using namespace slovar::import;

namespace {

// A card as headword | line | line ..., each line its runs' text joined.
std::string describe(const Card& c) {
    // The at call throws for a card without a headword, so such a card fails the test instead of
    // reading past the end.
    std::string s = c.headwords.at(0).text;
    for (const BodyLine& line : c.body) {
        s += " | ";
        for (const Run& r : line.runs)
            s += r.text;
    }
    return s;
}

// One source file's bytes and the cards expected from it, written in the form describe gives.
struct TsvCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> cards;
};
// GoogleTest finds this overload by the argument's type and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const TsvCase& c, std::ostream* os) { *os << c.name; }

// In the escapes case, backslash n starts a new body line and backslash t becomes a tab. A doubled
// backslash becomes one, so the n behind it stays a letter, while an unknown escape and a
// backslash at the very end are kept as written. An article that is empty still has one body line,
// which is why its card ends in a bar and a blank.
const TsvCase kTsvCases[] = {
    {"one entry", "кот\tживотное\n", {"кот | животное"}},
    {"no final line end", "кот\tживотное", {"кот | животное"}},
    {"byte order mark and CR LF",
     "\xEF\xBB\xBF"
     "кот\tа\r\nпёс\tб\r\n",
     {"кот | а", "пёс | б"}},
    {"empty and blank lines skipped", "\n\r\nкот\tа\n   \n\nпёс\tб\n\n", {"кот | а", "пёс | б"}},
    {"escapes", "к\tа\\nб\\tв\\\\n\\x\\", {"к | а | б\tв\\n\\x\\"}},
    {"a second tab is article text", "к\tа\tб", {"к | а\tб"}},
    {"headword trimmed", "  кот \tа", {"кот | а"}},
    {"empty article", "кот\t", {"кот | "}},
    {"empty line in the article kept", "к\tа\\n\\nб", {"к | а |  | б"}},
    // A file without any LF ends its lines at CR; where lines end at LF, a
    // lone CR breaks a line of the article.
    {"CR line ends", "\xEF\xBB\xBF\rкот\tа\rпёс\tб\r\r", {"кот | а", "пёс | б"}},
    {"a lone CR among LF line ends", "кот\tа\rб\nпёс\tв\n", {"кот | а | б", "пёс | в"}},
};

class ReadTsv : public ::testing::TestWithParam<TsvCase> {};

TEST_P(ReadTsv, GivesTheCards) {
    const TempDir dir;
    dir.write("d.tsv", GetParam().bytes);
    const Source source = tsvFormat().read(dir.path() + "d.tsv");
    std::vector<std::string> cards;
    for (const Card& c : source.cards)
        cards.push_back(describe(c));
    EXPECT_EQ(cards, GetParam().cards);
}

// A test name may hold only letters, digits and underscores, so other characters of the case name
// become underscores; two names must not become equal by this, since GoogleTest refuses
// duplicates.
INSTANTIATE_TEST_SUITE_P(Cases, ReadTsv, ::testing::ValuesIn(kTsvCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return n;
});

TEST(ReadTsv, RemembersTheLineOfEachCard) {
    const TempDir dir;
    dir.write("d.tsv", "\nа\t1\n\nб\t2\n");
    const Source source = tsvFormat().read(dir.path() + "d.tsv");
    ASSERT_EQ(source.cards.size(), 2u);
    EXPECT_EQ(source.cards[0].sourceLine, 2u);
    EXPECT_EQ(source.cards[1].sourceLine, 4u);
}

// An article written out again for another headword is kept once; one of
// the same size and ends but another middle is kept on its own; a long one
// (a block of its own) is shared too.
TEST(ReadTsv, SharesAnArticleWrittenAgain) {
    // Both articles have 40 equal bytes at each end and differ in one letter of the middle, а
    // against А, each two bytes in UTF-8. Comparing size and ends alone would take them for the
    // same article.
    const std::string ends(40, 'x');
    const std::string same = ends + "середина" + ends;
    const std::string other = ends + "серединА" + ends;  // as many bytes
    const std::string longArticle(2 << 20, 'z');
    const TempDir dir;
    dir.write("d.tsv", "а\t" + same + "\nб\t" + other + "\nв\t" + same + "\nг\t" + longArticle + "\nд\t" + longArticle +
                           "\nе\tкоротко\nё\tкоротко\n");
    const Source source = tsvFormat().read(dir.path() + "d.tsv");
    ASSERT_EQ(source.cards.size(), 7u);
    // Equal addresses prove that two cards share one stored body; comparing the text would also
    // succeed for two copies.
    const auto body = [&](std::size_t i) { return source.cards.view(i).body(); };
    EXPECT_EQ(body(0).data(), body(2).data());
    EXPECT_NE(body(0).data(), body(1).data());
    EXPECT_EQ(body(3).data(), body(4).data());
    EXPECT_EQ(body(5).data(), body(6).data());
    EXPECT_EQ(describe(source.cards[1]), "б | " + other);
    EXPECT_EQ(describe(source.cards[2]), "в | " + same);
    // Only the size is compared here, as a mismatch of the texts would print two megabytes.
    EXPECT_EQ(describe(source.cards[4]).size(), std::string("д | ").size() + longArticle.size());
}

struct BadCase {
    const char* name;
    std::string bytes;
    std::string message;  // after the file's path
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

// A message with a line number begins with the colon that follows the path. In the last two cases
// a lead byte is followed by something other than a continuation byte: first the line end, then
// the lead byte of the next letter.
const BadCase kBadCases[] = {
    {"empty file", "", "empty"},
    {"blank lines only", "\xEF\xBB\xBF\r\n\n  \n", "no entries"},
    {"line without a tab", "кот\tа\nпёс б\n", ": line 2: no tab"},
    {"not UTF-8", "кот\tа\n\xea\xee\xf2\t\xe0\n", ": line 2: not UTF-8"},
    {"Cyrillic cut off at the line's end", "кот\tа\nпёс\tсобак\xd0\n", ": line 2: not UTF-8"},
    {"a two-byte lead without its second byte", "кот\tа\nпёс\tсо\xd0бака\n", ": line 2: not UTF-8"},
};

class ReadBadTsv : public ::testing::TestWithParam<BadCase> {};

TEST_P(ReadBadTsv, FailsNamingFileAndLine) {
    const TempDir dir;
    dir.write("bad.tsv", GetParam().bytes);
    const std::string path = dir.path() + "bad.tsv";
    try {
        tsvFormat().read(path);
        // FAIL returns from the test and throws nothing, so the handler below sees only errors of
        // the reader; an exception of another type also fails the test.
        FAIL() << "no error";
    } catch (const ImportError& e) {
        const std::string message = e.what();
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message begins with the path.
        EXPECT_EQ(message.rfind(path, 0), 0u) << message;
        EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadBadTsv, ::testing::ValuesIn(kBadCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return n;
});

TEST(ReadSource, RefusesWhatIsNotARegularFileAtOnce) {
    const TempDir dir;
    const std::string pipe = dir.path() + "pipe.tsv";
    // Opening a pipe for reading waits until someone opens it for writing, and here nobody does.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_directory(dir.path() + "folder.tsv");
    for (const std::string& path :
         {dir.path() + "missing.tsv", pipe, dir.path() + "folder.tsv", std::string("/dev/zero")}) {
        const auto start = std::chrono::steady_clock::now();
        try {
            tsvFormat().read(path);
            // ADD_FAILURE records the failure and lets the loop go on to the remaining paths,
            // where FAIL would leave the test.
            ADD_FAILURE() << path << " was read";
        } catch (const ImportError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(path + ": ", 0), 0u) << e.what();
        }
        // Never blocks on the pipe: the check runs before anything opens it.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << path;
    }
}

TEST(SourceFormat, ByNameAndByFileName) {
    for (const char* name : {"dsl", "stardict", "dictd", "mythes", "tsv"}) {
        ASSERT_NE(formatNamed(name), nullptr) << name;
        EXPECT_EQ(formatNamed(name)->name(), name);
    }
    // A format's name must match exactly, case included, whereas the file name extensions below
    // match in either case.
    EXPECT_EQ(formatNamed("TSV"), nullptr);
    EXPECT_EQ(formatNamed("csv"), nullptr);

    // A .dat file counts as a MyThes thesaurus only with its .idx beside it, so these files must
    // really exist; alone.dat has no index and gets no format. The other paths are decided by
    // their names alone.
    const TempDir dir;
    dir.write("th_ru.dat", "UTF-8\n");
    dir.write("th_ru.idx", "UTF-8\n");
    dir.write("TH.DAT", "UTF-8\n");
    dir.write("TH.IDX", "UTF-8\n");
    dir.write("alone.dat", "x");
    // Formats are compared by address, which works because each format function returns the same
    // object at every call. A companion file such as b.idx, a bare extension such as .tsv and a
    // name without a dot give no format.
    const std::pair<std::string, const SourceFormat*> cases[] = {
        {"a/b.dsl", &dslFormat()},
        {"B.DSL", &dslFormat()},
        {"b.dsl.dz", &dslFormat()},
        {"B.DSL.DZ", &dslFormat()},
        {"b.ifo", &starDictFormat()},
        {"B.IFO", &starDictFormat()},
        {"b.index", &dictdFormat()},
        {"b.tsv", &tsvFormat()},
        {"b.txt", &tsvFormat()},
        {"B.Txt", &tsvFormat()},
        {dir.path() + "th_ru.dat", &mythesFormat()},
        {dir.path() + "TH.DAT", &mythesFormat()},
        {dir.path() + "alone.dat", nullptr},
        {"b.idx", nullptr},
        {"b.dict.dz", nullptr},
        {"dsl", nullptr},
        {".tsv", nullptr},
        {"b", nullptr},
    };
    for (const auto& [path, format] : cases)
        EXPECT_EQ(formatOfPath(path), format) << path;
}

}  // namespace
