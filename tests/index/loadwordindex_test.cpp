/*
 * Checks how the three index files, one for each column, are cut into lines and stored, and what
 * is left when one of them cannot be read. One table of splitting cases runs through
 * splitIndexLines, through a ColumnReader fed in blocks, and through LoadWordIndex both copying
 * and mapping, so these routes have to agree. The remaining tests write files into a
 * DictionaryFolder, load them and look at texts, error codes and progress steps. Display texts are
 * read first, then cross forms, then page numbers, so a failure leaves the earlier columns filled
 * and the later ones empty.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/errors.h"
#include "tests/common/dictionaryfolder.h"
#include "index/loadwordindex.h"

using namespace slovar;
using test::DictionaryFolder;
using test::kCrossCd;
using test::kPageCd;
using test::kTextCd;
using test::numberedLines;
using Lines = std::vector<std::string>;

namespace {

// The bytes of one index file and the lines they must give, shared by the splitting tests and the
// comparison of mapped and copied files.
struct SplitCase {
    const char* name;
    std::string bytes;
    Lines lines;
};

// A line ends at CR or CR LF, while an LF on its own is text; 0x1A ends the file and drops
// whatever follows. In the case CR CR LF the first CR ends A and the pair ends an empty line.
// Literals are broken after \x1A because a hex escape would swallow a following A or C as a
// further digit, and the NUL case passes its length because a plain literal would stop at the
// first NUL.
const SplitCase kSplitCases[] = {
    {"empty file", "", {}},
    {"last line without line end", "A\rB", {"A", "B"}},
    {"final CR gives no extra line", "A\r", {"A"}},
    {"final CR LF gives no extra line", "A\r\n", {"A"}},
    {"final CR LF then 0x1A", "A\r\n\x1A", {"A"}},
    {"0x1A inside a line ends the file",
     "AB\x1A"
     "CD\rEF",
     {"AB"}},
    {"0x1A at the very start",
     "\x1A"
     "A\r",
     {}},
    {"lone CR separates", "A\rB\rC", {"A", "B", "C"}},
    {"CR CR LF gives one empty line", "A\r\r\nB", {"A", "", "B"}},
    {"lone LF is text", "A\nB\nC", {"A\nB\nC"}},
    {"LF after a line end starts the next line", "A\r\n\nB", {"A", "\nB"}},
    {"LF CR", "A\n\rB", {"A\n", "B"}},
    {"empty lines", "\r\r\n\r", {"", "", ""}},
    {"only CR", "\r", {""}},
    {"only LF", "\n", {"\n"}},
    {"blanks and tabs kept", " A \t\r", {" A \t"}},
    {"NUL bytes kept", std::string("A\0B\r\0", 5), {std::string("A\0B", 3), std::string(1, '\0')}},
    {"high bytes as they stand", "\xEA\xEE\xF2\r\xFF", {"\xEA\xEE\xF2", "\xFF"}},
};

// Lines of bytes fed to a ColumnReader in blocks cut at the given offsets, as
// the loader reads a file.
Lines splitInBlocks(const std::string& bytes, const std::vector<std::size_t>& cuts) {
    WordIndex::ColumnStore store;
    const std::function<void()> noProgress;
    ColumnReader reader(store, noProgress);
    // Each piece goes through the reader's two steps in order: block gives room for the bytes,
    // then take is told how many were put there. The answer of take is false once 0x1A has ended
    // the file. An empty piece skips memcpy, which must not be given a null pointer even for no
    // bytes.
    auto feed = [&](std::string_view piece) {
        char* to = reader.block(piece.size());
        if (!piece.empty())
            std::memcpy(to, piece.data(), piece.size());
        return reader.take(piece.size());
    };
    bool more = true;
    std::size_t from = 0;
    // The cuts must be in ascending order, since each piece runs from the previous cut and a
    // smaller one would make the unsigned length wrap round.
    for (std::size_t cut : cuts) {
        if (!(more = feed(std::string_view(bytes).substr(from, cut - from))))
            break;
        from = cut;
    }
    // The call of finish stores a last line that has no line end. After 0x1A it is skipped, as the
    // line before that byte is already complete.
    if (more && feed(std::string_view(bytes).substr(from)))
        reader.finish();
    Lines lines;
    store.forEachLine([&](std::size_t, std::string_view line) { lines.emplace_back(line); });
    return lines;
}

}  // namespace

TEST(LineSplitting, Rules) {
    for (const SplitCase& c : kSplitCases) {
        Lines lines;
        splitIndexLines(c.bytes, [&](std::string_view line) { lines.emplace_back(line); });
        EXPECT_EQ(lines, c.lines) << c.name;
    }
}

TEST(LineSplitting, SameLinesWhereverTheBlocksAreCut) {
    for (const SplitCase& c : kSplitCases) {
        // Both ends are included, so an empty first block and an empty last block are tried too. A
        // cut between CR and LF is the hard one: the LF opening the second block still belongs to
        // the line end before it.
        for (std::size_t cut = 0; cut <= c.bytes.size(); ++cut)
            EXPECT_EQ(splitInBlocks(c.bytes, {cut}), c.lines) << c.name << " cut at " << cut;
        // The cuts stop before the last byte, which the final piece after the loop in
        // splitInBlocks supplies.
        std::vector<std::size_t> everyByte;
        for (std::size_t cut = 1; cut < c.bytes.size(); ++cut)
            everyByte.push_back(cut);
        EXPECT_EQ(splitInBlocks(c.bytes, everyByte), c.lines) << c.name << " byte by byte";
    }
}

// Holds a folder, the index loaded from it and the number of progress calls, so a test can see how
// far a load came before it failed.
class LoadWordIndexTest : public ::testing::Test {
protected:
    DictionaryFolder dir;
    WordIndex index;
    int steps = 0;

    void load() {
        LoadWordIndex(dir.path(), index, [this] { ++steps; });
    }
    // The error LoadWordIndex throws, or 0 when it returns.
    int loadError() {
        // Only IoError is turned into a code; any other exception leaves the helper and fails the
        // test. The message is kept for tests that check the wording.
        try {
            load();
        } catch (const IoError& e) {
            message = e.what();
            return e.code();
        }
        return 0;
    }
    std::string message;
};

TEST_F(LoadWordIndexTest, EachFileFillsItsColumnAndShorterFilesLeaveItEmpty) {
    dir.writeIndexFiles("КОТ\r\nПЁС\r\n", "КОТ\r\nПЕС\r\nЛИС\r\n", "0010\r\n");
    ASSERT_EQ(loadError(), 0);
    // The longest column sets the entry count, here the three cross forms, and the missing texts
    // of the shorter columns read as empty.
    EXPECT_EQ(index.entryCount(), 3u);
    EXPECT_EQ(index.text(1, Column::DisplayText), "ПЁС");
    EXPECT_EQ(index.text(2, Column::DisplayText), "");
    EXPECT_EQ(index.text(2, Column::CrossForm), "ЛИС");
    EXPECT_EQ(index.text(0, Column::PageNumber), "0010");
    EXPECT_EQ(index.text(1, Column::PageNumber), "");
}

TEST_F(LoadWordIndexTest, EntriesAroundTheProgressStepsAndTheCap) {
    // The lines are numbered from 0, so 50,002 of them reach two past the last entry that is kept,
    // 49,999.
    dir.writeIndexFiles(numberedLines(50002), "", "");
    ASSERT_EQ(loadError(), 0);
    EXPECT_EQ(index.text(9999, Column::DisplayText), "W9999");
    EXPECT_EQ(index.text(10000, Column::DisplayText), "W10000");
    EXPECT_EQ(index.text(19999, Column::DisplayText), "W19999");
    EXPECT_EQ(index.text(20000, Column::DisplayText), "W20000");
    EXPECT_EQ(index.text(49999, Column::DisplayText), "W49999");
    EXPECT_EQ(index.entryCount(), 50000u);  // entry 50,000 and later are read, not kept
}

// Lines past entry 50,000 are read into the room behind the last kept line;
// an empty last kept line must not let them overwrite the kept ones.
TEST_F(LoadWordIndexTest, LinesPastTheLastEntryLeaveTheKeptOnesAlone) {
    for (const char* last : {"", "LAST"}) {
        // These are entries 0 to 49,998, which makes the line added next the last one kept, once
        // empty and once with text.
        std::string bytes = numberedLines(49999);
        bytes += last;
        bytes += "\r\n";
        bytes += numberedLines(300000);  // several read blocks after the last kept line
        dir.writeIndexFiles(bytes, "", "");
        // Each round loads into a new index, so nothing kept from the first round can hide damage
        // in the second.
        WordIndex fresh;
        LoadWordIndex(dir.path(), fresh);
        EXPECT_EQ(fresh.text(0, Column::DisplayText), "W0") << '"' << last << '"';
        EXPECT_EQ(fresh.text(15000, Column::DisplayText), "W15000") << '"' << last << '"';
        EXPECT_EQ(fresh.text(49998, Column::DisplayText), "W49998") << '"' << last << '"';
        EXPECT_EQ(fresh.text(49999, Column::DisplayText), last);
    }
}

TEST_F(LoadWordIndexTest, ProgressSteps) {
    const struct {
        int lines;
        std::vector<std::uint32_t> atFilled;  // display texts stored at each step of text.cd
        std::size_t total;
    } cases[] = {
        {10000, {10000}, 3},
        {10001, {10001, 10001}, 6},
        {20001, {10001, 20001, 20001}, 9},
        {30001, {10001, 20001, 30001}, 9},
    };
    for (const auto& c : cases) {
        DictionaryFolder fresh;
        const std::string bytes = numberedLines(c.lines);
        fresh.writeIndexFiles(bytes);
        WordIndex idx;
        std::vector<std::uint32_t> atFilled;
        std::size_t total = 0;
        LoadWordIndex(fresh.path(), idx, [&] {
            ++total;
            // While no cross form is stored the loader is still on text.cd, so only the steps of
            // that file are recorded; the total counts those of all three.
            if (idx.filled(Column::CrossForm) == 0)
                atFilled.push_back(idx.filled(Column::DisplayText));
        });
        EXPECT_EQ(atFilled, c.atFilled) << c.lines << " lines";
        EXPECT_EQ(total, c.total) << c.lines << " lines";
    }
}

TEST_F(LoadWordIndexTest, MissingTextFile) {
    // Writing the cross file creates the folder, so the error is a missing file, code 2, and not
    // the missing folder of the next test, code 3.
    dir.write(kCrossCd, "КОТ\r");
    EXPECT_EQ(loadError(), 2);
    EXPECT_EQ(message, "File not found");
    EXPECT_EQ(index.entryCount(), 0u);
    EXPECT_EQ(steps, 0);
}

TEST_F(LoadWordIndexTest, MissingFolderIsAnInvalidFilename) {
    // Nothing has been written here, so the folder of the index files does not exist.
    EXPECT_EQ(loadError(), 3);
    EXPECT_EQ(message, "Invalid filename");
}

TEST_F(LoadWordIndexTest, MissingCrossFileKeepsTheDisplayTexts) {
    dir.write(kTextCd, "КОТ\rПЁС\r");
    dir.write(kPageCd, "0010\r0020\r");
    EXPECT_EQ(loadError(), 2);
    EXPECT_EQ(index.filled(Column::DisplayText), 2u);
    EXPECT_EQ(index.filled(Column::CrossForm), 0u);
    EXPECT_EQ(index.filled(Column::PageNumber), 0u);
    // The one step is that of text.cd being finished; a file that cannot be opened reports none.
    EXPECT_EQ(steps, 1);
}

TEST_F(LoadWordIndexTest, FolderInPlaceOfPageFileIsAccessDenied) {
    dir.write(kTextCd, "КОТ\r");
    dir.write(kCrossCd, "КОТ\r");
    // A folder bearing the page file's name exists but is no regular file, hence code 5 and not 2.
    // The two columns read before it stay.
    std::filesystem::create_directories(dir.path() + kPageCd);
    EXPECT_EQ(loadError(), 5);
    EXPECT_EQ(message, "File access denied");
    EXPECT_EQ(index.text(0, Column::CrossForm), "КОТ");
    EXPECT_EQ(index.filled(Column::PageNumber), 0u);
}

// A named pipe with no writer would block the open for ever and /dev/zero
// never ends: anything but a regular file is refused at once, copied or mapped,
// and the columns read before it stay.
TEST_F(LoadWordIndexTest, PipesAndDevicesAreAccessDeniedAtOnce) {
    for (IndexStorage storage : {IndexStorage::Copy, IndexStorage::Map}) {
        for (const char* kind : {"pipe", "device"}) {
            DictionaryFolder fresh;
            fresh.write(kTextCd, "КОТ\r");
            const std::string cross = fresh.path() + kCrossCd;
            // The kinds are character pointers, so they are compared by text; == would compare
            // addresses.
            if (std::strcmp(kind, "pipe") == 0)
                ASSERT_EQ(::mkfifo(cross.c_str(), 0600), 0);
            else
                std::filesystem::create_symlink("/dev/zero", cross);
            WordIndex loaded;
            try {
                LoadWordIndex(fresh.path(), loaded, {}, storage);
                ADD_FAILURE() << kind << " was read";
            } catch (const IoError& e) {
                EXPECT_EQ(e.code(), 5) << kind;
                EXPECT_STREQ(e.what(), "File access denied") << kind;
            }
            EXPECT_EQ(loaded.filled(Column::DisplayText), 1u) << kind;
            EXPECT_EQ(loaded.filled(Column::CrossForm), 0u) << kind;
        }
    }
}

TEST_F(LoadWordIndexTest, UnreadableFileIsAccessDenied) {
    // The superuser passes over the mode bits, so the load would succeed and the expected error
    // would not come.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads files regardless of their mode";
    dir.writeIndexFiles("КОТ\r", "КОТ\r", "0010\r");
    ::chmod((dir.path() + kCrossCd).c_str(), 0);
    EXPECT_EQ(loadError(), 5);
    EXPECT_EQ(message, "File access denied");
    EXPECT_EQ(index.filled(Column::DisplayText), 1u);
}

TEST_F(LoadWordIndexTest, BadInputLoadsWithoutCrash) {
    const std::string longLine(5 * 1024 * 1024 + 7, 'Z');  // spans several read blocks
    std::string binary;
    // The bytes follow from k alone, so every run loads the same data. The largest product is
    // about 2.4 billion, which still fits a 32-bit unsigned.
    for (unsigned k = 0; k < 300000; ++k)
        binary += static_cast<char>((k * 7919u + k / 13) % 256);
    // The CR is the last byte of the first mebibyte and the LF the first byte of the next, so a
    // line end lies across that boundary.
    std::string crLfAcrossBlocks(1024 * 1024 - 1, 'A');
    crLfAcrossBlocks += "\r\nB";
    const struct {
        const char* name;
        std::string bytes;
        std::uint32_t entries;
    } cases[] = {
        {"0 bytes", "", 0},
        {"NUL bytes", std::string(1000, '\0'), 1},
        {"no line ends", "ABC\nDEF\nGHI", 1},
        {"long single line", longLine, 1},
        {"binary data", binary, 0 /* not checked */},
        {"CR LF across a block boundary", crLfAcrossBlocks, 2},
    };
    for (const auto& c : cases) {
        DictionaryFolder fresh;
        fresh.writeIndexFiles(c.bytes);
        WordIndex idx;
        ASSERT_NO_THROW(LoadWordIndex(fresh.path(), idx)) << c.name;
        // A count of 0 is not compared, so such a case only has to load without an exception. The
        // others look at the page numbers, the last column read, which shows that all three files
        // were gone through.
        if (c.entries != 0) {
            EXPECT_EQ(idx.filled(Column::PageNumber), c.entries) << c.name;
        }
    }
}

