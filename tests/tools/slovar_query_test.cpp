// slovar-query end to end: a small dictionary in a scratch folder, the program
// run as a user would run it, its output and exit status checked.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/common/dictionaryfolder.h"
#include "tests/common/shellcommand.h"
#include "tests/common/tempdir.h"

namespace {

using slovar::test::DictionaryFolder;
using slovar::test::indexFile;
using slovar::test::kCrossCd;
using slovar::test::kTextCd;
using slovar::test::Outcome;
using slovar::test::quoted;

// Each test gets a fresh dictionary folder and changes it as it needs. The program is started anew
// by every run(), so a file altered between two runs is seen by the second.
class SlovarQueryTest : public ::testing::Test {
protected:
    DictionaryFolder dir;
    // Keeps the file for standard error apart from the dictionary, so the run adds nothing to the
    // folder under test.
    TempDir scratch;

    // The index files differ in length, and one display text holds a
    // backslash, a tab and a lone LF.
    void SetUp() override {
        // Five display texts, four crossword forms and five page numbers. The fifth entry can
        // therefore be found by prefix but not by cross. The fourth has a lower-case display text,
        // which tells the two searches apart.
        dir.writeIndexFiles(indexFile({"КОШКА", "КОТ\\ИК", "КО\tТ\nX", "кошка", "КОШКА"}),
                            indexFile({"КОШКА", "КОТИК", "КОШКИ", "КОШКА"}),
                            indexFile({"0010", "0020", "0030", "0040", "0050"}));
        // Holds КОШКА in capitals in its first line and in small letters in its second, so the
        // find tests can tell a search by case from one that ignores it.
        dir.writePage("0010.rtf",
                      "{\\rtf1\\ansi\\ansicpg1251 \\'ca\\'ce\\'d8\\'ca\\'c0 lives here\\par "
                      "second \\'ea\\'ee\\'f8\\'ea\\'e0 line}");
    }

    // Runs the program with the arguments given. withDir is false only for --help, which must work
    // without a dictionary.
    Outcome run(std::initializer_list<std::string> args, bool withDir = true) {
        std::string command = SLOVAR_QUERY_PATH;
        if (withDir) {
            command += " --dir ";
            command += quoted(dir.path());
        }
        // Each argument is quoted, so spaces, + signs and an empty string reach the program as one
        // argument. Unquoted, the empty prefix would vanish and become a usage error.
        for (const std::string& a : args) {
            command += ' ';
            command += quoted(a);
        }
        return slovar::test::runShellCommand(command, scratch.path() + "err");
    }
};

}  // namespace

