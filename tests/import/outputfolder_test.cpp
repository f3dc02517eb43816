// The output folder's safety: an existing dictionary is replaced only when
// asked, only its own folders are replaced, and a failed import leaves it,
// and the folder around it, exactly as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "import/importer.h"
#include "tests/import/importtestutil.h"
#include "import/writer/outputfolder.h"
#include "tests/common/tempdir.h"

using namespace slovar::import;
using namespace importtest;
namespace fs = std::filesystem;

namespace {

class OutputFolderTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string out = dir.path() + "out";

    void SetUp() override {
        dir.write("old.tsv", "кот\tживотное\nслон\tживотное\n");
        dir.write("new.tsv", "дом\tздание\n");
    }
    ImportReport import(const std::string& source, bool force, bool split = false) {
        ImportOptions options;
        options.force = force;
        options.split = split;
        options.wordForms = false;  // the folders matter here, not what they hold
        options.fullText = false;
        return importDictionary(tsvFormat(), dir.path() + source, out, options);
    }
};

TEST_F(OutputFolderTest, ANewOrEmptyFolderIsWritten) {
    import("old.tsv", false);
    EXPECT_EQ(namesIn(out), (std::vector<std::string>{"data", "text"}));
    fs::remove_all(out);
    fs::create_directory(out);
    import("old.tsv", false);
    EXPECT_EQ(namesIn(out), (std::vector<std::string>{"data", "text"}));
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"new.tsv", "old.tsv", "out"}));
}

TEST_F(OutputFolderTest, AFolderThatIsNotEmptyIsRefusedWithoutForce) {
    dir.write("out/notes.txt", "mine");
    const auto before = snapshot(out);
    try {
        import("new.tsv", false);
        FAIL() << "written";
    } catch (const WriteError& e) {
        EXPECT_NE(std::string(e.what()).find("--force"), std::string::npos) << e.what();
    }
    EXPECT_EQ(snapshot(out), before);
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"new.tsv", "old.tsv", "out"}));
}

TEST_F(OutputFolderTest, ForceReplacesTextAndDataAndLeavesTheRest) {
    import("old.tsv", false);
    dir.write("out/data/9999.rtf", "a page of the old dictionary");
    dir.write("out/notes.txt", "mine");
    dir.write("out/pictures/a.png", "png");
    import("new.tsv", true);
    EXPECT_EQ(namesIn(out), (std::vector<std::string>{"data", "notes.txt", "pictures", "text"}));
    EXPECT_EQ(utf8(readFile(out + "/text/text.cd")), "ДОМ\r\n");
    EXPECT_FALSE(fs::exists(out + "/data/9999.rtf"));
    EXPECT_EQ(readFile(out + "/notes.txt"), "mine");
    EXPECT_EQ(readFile(out + "/pictures/a.png"), "png");
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"new.tsv", "old.tsv", "out"}));
}

TEST_F(OutputFolderTest, AFailedImportLeavesTheOldDictionaryIntact) {
    import("old.tsv", false);
    dir.write("empty.tsv", "");
    dir.write("notab.tsv", "кот\tживотное\nслон животное\n");
    const auto before = snapshot(out);
    for (const char* source : {"empty.tsv", "notab.tsv", "missing.tsv"}) {
        EXPECT_THROW(import(source, true), ImportError) << source;
        EXPECT_EQ(snapshot(out), before) << source;
        // No staging folder is left beside it.
        EXPECT_EQ(namesIn(dir.path()),
                  (std::vector<std::string>{"empty.tsv", "new.tsv", "notab.tsv", "old.tsv", "out"}));
    }
}

TEST_F(OutputFolderTest, ASourceInsideTheFoldersToReplaceIsRefused) {
    import("old.tsv", false);
    dir.write("out/text/mine.tsv", "дом\tздание\n");
    dir.write("out/data/sub/mine.tsv", "дом\tздание\n");
    dir.write("out/notes/mine.tsv", "дом\tздание\n");
    const auto before = snapshot(out);
    for (const char* source : {"out/text/mine.tsv", "out/data/sub/mine.tsv", "out/text/../text/mine.tsv"}) {
        EXPECT_THROW(import(source, true), WriteError) << source;
        EXPECT_EQ(snapshot(out), before);
    }
    import("out/notes/mine.tsv", true);  // a folder the import leaves alone
    EXPECT_EQ(utf8(readFile(out + "/text/text.cd")), "ДОМ\r\n");
}

TEST_F(OutputFolderTest, AnOutputThatCannotBeAFolderIsRefused) {
    dir.write("file", "x");
    for (const std::string& target : {dir.path() + "file", dir.path() + "no/such/parent"}) {
        EXPECT_THROW(importDictionary(tsvFormat(), dir.path() + "new.tsv", target, {}), WriteError) << target;
    }
    EXPECT_EQ(readFile(dir.path() + "file"), "x");
}

// --force replaces the dictionary whatever its layout, and only it: volumes
// replace a single dictionary's text/ and data/, and one dictionary replaces
// every volume.
TEST_F(OutputFolderTest, ForceReplacesTheDictionaryWhateverItsLayout) {
    std::string big;
    for (int i = 0; i < 30000; ++i)
        big += "а" + std::to_string(i) + "\tx\nб" + std::to_string(i) + "\ty\n";
    dir.write("big.tsv", big);
    dir.write("out/1/text/text.cd", "old");
    dir.write("out/3/text/text.cd", "old");
    dir.write("out/text/text.cd", "a dictionary of its own");
    dir.write("out/data/0010.rtf", "its page");
    dir.write("out/notes.txt", "mine");
    const ImportReport report = import("big.tsv", true, true);
    EXPECT_EQ(report.volumes, 2u);
    EXPECT_EQ(namesIn(out), (std::vector<std::string>{"1", "2", "notes.txt"}));
    EXPECT_EQ(indexLines(out + "/1/text/text.cd").size(), 30000u);
    EXPECT_EQ(indexLines(out + "/2/text/text.cd").size(), 30000u);

    import("new.tsv", true);
    EXPECT_EQ(namesIn(out), (std::vector<std::string>{"data", "notes.txt", "text"}));
    EXPECT_EQ(utf8(readFile(out + "/text/text.cd")), "ДОМ\r\n");
    EXPECT_EQ(readFile(out + "/notes.txt"), "mine");
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"big.tsv", "new.tsv", "old.tsv", "out"}));
}

// Staging folders left by a killed import into the same folder are removed
// by the next one, recognised by their mark; a folder named alike without the
// mark, one of another output folder, and one whose import still runs (its
// mark locked) are left alone.
TEST_F(OutputFolderTest, StagingFoldersOfAKilledImportAreRemovedByTheNext) {
    const std::string marker = OutputFolder::kStagingMarker;
    dir.write(".out.slovar-import-Ab12Cd/" + marker, "");
    dir.write(".out.slovar-import-Ab12Cd/text/text.cd", "half");
    dir.write(".out.slovar-import-Xy34Zw/mine.txt", "not an import's");
    dir.write(".other.slovar-import-Ab12Cd/" + marker, "");
    {
        OutputFolder running(out, false);  // holds its mark's lock until it ends
        import("old.tsv", false);
        EXPECT_TRUE(fs::exists(running.staging()));
    }
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{".other.slovar-import-Ab12Cd", ".out.slovar-import-Xy34Zw",
                                                             "new.tsv", "old.tsv", "out"}));
    EXPECT_EQ(namesIn(out), (std::vector<std::string>{"data", "text"}));
}

}  // namespace
