// slovar-import run as a user runs it: exit statuses, messages, --help.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/import/importtestutil.h"
#include "tests/common/shellcommand.h"
#include "tests/common/tempdir.h"

using namespace importtest;

namespace {

using namespace std::string_literals;
using slovar::test::Outcome;
using slovar::test::quoted;

class CommandTest : public ::testing::Test {
protected:
    TempDir dir;
    TempDir scratch;

    void SetUp() override { dir.write("d.tsv", "кот\tживотное\nα\tбуква\n\tбез заглавного слова\n"); }

    // Runs the program (slovar-import unless named) in dir, after the shell
    // commands of setup (a limit, a variable).
    Outcome run(const std::vector<std::string>& args, const std::string& setup = "",
                const std::string& program = SLOVAR_IMPORT_PATH) {
        std::string command = "cd " + quoted(dir.path()) + " && " + setup + " timeout 60 " + program;
        for (const std::string& a : args)
            command += ' ' + quoted(a);
        return slovar::test::runShellCommand(command, scratch.path() + "err");
    }
};

TEST_F(CommandTest, HelpExplainsFormatsOptionsOutputAndStatuses) {
    const Outcome r = run({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* word :
         {"--format", "--split", "--force", "--quiet", "dsl", "stardict", "dictd", "mythes", "tsv", "*.dsl.dz", "*.ifo",
          "*.index", ".idx", "50,000", "text.cd", "data/NNNN.rtf", "Exit status", "0  done", "2  usage"})
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
    EXPECT_EQ(r.err, "");
}

TEST_F(CommandTest, UsageErrorsExitWithTwo) {
    dir.write("d.bin", "x");
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"d.tsv"},
        {"d.tsv", "out", "more"},
        {"--bogus", "d.tsv", "out"},
        {"--format"},
        {"--format", "xml", "d.tsv", "out"},
        {"d.bin", "out"},  // the format cannot be told from the name
    };
    for (const auto& args : cases) {
        const Outcome r = run(args);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_EQ(r.err.rfind("slovar-import: ", 0), 0u) << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "out"));
    // With --format the name no longer matters.
    EXPECT_EQ(run({"--format", "tsv", "--quiet", "d.bin", "out"}).status, 1);  // read, but holds no tab
}

TEST_F(CommandTest, ImportsAndSumsUp) {
    const Outcome r = run({"d.tsv", "out"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string counts =
        "slovar-import: 2 entries on 31 pages; characters replaced by \"?\": 1; headwords skipped: 1; ";
    EXPECT_TRUE(r.err == counts + "word forms for 1 entries from the Russian lexicon\n" ||
                r.err == counts + "word forms for 1 entries from the word list\n" ||
                r.err == counts + "no word forms: neither the Russian lexicon nor the word list (hunspell-ru) is "
                                  "installed\n")
        << r.err;
    EXPECT_EQ(utf8(readFile(dir.path() + "out/text/text.cd")), "КОТ\r\n?\r\n");
    // --quiet: nothing but errors; the progress line needs a terminal.
    const Outcome quiet = run({"--quiet", "--force", "--format=tsv", "d.tsv", "out"});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.err, "");
}

// The word forms and the full-text index are written beside each volume's
// index and read as the viewer reads them: a form finds its headword, a word
// of an article its entry, with no index made on first use.
TEST_F(CommandTest, WordFormsAndTheFullTextIndexAreWrittenAndFound) {
    dir.write("d.tsv", "кот\tдомашнее животное, ловит мышей\nсобака\tдруг человека\n");
    const Outcome r = run({"d.tsv", "out"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "out/text/fulltext"));
    const std::string query = "HOME=" + quoted(scratch.path()) + " XDG_CACHE_HOME=" + quoted(scratch.path());
    const Outcome found = run({"--dir", "out", "search", "мышь"}, query, SLOVAR_QUERY_PATH);
    EXPECT_EQ(found.status, 0) << found.err;
    EXPECT_EQ(found.out.rfind("КОТ\t", 0), 0u) << found.out;
    EXPECT_EQ(found.out.find("СОБАКА"), std::string::npos) << found.out;
    EXPECT_FALSE(std::filesystem::exists(scratch.path() + "slovar")) << "indexed again on first use";

    if (r.err.find("no word forms") != std::string::npos)
        GTEST_SKIP() << "neither the Russian lexicon nor the hunspell word list is installed";
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() + "out/text/forms.dat"));
    const Outcome lemma = run({"--dir", "out", "lemma", "собаками"}, query, SLOVAR_QUERY_PATH);
    EXPECT_EQ(lemma.status, 0) << lemma.err;
    EXPECT_EQ(lemma.out.rfind("СОБАКА\t", 0), 0u) << lemma.out;
}

