// The journaled swap of a dictionary folder's parts: the journal's text, a
// swap that succeeds or fails, and the recovery of a swap cut short at every
// kind of point, laid out by hand.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/common/folderfiles.h"
#include "index/layout/swapjournal.h"
#include "tests/common/tempdir.h"

using namespace slovar::layout;
namespace fs = std::filesystem;

namespace {

using Files = std::map<std::string, std::string>;

constexpr char kStaging[] = ".out.slovar-import-Ab12Cd";

TEST(SwapJournal, TextReadsBackAndAnythingElseIsRefused) {
    const SwapPlan plan{kStaging, {"text", "data", "3"}, {"1", "2"}};
    EXPECT_EQ(swapJournalText(plan),
              "slovar-import swap\nstaging .out.slovar-import-Ab12Cd\nold text\nold data\nold 3\nnew 1\nnew 2\n");
    EXPECT_EQ(readSwapJournal(swapJournalText(plan)), plan);

    const std::string head = "slovar-import swap\nstaging s\n";
    for (const std::string& bad : std::vector<std::string>{
             std::string(""),
             "slovar-import swap\n",                          // names nothing
             head,                                            // no new part
             head + "new text",                               // cut short
             "slovar swap\nstaging s\nnew text\n",            // not a journal
             "slovar-import swap\nstaging ../s\nnew text\n",  // not beside the folder
             "slovar-import swap\nstaging ..\nnew text\n",    //
             head + "staging t\nnew text\n",                  // two staging folders
             head + "new notes\n",                            // not a dictionary part
             head + "old ../../etc\nnew text\n",              //
             head + "new 01\n",                               // not a volume number
             head + "new text\r\n",                           //
             head + "moved text\n",                           //
         })
        EXPECT_EQ(readSwapJournal(bad), std::nullopt) << bad;
}

class SwapTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string out = dir.path() + "out";
    std::string staging = dir.path() + kStaging;

    // Each part a folder holding one file that says whose part it is.
    void lay(const Files& parts) {
        for (const auto& [part, whose] : parts)
            dir.write(part + "/whose", whose);
    }
    void journal(const SwapPlan& plan, const char* name = kSwapJournalFile) {
        dir.write("out/" + std::string(name), swapJournalText(plan));
    }
    void mark() { dir.write(std::string(kStaging) + "/" + kStagingMarkerFile, ""); }
    // Every file under the scratch folder with its bytes.
    Files files() {
        Files result;
        for (const auto& [path, bytes] : slovar::test::snapshot(dir.path()))
            if (path.back() != '/')
                result[path] = bytes;
        return result;
    }
    static Files parts(const Files& whose) {
        Files result;
        for (const auto& [part, owner] : whose)
            result[part + "/whose"] = owner;
        return result;
    }
};

const SwapPlan singleBySingle{kStaging, {"text", "data"}, {"text", "data"}};
const SwapPlan singleByVolumes{kStaging, {"text", "data"}, {"1", "2"}};

TEST_F(SwapTest, ASwapPutsTheNewPartsInAndTheOldOnesAside) {
    lay({{"out/text", "old"},
         {"out/data", "old"},
         {"out/notes", "mine"},
         {std::string(kStaging) + "/1", "new"},
         {std::string(kStaging) + "/2", "new"}});
    swapDictionary(out, singleByVolumes);
    EXPECT_EQ(files(), parts({{"out/1", "new"},
                              {"out/2", "new"},
                              {"out/notes", "mine"},
                              {std::string(kStaging) + "/.old/text", "old"},
                              {std::string(kStaging) + "/.old/data", "old"}}));
}

TEST_F(SwapTest, ASwapThatFailsPutsEverythingBack) {
    lay({{"out/text", "old"}, {"out/data", "old"}, {std::string(kStaging) + "/text", "new"}});
    const Files before = files();
    try {
        swapDictionary(out, singleBySingle);  // the new data/ is not there to move
        FAIL() << "swapped";
    } catch (const SwapError& e) {
        EXPECT_NE(std::string(e.what()).find("/data"), std::string::npos) << e.what();
    }
    EXPECT_EQ(files(), before);
    EXPECT_FALSE(fs::exists(out + "/" + kSwapJournalFile));
}