TEST_F(SlovarQueryTest, PrefixListsHitsInEntryOrderWithEscapes) {
    const Outcome r = run({"prefix", "ко"});
    EXPECT_EQ(r.status, 0);
    // Tab, LF and backslash are written as escapes, which keeps a hit to one line with a tab
    // between its fields. Entry 4 is absent: the typed text is matched against capitals, and its
    // display text кошка is in small letters.
    EXPECT_EQ(r.out, "КОШКА\t0010\nКОТ\\\\ИК\t0020\nКО\\tТ\\nX\t0030\nКОШКА\t0050\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(run({"prefix", "КОШ"}).out, "КОШКА\t0010\nКОШКА\t0050\n");
    EXPECT_EQ(run({"prefix", "Я"}).out, "");
    // An empty prefix finds nothing, rather than every entry.
    EXPECT_EQ(run({"prefix", ""}).out, "");
}

TEST_F(SlovarQueryTest, CrossListsFormPageAndDisplayText) {
    Outcome r = run({"cross", "к+ш+а"});
    EXPECT_EQ(r.status, 0);
    // Each + is one letter, so к+ш+а fits КОШКА, entries 1 and 4, but not КОШКИ, which ends in И.
    // The fields are crossword form, page and display text, and entry 4 shows how the first and
    // last can differ.
    EXPECT_EQ(r.out, "КОШКА\t0010\tКОШКА\nКОШКА\t0040\tкошка\n");
    r = run({"cross", "+++++"});
    EXPECT_EQ(r.out, "КОШКА\t0010\tКОШКА\nКОТИК\t0020\tКОТ\\\\ИК\nКОШКИ\t0030\tКО\\tТ\\nX\nКОШКА\t0040\tкошка\n");
    // A pattern fits whole words only: all the forms have five letters, so four signs match none.
    EXPECT_EQ(run({"cross", "++++"}).out, "");
}

TEST_F(SlovarQueryTest, LoadingErrorReportsTheViewersMessageAndStillSearches) {
    // Only the crossword file goes. The display texts are still loaded, so the prefix search finds
    // entries 1 and 5 and prints them, while the status is 1 all the same.
    dir.remove(kCrossCd);
    Outcome r = run({"prefix", "КОШ"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "File not found.\n");
    EXPECT_EQ(r.out, "КОШКА\t\nКОШКА\t\n");  // page numbers were never loaded

    // Comes on top of the first removal. With the whole text folder gone the message is a
    // different one, and nothing is left to search.
    dir.remove("text");
    r = run({"cross", "+"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Invalid filename.\n");
    EXPECT_EQ(r.out, "");
}

// Odd files fail at once with the viewer's messages: a named pipe with no
// writer as the index, /dev/zero as a page.
TEST_F(SlovarQueryTest, PipesAndDevicesAreRefused) {
    // mkfifo fails on a name that exists, so the real index file has to go first.
    std::filesystem::remove(dir.path() + "text/cross.cd");
    // Opening a pipe for reading normally waits for a writer. None ever comes here, so a program
    // that did not refuse it would hang the test.
    ASSERT_EQ(::mkfifo((dir.path() + "text/cross.cd").c_str(), 0600), 0);
    Outcome r = run({"cross", "+"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "File access denied.\n");

    // The fixture writes no 0020.rtf, so the name is free for the link. /dev/zero never reaches an
    // end and could not be read whole.
    std::filesystem::create_symlink("/dev/zero", dir.path() + "data/0020.rtf");
    r = run({"text", "0020.rtf"});
    EXPECT_EQ(r.status, 1);
    // The pipe is still in place as cross.cd, yet standard error holds the page's message alone:
    // the text command does not report the index.
    EXPECT_EQ(r.err, "Cannot open file " + dir.path() + "data/0020.rtf.\n");
}

// Memory running out is a message and status 1, not an abort: a 16 MB page
// takes more than 24 MB to show as text.
TEST_F(SlovarQueryTest, OutOfMemoryIsAMessage) {
    dir.write("data/big.txt", std::string(16 << 20, 'a'));
    // Built by hand, since run() has no place for a command before the program. ulimit -v counts
    // in units of 1024 bytes and holds for the shell and what it starts, so the program has about
    // 23 MB of address space for a page of 16 MB.
    const Outcome r = slovar::test::runShellCommand(
        "ulimit -v 24000; " SLOVAR_QUERY_PATH " --dir " + quoted(dir.path()) + " text big.txt", scratch.path() + "err");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "slovar-query: out of memory\n");
    EXPECT_EQ(r.out, "");
}

TEST_F(SlovarQueryTest, UsageErrors) {
    // Each row pairs the arguments with a fragment the message must hold, so the rest of the
    // wording can change without breaking the test. The character in the cross row has no
    // Windows-1251 code, and the --whole-word row shows that options are also read after the text.
    const struct {
        std::initializer_list<std::string> args;
        const char* mentions;
    } cases[] = {
        {{}, "no command"},
        {{"bogus"}, "unknown command"},
        {{"prefix"}, "prefix takes"},
        {{"prefix", "a", "b"}, "prefix takes"},
        {{"cross", "中"}, "Windows-1251"},
        {{"prefix", "--frob", "a"}, "unknown option"},
        {{"find", "0010.rtf", "x", "--from", "minus"}, "--from"},
        {{"prefix", "a", "--whole-word"}, "belong to find"},
    };
    for (const auto& c : cases) {
        const Outcome r = run(c.args);
        // Status 2 marks a wrong command line, apart from the 1 used when a file cannot be read.
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    // Help is an answer, not an error: it goes to standard output with status 0.
    const Outcome help = run({"--help"}, false);
    EXPECT_EQ(help.status, 0);
    for (const char* word :
         {"prefix", "cross", "text", "find", "--dir", "--from", "--whole-word", "--match-case", "Exit status"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
}

TEST_F(SlovarQueryTest, OptionsEndForTextsThatBeginWithADash) {
    // Replaces the display texts with a single entry. The page file is untouched, so its first
    // line, 0010, goes with -A.
    dir.write(kTextCd, "-A\r\n");
    // After -- the text -a is taken as a prefix. Before it, a leading dash would mark an option.
    const Outcome r = run({"prefix", "--", "-a"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "-A\t0010\n");
}

TEST_F(SlovarQueryTest, TextShowsThePagesPlainText) {
    const Outcome r = run({"text", "0010.rtf"});
    EXPECT_EQ(r.status, 0);
    // The \par becomes CR LF, and no line end is added after the last line.
    EXPECT_EQ(r.out, "КОШКА lives here\r\nsecond кошка line");
}

TEST_F(SlovarQueryTest, FindGivesTheViewerOffsetOrMinusOne) {
    // The first line has 16 characters and its CR LF two more, so the second starts at 18. After
    // "second " comes кошка, at 25. Starting from 1 passes over the hit at 0, and a start beyond
    // the end of the text gives -1, not an error.
    const struct {
        std::initializer_list<std::string> args;
        const char* out;
    } cases[] = {
        {{"find", "0010.rtf", "кошка"}, "0\n"},
        {{"find", "0010.rtf", "кошка", "--from", "1"}, "25\n"},
        {{"find", "0010.rtf", "КОШКА", "--match-case"}, "0\n"},
        {{"find", "0010.rtf", "кошка", "--match-case"}, "25\n"},
        {{"find", "0010.rtf", "liv", "--whole-word"}, "-1\n"},
        {{"find", "0010.rtf", "lives", "--whole-word"}, "6\n"},
        {{"find", "0010.rtf", "absent"}, "-1\n"},
        {{"find", "0010.rtf", "line", "--from", "1000"}, "-1\n"},
    };
    for (const auto& c : cases) {
        const Outcome r = run(c.args);
        // Finding nothing is an answer as well: -1 is printed with status 0.
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out) << *c.args.begin();
    }
}

TEST_F(SlovarQueryTest, MissingPageNamesItsFullPath) {
    // Both commands that read a page have to give the same message for one that is not there.
    for (auto args : {std::initializer_list<std::string>{"text", "0099.rtf"},
                      std::initializer_list<std::string>{"find", "0099.rtf", "x"}}) {
        const Outcome r = run(args);
        EXPECT_EQ(r.status, 1);
        std::string expected = "Cannot open file ";
        expected += dir.path();
        expected += "data/0099.rtf.\n";
        EXPECT_EQ(r.err, expected);
        EXPECT_EQ(r.out, "");
    }
}

// A volume set reads as one: hits from every volume, pages written
// VOLUME/PAGE, and a page of any volume opened by that name.
TEST(SlovarQueryVolumesTest, AVolumeSetReadsAsOne) {
    TempDir set;
    TempDir scratch;
    const char* rtf = "{\\rtf1\\ansi\\ansicpg1251 \\'c0\\'c1\\'d0\\'c0\\'ca\\'c0\\'c4\\'c0\\'c1\\'d0\\'c0 \\'c0\\'c4}";
    set.write("1/text/text.cd", indexFile({"АД"}));
    set.write("1/text/cross.cd", indexFile({"АД"}));
    set.write("1/text/page.cd", indexFile({"0010"}));
    set.write("1/data/0010.rtf", rtf);
    set.write("2/text/text.cd", indexFile({"ЯД"}));
    set.write("2/text/cross.cd", indexFile({"ЯД"}));
    set.write("2/text/page.cd", indexFile({"0290"}));
    set.write("2/data/0290.rtf", "{\\rtf1 x}");
    // The arguments go to the shell as written, unlike in the fixture's run(), so a caller must
    // quote whatever the shell would change.
    auto run = [&](const std::string& args) {
        return slovar::test::runShellCommand(
            std::string(SLOVAR_QUERY_PATH) + " --dir " + quoted(set.path()) + " " + args, scratch.path() + "err");
    };
    EXPECT_EQ(run("cross +д").out, "АД\t1/0010\tАД\nЯД\t2/0290\tЯД\n");
    EXPECT_EQ(run("prefix я").out, "ЯД\t2/0290\n");
    // АБРАКАДАБРА АД: the word that stands alone, not the one inside.
    EXPECT_EQ(run("open 1/0010 АД").out, "12 2\n");
    // ЯД does not occur on that page, and a lone -1 with no length says so.
    EXPECT_EQ(run("open 1/0010 ЯД").out, "-1\n");
    EXPECT_EQ(run("text 2/0290.rtf").out, "x");
}

TEST(SlovarQueryVolumesTest, AFolderWithoutADictionaryIsAUsageError) {
    TempDir empty;
    TempDir scratch;
    const Outcome r = slovar::test::runShellCommand(
        std::string(SLOVAR_QUERY_PATH) + " --dir " + quoted(empty.path()) + " prefix а", scratch.path() + "err");
    // An empty folder counts as a wrong --dir, status 2. A dictionary that has lost its text
    // folder but kept its pages gives status 1.
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("holds no dictionary"), std::string::npos) << r.err;
}

// search: a folder without a full-text index is indexed on first use into
// the cache, as standard error says, words are found in any of their forms,
// best first, and a pattern keeps only the headwords that fit it.
TEST(SlovarQuerySearchTest, FindsArticlesByMeaningAndNarrowsByPattern) {
    TempDir dict;
    TempDir cache;
    TempDir scratch;
    dict.write("text/text.cd", indexFile({"ДУБ", "ЛИПА", "РЕКА", "РУЧЕЙ"}));
    dict.write("text/cross.cd", indexFile({"ДУБ", "ЛИПА", "РЕКА", "РУЧЕЙ"}));
    dict.write("text/page.cd", indexFile({"0050", "0120", "0170", "0170"}));
    auto rtf = [](const std::string& utf8) { return "{\\rtf1\\ansi\\ansicpg1251 " + slovar::test::cp(utf8) + "}"; };
    dict.write("data/0050.rtf", rtf("ДУБ\\par Большое дерево с крепкой древесиной."));
    dict.write("data/0120.rtf", rtf("ЛИПА\\par Лиственное дерево, цветёт летом."));
    // Two articles share this page, so a search has to tell them apart by their headings and not
    // just name the page.
    dict.write("data/0170.rtf", rtf("РЕКА\\par Большой поток воды.\\par РУЧЕЙ\\par Малая река, поток воды."));
    // The cache folder is set for this command alone and is kept between the runs of the test,
    // which is how a later run finds the index made by the first.
    auto run = [&](const std::string& args) {
        return slovar::test::runShellCommand("XDG_CACHE_HOME=" + quoted(cache.path()) + " " +
                                                 std::string(SLOVAR_QUERY_PATH) + " --dir " + quoted(dict.path()) +
                                                 " search " + args,
                                             scratch.path() + "err");
    };
    const Outcome trees = run("деревья");
    EXPECT_EQ(trees.status, 0) << trees.err;
    // Indexing is said, with how to make the index once; then it is not.
    EXPECT_NE(trees.err.find("indexing it into the cache"), std::string::npos) << trees.err;
    EXPECT_NE(trees.err.find("slovar-import"), std::string::npos) << trees.err;
    // The same query again: the index is now in the cache, so nothing is said about making it.
    EXPECT_EQ(run("деревья").err, "");
    EXPECT_NE(trees.out.find("ДУБ\t0050\t"), std::string::npos) << trees.out;
    EXPECT_NE(trees.out.find("ЛИПА\t0120\t"), std::string::npos) << trees.out;
    // The excerpt puts the word that matched between « and », in the form the article has, not the
    // form typed.
    EXPECT_NE(trees.out.find("«дерево»"), std::string::npos) << trees.out;
    // ЛИПА and РЕКА both have four letters, but only the article on ЛИПА speaks of a tree, so both
    // conditions must hold.
    EXPECT_EQ(run("--pattern ++++ дерево").out.rfind("ЛИПА\t0120\t", 0), 0u);
    EXPECT_EQ(run("--pattern +++ дерево").out.rfind("ДУБ\t0050\t", 0), 0u);
    // РУЧЕЙ has five letters, but its article does not mention дерево.
    EXPECT_EQ(run("--pattern +++++ дерево").out, "");
    // A small river: the brook's article, not the river's own.
    EXPECT_EQ(run("'\"малая река\"'").out.rfind("РУЧЕЙ\t0170\t", 0), 0u);
    // Both articles of page 0170 have поток. The minus drops the one that also has малая, which
    // leaves РЕКА.
    EXPECT_EQ(run("поток -малая").out.rfind("РЕКА\t0170\t", 0), 0u);
    EXPECT_EQ(run("поток -малая").out.find("РУЧЕЙ"), std::string::npos);
    // Punctuation holds no word to search for, so nothing is printed.
    EXPECT_EQ(run("'!!! ...'").out, "");
    EXPECT_EQ(run("--limit 1 поток").out.find('\n'), run("--limit 1 поток").out.size() - 1);
}