// French headwords through the real loader: letters with diacritics are
// folded to their base letters in the index (never "?"), the crossword form
// keeps every letter, the typed text is folded the same way, and the heading
// holds the index form where opening a hit selects it, then the full spelling.
TEST_F(CommandTest, LatinLettersWithDiacriticsAreFoldedInTheIndex) {
    dir.write("fr.tsv", "bâche\ttoile\nbêche\toutil\nbûche\tbois\nÉTÉ\tsaison\nStraße\true\nbache\ttissu\n");
    const Outcome r = run({"fr.tsv", "out"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("characters replaced by \"?\": 0; headwords skipped: 0; "
                         "1 headwords merged into entries they share"),
              std::string::npos)
        << r.err;
    const auto query = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {"--dir", "out"});
        const Outcome q = run(args, "", SLOVAR_QUERY_PATH);
        EXPECT_EQ(q.status, 0) << q.err;
        return q.out;
    };
    const std::string page = "0300";  // the page of other scripts' words
    EXPECT_EQ(query({"prefix", "b"}), "BACHE\t" + page + "\nBECHE\t" + page + "\nBUCHE\t" + page + "\n");
    EXPECT_EQ(query({"prefix", "été"}), "ETE\t" + page + "\n");
    EXPECT_EQ(query({"prefix", "STRASSE"}), "STRASSE\t" + page + "\n");
    EXPECT_EQ(query({"cross", "éte"}), "ETE\t" + page + "\tETE\n");
    EXPECT_EQ(query({"cross", "b+che"}),
              "BACHE\t" + page + "\tBACHE\nBECHE\t" + page + "\tBECHE\nBUCHE\t" + page + "\tBUCHE\n");
    const std::string text = query({"text", page + ".rtf"});
    for (const char* heading : {"BACHE bâche\r\n", "BECHE bêche\r\n", "ETE ÉTÉ\r\n", "STRASSE Straße\r\n"})
        EXPECT_NE(text.find(heading), std::string::npos) << heading << " in " << text;
    // Opening a hit selects the index form in its heading, not in a body.
    const std::string opened = query({"open", page, "ETE"});
    EXPECT_NE(opened, "-1\n");
    EXPECT_EQ(opened.substr(opened.find(' ')), " 3\n");

    // The source's own name is kept beside the index.
    dir.write("n.dsl", "#NAME \"Petit dictionnaire\"\n\nété\n\tsaison\n");
    ASSERT_EQ(run({"n.dsl", "named"}).status, 0);
    EXPECT_EQ(readFile(dir.path() + "named/text/name.txt"), "Petit dictionnaire\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "out/text/name.txt"));
}

TEST_F(CommandTest, OnATerminalAProgressLineIsUpdatedInPlace) {
    // script(1) gives the command a terminal and copies what it shows to stdout.
    const std::string command = SLOVAR_IMPORT_PATH " d.tsv out";
    const Outcome r = run({"-qec", command, "/dev/null"}, "SHELL=/bin/sh", "script");
    if (r.status == 127)
        GTEST_SKIP() << "script(1) is not installed";
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\rslovar-import: writing entry 2 of 2"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\rslovar-import: 2 entries on 31 pages"), std::string::npos) << r.out;
    const Outcome quiet = run({"-qec", command + " --quiet --force", "/dev/null"}, "SHELL=/bin/sh", "script");
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.out, "");
}

TEST_F(CommandTest, FailuresExitWithOneAndNameTheFile) {
    dir.write("notab.tsv", "кот\tживотное\nслон\n");
    ASSERT_EQ(::mkfifo((dir.path() + "pipe.tsv").c_str(), 0600), 0);
    dir.write("full/notes.txt", "x");
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"missing.tsv", "out"}, "slovar-import: missing.tsv: "},
        {{"notab.tsv", "out"}, "slovar-import: notab.tsv: line 2: "},
        {{"pipe.tsv", "out"}, "slovar-import: pipe.tsv: "},
        {{"--format", "tsv", "/dev/zero", "out"}, "slovar-import: /dev/zero: "},
        {{"d.tsv", "full"}, "slovar-import: full: "},
    };
    for (const auto& [args, message] : cases) {
        const Outcome r = run(args);
        EXPECT_EQ(r.status, 1) << args[0];
        EXPECT_EQ(r.err.rfind(message, 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "out"));
}