// A swap cut short at each point between its moves is finished: the new
// dictionary in place, the staging folder gone. Where parts of the new one
// are gone it is undone, and where neither is whole nothing more is moved.
TEST_F(SwapTest, AnInterruptedSwapIsFinishedOrUndoneWhereverItStopped) {
    const std::string s = kStaging;
    struct Case {
        const char* point;
        SwapPlan plan;
        Files laid;
        SwapRecovery::Outcome outcome;
        Files after;
    };
    using O = SwapRecovery::Outcome;
    const Files newSingle = parts({{"out/text", "new"}, {"out/data", "new"}});
    const Files oldSingle = parts({{"out/text", "old"}, {"out/data", "old"}});
    const Case cases[] = {
        {"nothing moved yet",
         singleBySingle,
         {{"out/text", "old"}, {"out/data", "old"}, {s + "/text", "new"}, {s + "/data", "new"}},
         O::Finished,
         newSingle},
        {"one old part aside",
         singleBySingle,
         {{s + "/.old/text", "old"}, {"out/data", "old"}, {s + "/text", "new"}, {s + "/data", "new"}},
         O::Finished,
         newSingle},
        {"one new part in",
         singleBySingle,
         {{s + "/.old/text", "old"}, {s + "/.old/data", "old"}, {"out/text", "new"}, {s + "/data", "new"}},
         O::Finished,
         newSingle},
        {"every move done",
         singleByVolumes,
         {{s + "/.old/text", "old"}, {s + "/.old/data", "old"}, {"out/1", "new"}, {"out/2", "new"}},
         O::Finished,
         parts({{"out/1", "new"}, {"out/2", "new"}})},
        {"volumes by one, half way",
         {s, {"1", "2", "3"}, {"text", "data"}},
         {{s + "/.old/1", "old"},
          {s + "/.old/2", "old"},
          {s + "/.old/3", "old"},
          {"out/text", "new"},
          {s + "/data", "new"}},
         O::Finished,
         newSingle},
        {"a new part removed by hand",
         singleBySingle,
         {{s + "/.old/text", "old"}, {"out/data", "old"}, {s + "/data", "new"}},
         O::Undone,
         oldSingle},
        {"the staging folder removed by hand",
         singleByVolumes,
         {{"out/text", "old"}, {"out/data", "old"}},
         O::Undone,
         oldSingle},
        {"neither whole",
         singleByVolumes,
         {{"out/data", "old"}, {"out/1", "new"}},
         O::Incomplete,
         parts({{"out/data", "old"}, {"out/1", "new"}})},
    };
    for (const Case& c : cases) {
        fs::remove_all(out);
        fs::remove_all(staging);
        lay(c.laid);
        if (fs::exists(staging))
            mark();
        journal(c.plan);
        const SwapRecovery recovery = recoverInterruptedSwap(out + "/");
        EXPECT_EQ(recovery.outcome, c.outcome) << c.point;
        EXPECT_TRUE(recovery.message.starts_with(out + ": an import into it was interrupted")) << recovery.message;
        EXPECT_EQ(recovery.readFrom, "") << c.point;
        EXPECT_EQ(files(), c.after) << c.point;
        EXPECT_EQ(recoverInterruptedSwap(out).outcome, SwapRecovery::Outcome::None) << c.point;
    }
}

// recoverInterruptedSwap(out) by someone who may not look into the staging
// folder: as root (whom permissions do not stop), in a child process run as
// the user nobody; else by this user with the folder's permissions taken
// away meanwhile.
SwapRecovery recoverWithoutAccessTo(const std::string& staging, const std::string& out) {
    if (::geteuid() != 0) {
        ::chmod(staging.c_str(), 0);
        SwapRecovery recovery = recoverInterruptedSwap(out);
        ::chmod(staging.c_str(), 0700);
        return recovery;
    }
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        throw std::runtime_error("no pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        constexpr uid_t kNobody = 65534;
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(2);
        const SwapRecovery recovery = recoverInterruptedSwap(out);
        const std::string said =
            std::to_string(static_cast<int>(recovery.outcome)) + '\n' + recovery.readFrom + '\n' + recovery.message;
        const bool written = ::write(pipeEnds[1], said.data(), said.size()) == static_cast<ssize_t>(said.size());
        ::_exit(written ? 0 : 3);
    }
    ::close(pipeEnds[1]);
    std::string said;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the recovery as another user did not run");
    SwapRecovery recovery;
    const std::size_t first = said.find('\n');
    const std::size_t second = said.find('\n', first + 1);
    recovery.outcome = static_cast<SwapRecovery::Outcome>(std::stoi(said.substr(0, first)));
    recovery.readFrom = said.substr(first + 1, second - first - 1);
    recovery.message = said.substr(second + 1);
    return recovery;
}

