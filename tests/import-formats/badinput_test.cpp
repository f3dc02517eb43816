// Every kind of faulty source ends in one ImportError whose message starts
// with the file at fault and says what is wrong, never in a crash or a hang.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "tests/import-formats/formatstestutil.h"
#include "import/formats/markup.h"
#include "import/formats/dslreader.h"
#include "import/formats/sourceformats.h"
#include "tests/common/tempdir.h"

namespace {

using namespace std::string_literals;
using slovar::import::ImportError;
using slovar::import::Source;

// With no sametypesequence line, a .dict article has to carry its own type letter before each
// field, which the row with the "W" article relies on. The wordcount of 1 agrees with the single
// entry in kIdx, so rows using both fail only for the fault they name.
const std::string kIfo = "StarDict's dict ifo file\nversion=2.4.2\nwordcount=1\nbookname=x\n";
// One idx entry: "a", offset 0, size 4.
const std::string kIdx = "a\0\0\0\0\0\0\0\0\x04"s;

// One row of the table: the files to lay out, the reader to run and the error to expect. The path
// that is opened and the file that is blamed are kept apart because a fault may lie in a
// companion: opening d.ifo can end in an error about d.idx or d.dict.
struct BadCase {
    const char* what;
    // An empty list leaves the folder bare, as the missing file row needs. A name may hold a
    // slash: "dir.dsl/x" makes dir.dsl itself a folder. The bytes are std::string, so a NUL in
    // them counts as data.
    std::vector<std::pair<std::string, std::string>> files;  // name, bytes
    std::function<Source(const std::string&)> read;
    std::string path;   // relative to the scratch folder
    std::string file;   // the file the message must start with
    // Only a part of the message, so a row need not repeat its whole wording.
    std::string words;  // what the message must say
};

// Sizes are picked to sit just past a limit. kIdx is 10 bytes (headword, NUL, 4-byte offset,
// 4-byte size), so its first 6 stop right after the offset. In the dictd row "b", B is 1 and E is
// 4, so the article would end at byte 5 of a 4-byte .dict. The tilde row would grow about 100 KB
// of source into 200 × 100000 = 20 million bytes.
std::vector<BadCase> badCases() {
    // These lambdas go through the format's read(path), not the parse functions, so opening, size
    // checks and decompression are under test as well.
    const auto dsl = [](const std::string& path) { return slovar::import::dslFormat().read(path); };
    // Takes the .ifo path alone; the .idx and .dict are found beside it, which is how a missing
    // companion can be tested.
    const auto star = [](const std::string& path) { return slovar::import::starDictFormat().read(path); };
    const auto dictd = [](const std::string& path) { return slovar::import::dictdFormat().read(path); };
    const auto mythes = [](const std::string& path) { return slovar::import::mythesFormat().read(path); };
    // clang-format off
    return {
        {"missing file", {}, dsl, "none.dsl", "none.dsl", "No such file"},
        {"empty file", {{"e.dsl", ""}}, dsl, "e.dsl", "e.dsl", "empty"},
        {"a folder", {{"dir.dsl/x", "x"}}, dsl, "dir.dsl", "dir.dsl", "folder"},
        {"no entries", {{"h.dsl", "#NAME \"x\"\n\n"}}, dsl, "h.dsl", "h.dsl", "holds no entries"},
        {"body line before any headword", {{"b.dsl", "#NAME \"x\"\n\n\tbody\nword\n"}}, dsl, "b.dsl", "b.dsl",
         "line 3: a body line before any headword"},
        {"an #INCLUDE of other files", {{"i.dsl", "#NAME \"x\"\n#INCLUDE \"other.dsl\"\nword\n\tbody\n"}}, dsl,
         "i.dsl", "i.dsl", "line 2: #INCLUDE of other files is not followed"},
        {"tildes repeating a long headword beyond measure",
         {{"t.dsl", std::string(100000, 'a') + "\n\t" + std::string(200, '~') + "\n"}}, dsl, "t.dsl", "t.dsl",
         "line 2: the ~ of this file would repeat its headwords beyond"},
        {"corrupt .dz", {{"c.dsl.dz", formatstest::gzip("word\n\tbody\n").substr(0, 15)}}, dsl, "c.dsl.dz",
         "c.dsl.dz", "corrupt compressed data"},
        {"not gzip at all", {{"n.dsl.dz", "word\n\tbody\n"}}, dsl, "n.dsl.dz", "n.dsl.dz", "not gzip data"},
        {"compressed bomb", {{"z.dsl.dz", formatstest::gzip(std::string(80 << 20, 'a'))}}, dsl, "z.dsl.dz",
         "z.dsl.dz", "refused"},
        {"not an .ifo", {{"d.ifo", "hello\n"}, {"d.idx", kIdx}, {"d.dict", "text"}}, star, "d.ifo", "d.ifo",
         "not a StarDict .ifo file"},
        {"unknown version", {{"d.ifo", "StarDict's dict ifo file\nversion=9\nwordcount=1\n"}, {"d.idx", kIdx},
          {"d.dict", "text"}}, star, "d.ifo", "d.ifo", "version"},
        {"missing .dict", {{"d.ifo", kIfo}, {"d.idx", kIdx}}, star, "d.ifo", "d.ifo", "d.dict.dz"},
        {"truncated .idx", {{"d.ifo", kIfo}, {"d.idx", kIdx.substr(0, 6)}, {"d.dict", "text"}}, star, "d.ifo",
         "d.idx", "entry 1 (a): the index is truncated"},
        {"wordcount disagrees",
         {{"d.ifo", "StarDict's dict ifo file\nversion=2.4.2\nwordcount=2\n"}, {"d.idx", kIdx}, {"d.dict", "text"}},
         star, "d.ifo", "d.idx", "wordcount 2"},
        {"offset past the end of the .dict", {{"d.ifo", kIfo}, {"d.idx", kIdx}, {"d.dict", "tex"}}, star, "d.ifo",
         "d.dict", "entry 1 (a): its article (offset 0, size 4) runs past the end"},
        {"field past the end of its article",
         {{"d.ifo", kIfo}, {"d.idx", kIdx}, {"d.dict", "W\0\0\x01"s}}, star, "d.ifo", "d.dict",
         "entry 1 (a): a field's size runs past"},
        {"corrupt .dict.dz", {{"d.ifo", kIfo}, {"d.idx", kIdx}, {"d.dict.dz", "\x1f\x8b\x08garbage"}}, star,
         "d.ifo", "d.dict.dz", "corrupt compressed data"},
        {"malformed dictd line", {{"r.index", "a\tA\tE\nbroken line\n"}, {"r.dict", "text"}}, dictd, "r.index",
         "r.index", "line 2: not \"headword TAB offset TAB length\""},
        {"dictd offset past the end", {{"r.index", "a\tA\tE\nb\tB\tE\n"}, {"r.dict", "text"}}, dictd, "r.index",
         "r.index", "line 2: the article (offset 1, length 4) runs past the end of"},
        {"dictd bad number", {{"r.index", "a\tA*\tE\n"}, {"r.dict", "text"}}, dictd, "r.index", "r.index",
         "line 1: the offset or length is not a base-64 number"},
        {"missing .idx beside the .dat", {{"t.dat", "UTF-8\nw|1\n(a)|b\n"}}, mythes, "t.dat", "t.dat",
         "t.idx is missing"},
        {"meanings past the end", {{"t.dat", "UTF-8\nw|3\n(a)|b\n"}, {"t.idx", "UTF-8\n1\n"}}, mythes, "t.dat",
         "t.dat", "line 2: the word's 3 meanings run past the end"},
        {"meaning line without |", {{"t.dat", "UTF-8\nw|1\nno bar\n"}, {"t.idx", "UTF-8\n1\n"}}, mythes, "t.dat",
         "t.dat", "line 3: a meaning line without"},
        {"unknown encoding", {{"t.dat", "NO-SUCH-CODE\nw|1\n(a)|b\n"}, {"t.idx", "x"}}, mythes, "t.dat", "t.dat",
         "line 1: the encoding \"NO-SUCH-CODE\" is not known"},
    };
    // clang-format on
}

// Only ImportError is caught. An exception of another type leaves the loop and fails the test, so
// the type of the error is checked along with its text.
TEST(BadInput, EachFaultIsOneClearError) {
    for (const BadCase& c : badCases()) {
        SCOPED_TRACE(c.what);
        // A new folder for each row, since rows reuse names such as d.ifo: a d.dict left by an
        // earlier row would hide the fault in "missing .dict".
        TempDir dir;
        for (const auto& [name, bytes] : c.files)
            dir.write(name, bytes);
        try {
            // The path from TempDir is joined without a separator, so it has to end in one.
            c.read(dir.path() + c.path);
            ADD_FAILURE() << "no error";
        } catch (const ImportError& e) {
            const std::string message = e.what();
            // rfind with position 0 can match only at the start, so this is a "starts with" test
            // that does not search the rest of the message. The ": " matters too: without it a
            // message about d.dict.dz would pass for one about d.dict.
            EXPECT_EQ(message.rfind(dir.path() + c.file + ": ", 0), 0u) << message;
            EXPECT_NE(message.find(c.words), std::string::npos) << message;
        }
    }
}

// Inputs that once took time quadratic in their size are read in one pass
// (without that, this test does not finish).
TEST(BadInput, UnclosedMarkupIsReadInLinearTime) {
    // 2 << 20 is 2097152 bytes, enough for quadratic work to run into trillions of steps.
    const std::size_t n = 2 << 20;
    const auto dsl = slovar::import::parseDsl("w\n\t" + std::string(n, '['), "long.dsl");
    // The brackets open no tag, so all n of them must come back as text in a single run. at()
    // throws if a card, line or run is absent, where [] would be undefined.
    EXPECT_EQ(dsl.cards.at(0).body.at(0).runs.at(0).text.size(), n);
    for (const std::string& html : {std::string(n, '&'), [&] {
                                        std::string s;
                                        // Adds two bytes a turn and n is even, so the string ends
                                        // at exactly n bytes, with no tag in it closed.
                                        while (s.size() < n)
                                            s += "<a";
                                        return s;
                                    }()}) {
        slovar::import::BodyBuilder body(true);
        slovar::import::appendMarkup(html, slovar::import::Markup::Html, body);
        // render() adds marks for styles and margins, so equality with the input shows that the
        // text is complete and that no formatting was made out of it.
        EXPECT_EQ(formatstest::render(body.take()), html);
    }
}

// A file too large to take into memory is refused before it is read (a
// sparse file: it takes no room on disk).
TEST(BadInput, HugeFileIsRefusedUnread) {
    TempDir dir;
    const std::string path = dir.path() + "huge.dsl";
    // truncate() resizes an existing file but does not create one, so a small valid file is
    // written first.
    dir.write("huge.dsl", "word\n\tbody\n");
    // One byte past 1 GiB, the smallest size over the limit in the message. off_t{1} makes the
    // shift happen in the file-size type. If the resize failed, the file would still be a readable
    // dictionary, hence ASSERT.
    ASSERT_EQ(::truncate(path.c_str(), (off_t{1} << 30) + 1), 0);
    try {
        slovar::import::dslFormat().read(path);
        ADD_FAILURE() << "no error";
    } catch (const ImportError& e) {
        EXPECT_EQ(std::string(e.what()), path + ": the file is larger than 1024 MiB; refused");
    }
}

// A named pipe with no writer is refused at once, not waited on.
TEST(BadInput, NamedPipeIsRefusedWithoutBlocking) {
    TempDir dir;
    const std::string fifo = dir.path() + "p.dsl";
    // Mode 0600 lets the owner open the pipe, so a refusal comes from the kind of file and not
    // from its permissions.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    try {
        // A plain blocking open of a pipe for reading waits until some writer opens it; as none
        // does, a reader that opened it that way would hang here.
        slovar::import::dslFormat().read(fifo);
        ADD_FAILURE() << "no error";
    } catch (const ImportError& e) {
        EXPECT_EQ(std::string(e.what()), fifo + ": is not a regular file");
    }
}

}  // namespace
