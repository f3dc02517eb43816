// slovar-import killed at every rename of the swap that replaces a
// dictionary: whatever the point, the next opening (slovar-query, through the
// session) and the next import each leave the old dictionary or the new one
// whole, and nothing beside the folder. A preloaded library (renamefault.cpp)
// kills the import, or makes the folder's renames fail as on a read-only
// file system.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "import/importer.h"
#include "tests/import/importtestutil.h"
#include "tests/common/shellcommand.h"
#include "import/formats/sourceformats.h"
#include "tests/common/tempdir.h"

using namespace slovar::import;
using namespace importtest;
namespace fs = std::filesystem;

namespace {

using Files = std::map<std::string, std::string>;
using slovar::test::Outcome;

// What a dictionary folder holds, byte for byte, but for the full-text
// index's files, which differ from one writing to the next.
Files dictionary(const fs::path& folder) {
    Files files;
    for (const auto& [path, bytes] : snapshot(folder)) {
        const std::size_t at = path.find("fulltext/");
        if (at == std::string::npos || at + 9 == path.size())
            files[path] = bytes;
    }
    return files;
}

struct Replacement {
    const char* name;
    bool oldSplit;
    const char* oldSource;
    const char* oldWord;  // a headword of the old dictionary, as slovar-query lists it
    bool newSplit;
    const char* newSource;
    const char* newWord;
};

class SwapCommandTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string base = fs::canonical(dir.path()).string() + "/";

    void SetUp() override {
        std::string big;
        for (int i = 0; i < 30000; ++i)
            big += "а" + std::to_string(i) + "\tx\nб" + std::to_string(i) + "\ty\n";
        dir.write("big.tsv", big);
        dir.write("one.tsv", "кот\tживотное\nслон\tживотное\n");
        dir.write("other.tsv", "дом\tздание\n");
    }

    // Runs a program with the environment given before it; stderr is kept.
    Outcome run(const std::string& program, const std::vector<std::string>& args, const std::string& environment = "") {
        std::string command = "cd " + slovar::test::quoted(base) + " && " + environment + " timeout 120 " + program;
        for (const std::string& a : args)
            command += ' ' + slovar::test::quoted(a);
        return slovar::test::runShellCommand(command, base + "stderr");
    }
    std::string faults(const std::string& folder) const {
        return "LD_PRELOAD=" + slovar::test::quoted(SLOVAR_RENAME_FAULT_PATH) +
               " SLOVAR_RENAMES_IN=" + slovar::test::quoted(folder);
    }
    static std::vector<std::string> importArguments(bool split, const std::string& source, const std::string& out) {
        std::vector<std::string> args = {"--quiet", "--force"};
        if (split)
            args.push_back("--split");
        args.insert(args.end(), {source, out});
        return args;
    }
    // Writes the old dictionary into old/, in process and without the
    // extras, as it only has to go.
    void writeOld(bool split, const std::string& source) {
        ImportOptions options;
        options.split = split;
        options.wordForms = false;
        options.fullText = false;
        importDictionary(tsvFormat(), base + source, base + "old", options);
    }
    // Lays the old dictionary into run/out.
    void layOld(const std::string& run) {
        fs::remove_all(run);
        fs::create_directories(run);
        fs::copy(base + "old", run + "out", fs::copy_options::recursive);
    }
};

class InterruptedSwapTest : public SwapCommandTest, public ::testing::WithParamInterface<Replacement> {};

TEST_P(InterruptedSwapTest, AKillAtAnyRenameLeavesTheOldOrTheNewDictionaryWhole) {
    const Replacement& replacement = GetParam();
    writeOld(replacement.oldSplit, replacement.oldSource);
    const Files oldDictionary = dictionary(base + "old");
    ASSERT_EQ(
        run(SLOVAR_IMPORT_PATH, importArguments(replacement.newSplit, replacement.newSource, base + "new")).status, 0);
    const Files newDictionary = dictionary(base + "new");

    const std::string killed = base + "killed/";
    const std::string copy = base + "copy/";
    int renames = 0;
    for (;; ++renames) {
        ASSERT_LT(renames, 20) << "the import was never done";
        SCOPED_TRACE("killed after " + std::to_string(renames) + " renames");
        layOld(killed);
        const Outcome import =
            run(SLOVAR_IMPORT_PATH, importArguments(replacement.newSplit, replacement.newSource, killed + "out"),
                faults(killed + "out") + " SLOVAR_KILL_AFTER_RENAMES=" + std::to_string(renames));
        if (import.status == 0) {
            EXPECT_EQ(dictionary(killed + "out"), newDictionary);
            EXPECT_EQ(namesIn(killed), std::vector<std::string>{"out"});
            break;
        }
        ASSERT_NE(import.status, 1) << import.err;  // killed, not failed
        fs::remove_all(copy);
        fs::copy(killed, copy, fs::copy_options::recursive);

        // Once the journal is in place (the first rename), the swap rolls
        // forward; before, nothing has moved.
        const bool swapBegun = renames > 0;
        const Files& whole = swapBegun ? newDictionary : oldDictionary;
        const std::string word = swapBegun ? replacement.newWord : replacement.oldWord;

        const Outcome opened = run(SLOVAR_QUERY_PATH, {"--dir", killed + "out", "prefix", word});
        EXPECT_EQ(opened.status, 0) << opened.err;
        EXPECT_TRUE(opened.out.starts_with(word + "\t")) << opened.out;
        EXPECT_EQ(opened.err.find("was interrupted") != std::string::npos, swapBegun) << opened.err;
        EXPECT_EQ(dictionary(killed + "out"), whole);
        EXPECT_EQ(namesIn(killed), std::vector<std::string>{"out"});

        // The next import says so too, even when it fails itself.
        const Outcome next = run(SLOVAR_IMPORT_PATH, {"--force", "missing.tsv", copy + "out"});
        EXPECT_EQ(next.status, 1) << next.err;
        EXPECT_EQ(
            next.err.find("slovar-import: " + copy + "out: an import into it was interrupted") != std::string::npos,
            swapBegun)
            << next.err;
        EXPECT_EQ(dictionary(copy + "out"), whole);
        EXPECT_EQ(namesIn(copy), std::vector<std::string>{"out"});
    }
    // The journal, the old parts out, the new ones in.
    EXPECT_GE(renames, 5);
}