// Another user opens the folder while an interrupted swap's staging folder
// is the import's own (mode 0700): whether that user may write the folder
// or not, where the parts lie cannot be told, so nothing moves and the
// journal stays for the import's owner, who then finishes the swap.
TEST_F(SwapTest, ASwapThatCannotBeExaminedIsLeftForItsOwner) {
    const std::string s = kStaging;
    lay({{s + "/.old/text", "old"}, {"out/data", "old"}, {s + "/text", "new"}, {s + "/data", "new"}});
    mark();
    journal(singleBySingle);
    ::chmod(dir.path().c_str(), 0755);
    ::chmod(staging.c_str(), 0700);
    for (const mode_t outMode : {0777, 0555}) {
        SCOPED_TRACE(outMode == 0777 ? "may write the folder" : "may only read it");
        ::chmod(out.c_str(), outMode);
        const Files before = files();
        const SwapRecovery recovery = recoverWithoutAccessTo(staging, out);
        ::chmod(out.c_str(), 0755);
        EXPECT_EQ(recovery.outcome, SwapRecovery::Outcome::NotFinished);
        EXPECT_EQ(recovery.readFrom, "");
        for (const std::string& said : {out + ": an import into it was interrupted", std::string("cannot be examined"),
                                        std::string("Permission denied"), std::string("the folder is read as it is")})
            EXPECT_NE(recovery.message.find(said), std::string::npos) << said << "\n" << recovery.message;
        EXPECT_EQ(recovery.message.find("whole"), std::string::npos) << recovery.message;
        EXPECT_EQ(files(), before);
    }
    EXPECT_EQ(recoverInterruptedSwap(out).outcome, SwapRecovery::Outcome::Finished);
    EXPECT_EQ(files(), parts({{"out/text", "new"}, {"out/data", "new"}}));
}

// An import killed before its journal was in place leaves a draft: nothing
// has moved, and the draft goes with the staging folder it names, silently;
// so does a staging mark moved in with a new folder. A draft or a staging
// folder whose lock is held belongs to an import still running.
TEST_F(SwapTest, LeftoversOfASwapThatNeverBeganAreRemovedSilently) {
    lay({{"out/text", "old"}, {"out/data", "old"}, {std::string(kStaging) + "/text", "new"}});
    mark();
    journal(singleBySingle, kSwapJournalDraftFile);
    dir.write(std::string("out/") + kStagingMarkerFile, "");
    const SwapRecovery recovery = recoverInterruptedSwap(out);
    EXPECT_EQ(recovery.outcome, SwapRecovery::Outcome::None);
    EXPECT_EQ(recovery.message, "");
    EXPECT_EQ(files(), parts({{"out/text", "old"}, {"out/data", "old"}}));
}

// Staging folders beside the folder that imports killed after their swap
// left: one marked, its lock free (the old dictionary still in it), and an
// empty one (its removal cut short at the last step) are removed. One whose
// lock is held belongs to an import still running, and a folder without a
// mark is no import's: both stay.
TEST_F(SwapTest, StagingFoldersOfKilledImportsAreRemoved) {
    const std::string killed = ".out.slovar-import-Kk11Kk", empty = ".out.slovar-import-Ee22Ee";
    const std::string running = ".out.slovar-import-Rr33Rr", unmarked = ".out.slovar-import-Uu44Uu";
    lay({{"out/text", "new"}, {killed + "/.old/text", "old"}, {running + "/text", "new"}, {unmarked + "/text", "x"}});
    for (const std::string& marked : {killed, running})
        dir.write(marked + "/" + kStagingMarkerFile, "");
    fs::create_directory(dir.path() + empty);
    const int held = ::open((dir.path() + running + "/" + kStagingMarkerFile).c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    EXPECT_EQ(recoverInterruptedSwap(out).outcome, SwapRecovery::Outcome::None);
    ::close(held);
    for (const std::string& name : {killed, empty})
        EXPECT_FALSE(fs::exists(dir.path() + name)) << name;
    for (const std::string& name : {running, unmarked})
        EXPECT_TRUE(fs::exists(dir.path() + name + "/text")) << name;
}

// A journal that is not one, or names a folder that is no staging folder of
// an import into this folder, is not followed: nothing moves, nothing goes.
TEST_F(SwapTest, NoFolderNoJournalOrAJournalNotOfAnImportIsNothingToDo) {
    EXPECT_EQ(recoverInterruptedSwap(dir.path() + "missing").outcome, SwapRecovery::Outcome::None);
    EXPECT_EQ(recoverInterruptedSwap("").outcome, SwapRecovery::Outcome::None);
    lay({{"out/text", "old"}, {"Documents/text", "mine"}, {".other.slovar-import-Ab12Cd/text", "mine"}});
    for (const std::string& journalText :
         {std::string("not a journal\n"), swapJournalText({"Documents", {"text"}, {"text"}}),
          swapJournalText({".other.slovar-import-Ab12Cd", {"text"}, {"text"}})}) {
        dir.write(std::string("out/") + kSwapJournalFile, journalText);
        const Files before = files();
        const SwapRecovery damaged = recoverInterruptedSwap(out);
        EXPECT_EQ(damaged.outcome, SwapRecovery::Outcome::NotFinished) << journalText;
        EXPECT_NE(damaged.message.find("damaged"), std::string::npos) << damaged.message;
        EXPECT_EQ(damaged.readFrom, "");
        EXPECT_EQ(files(), before);
    }
}

}  // namespace