// Sources named in capitals, as they come from other systems: the format is
// told from the name in any case, the companions are found in any case, and
// compressed data is inflated whether its name or its first bytes say so.
TEST_F(CommandTest, ReadsSourcesAndCompanionsNamedInAnyCase) {
    const std::string ifo = "StarDict's dict ifo file\nversion=2.4.2\nwordcount=1\nsametypesequence=m\n";
    const struct {
        const char* source;
        std::vector<std::pair<std::string, std::string>> files;
        std::string setup;  // shell commands run first
    } cases[] = {
        {"K.DSL.DZ", {{"k.dsl", "кот\n\tживотное\n"}}, "gzip -n < k.dsl > K.DSL.DZ && rm k.dsl &&"},
        {"G.DSL", {{"g.dsl", "кот\n\tживотное\n"}}, "gzip -n < g.dsl > G.DSL && rm g.dsl &&"},
        {"T.DAT", {{"T.DAT", "UTF-8\nкот|1\n(сущ.)|животное\n"}, {"T.IDX", "UTF-8\n1\nкот|6\n"}}, ""},
        {"D.INDEX", {{"D.INDEX", "кот\tA\tB\n"}, {"D.DICT", "x"}}, ""},
        {"S.IFO",
         {{"S.IFO", ifo}, {"S.idx", "кот\0\0\0\0\0\0\0\0\x01"s}, {"s.dict", "x"}},
         "gzip -n < s.dict > S.DICT.DZ && rm s.dict &&"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        for (const auto& [name, bytes] : c.files)
            dir.write(name, bytes);
        const std::string out = std::string("out-") + c.source;
        const Outcome r = run({"--quiet", c.source, out}, c.setup);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(utf8(readFile(dir.path() + out + "/text/text.cd")), "КОТ\r\n");
    }
}

// File names and text quoted from a source may hold control characters: no
// message hands them to the terminal as they are.
TEST_F(CommandTest, MessagesShowControlCharactersEscaped) {
    dir.write("e.dat", "\x1b]0;title\x07\nw|1\n(a)|b\n");
    dir.write("e.idx", "x");
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"a\x1b[2J.tsv", "out"}, "slovar-import: a\\x1b[2J.tsv: "},
        {{"b\xC2\x9B.tsv", "out"}, "slovar-import: b\\xc2\\x9b.tsv: "},
        {{"c\xFF\r.tsv", "out"}, "slovar-import: c\\xff\\x0d.tsv: "},
        {{"d\x1b.bin", "out"}, "slovar-import: cannot tell the format of d\\x1b.bin"},
        {{"e.dat", "out"}, "line 1: the encoding \"\\x1b]0;title\\x07\" is not known"},
    };
    for (const auto& [args, message] : cases) {
        const Outcome r = run(args);
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
        for (const char* raw : {"\x1b", "\x07", "\r", "\xC2\x9B", "\xFF"})
            EXPECT_EQ(r.err.find(raw), std::string::npos) << r.err;
    }
}

// A dictd index whose entries all point at one large article asks for many
// times its source: refused at once, within a memory limit, with a message
// naming the index, not left to run out of memory.
TEST_F(CommandTest, ASourceThatWouldOutgrowItsMemoryIsRefusedNamingIt) {
    std::string article;
    while (article.size() < (std::size_t{4} << 20))
        article += "a\n";
    dir.write("shared.dict", article);
    std::string index;
    for (int i = 0; i < 40; ++i)
        index += "слово" + std::to_string(i) + "\tA\tQAAA\n";  // offset 0, length 4 MiB
    dir.write("shared.index", index);
    const Outcome r = run({"shared.index", "out"}, "ulimit -v 1048576 &&");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("slovar-import: shared.index: its entries ask for 160 MiB", 0), 0u) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "out"));
}

TEST_F(CommandTest, AWriteThatFailsLeavesTheOldDictionaryIntact) {
    ASSERT_EQ(run({"d.tsv", "out"}).status, 0);
    const auto before = snapshot(dir.path() + "out");
    std::string big;
    for (int i = 0; i < 2000; ++i)
        big += "кот" + std::to_string(i) + "\tдомашнее животное, мяукает и ловит мышей\n";
    dir.write("big.tsv", big);
    // Files larger than 16 blocks of 512 bytes cannot be written: a page fails.
    const Outcome r = run({"--force", "big.tsv", "out"}, "ulimit -f 16 &&");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("slovar-import: cannot write out/data/", 0), 0u) << r.err;
    EXPECT_EQ(snapshot(dir.path() + "out"), before);
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"big.tsv", "d.tsv", "out"}));
}

}  // namespace