// A folder that cannot be written: the opening, or a page read alone, says
// so and reads the dictionary that is whole where it lies, touching nothing;
// the import refuses; once the folder can be written, the next opening (here
// a find in a page) finishes.
TEST_F(SwapCommandTest, AFolderThatCannotBeWrittenIsReadWhereTheWholeDictionaryLies) {
    writeOld(false, "one.tsv");
    const std::string killed = base + "killed/";
    layOld(killed);
    // The journal in place and the old text/ aside.
    run(SLOVAR_IMPORT_PATH, importArguments(false, "other.tsv", killed + "out"),
        faults(killed + "out") + " SLOVAR_KILL_AFTER_RENAMES=2");
    const Files before = snapshot(killed);
    std::string staging;
    for (const std::string& name : namesIn(killed))
        if (name != "out")
            staging = killed + name;
    ASSERT_NE(staging, "");

    const std::string readOnly = faults(killed + "out") + " SLOVAR_RENAMES_FAIL=1";
    const Outcome opened = run(SLOVAR_QUERY_PATH, {"--dir", killed + "out", "prefix", "ДОМ"}, readOnly);
    EXPECT_EQ(opened.status, 0) << opened.err;
    EXPECT_TRUE(opened.out.starts_with("ДОМ\t")) << opened.out;
    for (const std::string& said : {std::string("was interrupted"), std::string("Read-only file system"),
                                    "the new dictionary is read from " + staging})
        EXPECT_NE(opened.err.find(said), std::string::npos) << said << "\n" << opened.err;
    EXPECT_EQ(snapshot(killed), before);
    // A page read alone is read there too.
    const std::string page =
        opened.out.substr(opened.out.find('\t') + 1, opened.out.find('\n') - opened.out.find('\t') - 1) + ".rtf";
    const Outcome text = run(SLOVAR_QUERY_PATH, {"--dir", killed + "out", "text", page}, readOnly);
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("ДОМ"), std::string::npos) << text.out;
    EXPECT_NE(text.err.find("the new dictionary is read from " + staging), std::string::npos) << text.err;
    EXPECT_EQ(snapshot(killed), before);

    const Outcome import = run(SLOVAR_IMPORT_PATH, importArguments(false, "one.tsv", killed + "out"), readOnly);
    EXPECT_EQ(import.status, 1);
    EXPECT_NE(import.err.find("cannot replace the dictionary in " + killed + "out"), std::string::npos) << import.err;
    EXPECT_EQ(snapshot(killed), before);

    const Outcome finished = run(SLOVAR_QUERY_PATH, {"--dir", killed + "out", "find", page, "ДОМ"});
    EXPECT_EQ(finished.status, 0) << finished.err;
    EXPECT_NE(finished.err.find("was interrupted"), std::string::npos) << finished.err;
    EXPECT_EQ(namesIn(killed), std::vector<std::string>{"out"});
    EXPECT_TRUE(run(SLOVAR_QUERY_PATH, {"--dir", killed + "out", "prefix", "ДОМ"}).out.starts_with("ДОМ\t"));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Replacements, InterruptedSwapTest, ::testing::Values(
    Replacement{"OneByOne",     false, "one.tsv", "КОТ",    false, "other.tsv", "ДОМ"},
    Replacement{"OneByVolumes", false, "one.tsv", "КОТ",    true,  "big.tsv",   "Б29999"},
    Replacement{"VolumesByOne", true,  "big.tsv", "Б29999", false, "other.tsv", "ДОМ"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