TEST_F(LoadWordIndexTest, LongLineIsStoredWhole) {
    const std::string longLine(3 * 1024 * 1024 + 5, 'Z');
    dir.writeIndexFiles(longLine + "\r\nX", "", "");
    ASSERT_EQ(loadError(), 0);
    EXPECT_EQ(index.text(0, Column::DisplayText).size(), longLine.size());
    // The short line after the long one shows that the next entry starts at the right place.
    EXPECT_EQ(index.text(1, Column::DisplayText), "X");
}

// A mapped index reads the same lines as a copy: every splitting rule, lines
// past the last entry, and a file with no bytes at all.
TEST_F(LoadWordIndexTest, MappedFilesGiveTheSameEntriesAsACopy) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const SplitCase& c : kSplitCases)
        files.emplace_back(c.name, c.bytes);
    files.emplace_back("more lines than entries", numberedLines(50003));
    files.emplace_back("line end straddling the last kept entry", numberedLines(50000, "\r") + "\nX\r");
    for (const auto& [name, bytes] : files) {
        DictionaryFolder fresh;
        fresh.writeIndexFiles(bytes);
        WordIndex copied;
        WordIndex mapped;
        int copySteps = 0;
        int mapSteps = 0;
        LoadWordIndex(
            fresh.path(), copied, [&] { ++copySteps; }, IndexStorage::Copy);
        LoadWordIndex(
            fresh.path(), mapped, [&] { ++mapSteps; }, IndexStorage::Map);
        EXPECT_EQ(mapSteps, copySteps) << name;
        for (Column column : {Column::DisplayText, Column::CrossForm, Column::PageNumber}) {
            // This stops the test on unequal counts, so the loop below asks only for entries both
            // indexes hold.
            ASSERT_EQ(mapped.filled(column), copied.filled(column)) << name;
            for (std::uint32_t k = 0; k < copied.filled(column); ++k)
                ASSERT_EQ(mapped.text(k, column), copied.text(k, column)) << name << " entry " << k;
        }
    }
}
