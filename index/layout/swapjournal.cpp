#include "index/layout/swapjournal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "index/layout/dictionarylayout.h"

namespace slovar::layout {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kJournalHeading = "slovar-import swap";
constexpr std::string_view kStagingKey = "staging ";
constexpr std::string_view kOldKey = "old ";
constexpr std::string_view kNewKey = "new ";
// A journal names a handful of parts; anything longer is not one.
constexpr std::size_t kMaxJournalBytes = 64 * 1024;
// How long an opening waits for a running swap (a few renames) to end
// before it reads what is there: 100 tries 50 ms apart.
constexpr int kLockTries = 100;
constexpr auto kLockPause = std::chrono::milliseconds(50);

std::string reason(int error) { return std::strerror(error); }

bool isPart(std::string_view name) { return name == kIndexFolder || name == kPageFolder || isVolumeName(name); }

bool isPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0\n", 3)) == name.npos;
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool isThere(const fs::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// A path that cannot be examined (no search permission on a folder on its
// way, an I/O error) may be there or not: only ENOENT and ENOTDIR say that
// it is not.
bool isSurelyMissing(int error) { return error == ENOENT || error == ENOTDIR; }

bool makeFolder(const fs::path& folder) { return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST; }

// An open file, closed (and so unlocked) when it goes.
class FileHandle {
public:
    explicit FileHandle(int fd = -1) : fd_(fd) {}
    ~FileHandle() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Removes a file of a swap that ended (a draft, a staging mark) unless the
// import it belongs to still holds its lock.
void removeIfUnlocked(const fs::path& path) {
    const FileHandle file(::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
    if (file.get() >= 0 && ::flock(file.get(), LOCK_EX | LOCK_NB) == 0)
        ::unlink(path.c_str());
}

std::optional<SwapPlan> readJournalFile(int fd);

// Whether the import a staging folder belongs to is gone: the folder is
// marked as an import's, and nobody holds the mark's lock.
bool isAbandoned(const fs::path& staging) {
    const FileHandle mark(::open((staging / kStagingMarkerFile).c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
    return mark.get() >= 0 && ::flock(mark.get(), LOCK_EX | LOCK_NB) == 0;
}

// A draft journal whose lock is free was left by an import killed before
// its swap began: nothing in the folder has moved, and the staging folder
// it names (its mark's lock free too) goes with it.
void removeAbandonedDraft(const fs::path& folder) {
    const fs::path draft = folder / kSwapJournalDraftFile;
    const FileHandle file(::open(draft.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
    if (file.get() < 0 || ::flock(file.get(), LOCK_EX | LOCK_NB) != 0)
        return;
    const std::optional<SwapPlan> plan = readJournalFile(file.get());
    if (plan && isStagingFolderName(plan->staging, folder.filename().string())) {
        const fs::path staging = folder.parent_path() / plan->staging;
        if (isAbandoned(staging))
            removeStagingFolder(staging);
    }
    ::unlink(draft.c_str());
}

// Where a swap's parts lie, and the first of them that could not be
// examined: while one is unknown, where the dictionaries lie is unknown too.
struct Places {
    Places(const fs::path& dictionaryFolder, const SwapPlan& plan)
        : folder(dictionaryFolder),
          staging(dictionaryFolder.parent_path() / plan.staging),
          old(staging / kSwapOldFolder) {}
    fs::path folder;
    fs::path staging;
    fs::path old;
    mutable std::string unexamined;  // "PATH: why", empty while every look succeeded

    // Whether path is there; false too for one that cannot be examined,
    // which unexamined then names.
    bool has(const fs::path& path) const {
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0)
            return true;
        if (!isSurelyMissing(errno) && unexamined.empty())
            unexamined = path.string() + ": " + reason(errno);
        return false;
    }
};

enum class NewPart { Staged, Placed, Missing };
enum class OldPart { InPlace, Aside, Missing };

// The old parts move out before any new one moves in, so a new part in the
// folder under an old part's name is the new one only when the old one is
// aside; an old part in the folder under a new part's name is the old one
// only while the new one is still staged. Anything else is missing.
NewPart whereNew(const Places& at, const SwapPlan& plan, const std::string& name) {
    if (at.has(at.staging / name))
        return NewPart::Staged;
    if (at.has(at.folder / name) && (!contains(plan.oldParts, name) || at.has(at.old / name)))
        return NewPart::Placed;
    return NewPart::Missing;
}

OldPart whereOld(const Places& at, const SwapPlan& plan, const std::string& name) {
    if (at.has(at.old / name))
        return OldPart::Aside;
    if (at.has(at.folder / name) && (!contains(plan.newParts, name) || at.has(at.staging / name)))
        return OldPart::InPlace;
    return OldPart::Missing;
}

struct SwapState {
    bool newStaged = true;  // every new part in the staging folder
    bool newPlaced = true;  // every new part in the folder
    bool newWhole = true;   // every new part in one or the other
    bool oldInPlace = true;
    bool oldAside = true;
    bool oldWhole = true;
    bool oldOnlyInPlace = false;  // an old part no new one replaces is still in the folder
    bool newOnlyPlaced = false;   // a new part that replaces none is in the folder
};

SwapState stateOf(const Places& at, const SwapPlan& plan) {
    SwapState state;
    for (const std::string& name : plan.newParts) {
        const NewPart where = whereNew(at, plan, name);
        state.newStaged = state.newStaged && where == NewPart::Staged;
        state.newPlaced = state.newPlaced && where == NewPart::Placed;
        state.newWhole = state.newWhole && where != NewPart::Missing;
        state.newOnlyPlaced = state.newOnlyPlaced || (where == NewPart::Placed && !contains(plan.oldParts, name));
    }
    for (const std::string& name : plan.oldParts) {
        const OldPart where = whereOld(at, plan, name);
        state.oldInPlace = state.oldInPlace && where == OldPart::InPlace;
        state.oldAside = state.oldAside && where == OldPart::Aside;
        state.oldWhole = state.oldWhole && where != OldPart::Missing;
        state.oldOnlyInPlace = state.oldOnlyInPlace || (where == OldPart::InPlace && !contains(plan.newParts, name));
    }
    return state;
}

bool move(const fs::path& from, const fs::path& to, std::string& failure) {
    if (::rename(from.c_str(), to.c_str()) == 0)
        return true;
    failure = "cannot move " + from.string() + " to " + to.string() + ": " + reason(errno);
    return false;
}

// Rolls the swap forward (old parts aside, new ones in) or back, from
// wherever it stands; false with failure set at the first move that fails.
bool rollForward(const Places& at, const SwapPlan& plan, std::string& failure) {
    for (const std::string& name : plan.oldParts) {
        if (whereOld(at, plan, name) != OldPart::InPlace)
            continue;
        if (!makeFolder(at.staging) || !makeFolder(at.old)) {
            failure = "cannot create " + at.old.string() + ": " + reason(errno);
            return false;
        }
        if (!move(at.folder / name, at.old / name, failure))
            return false;
    }
    for (const std::string& name : plan.newParts) {
        if (whereNew(at, plan, name) != NewPart::Placed && !move(at.staging / name, at.folder / name, failure))
            return false;
    }
    return true;
}

bool rollBack(const Places& at, const SwapPlan& plan, std::string& failure) {
    for (auto it = plan.newParts.rbegin(); it != plan.newParts.rend(); ++it) {
        if (whereNew(at, plan, *it) != NewPart::Placed)
            continue;
        if (!makeFolder(at.staging)) {
            failure = "cannot create " + at.staging.string() + ": " + reason(errno);
            return false;
        }
        if (!move(at.folder / *it, at.staging / *it, failure))
            return false;
    }
    for (auto it = plan.oldParts.rbegin(); it != plan.oldParts.rend(); ++it) {
        if (whereOld(at, plan, *it) == OldPart::Aside && !move(at.old / *it, at.folder / *it, failure))
            return false;
    }
    return true;
}

void syncPlaces(const Places& at) {
    syncFolder(at.old);
    syncFolder(at.staging);
    syncFolder(at.folder);
}

// Removes the journal once the moves are durable; false with failure set
// when it cannot be removed.
bool removeJournal(const Places& at, std::string& failure) {
    syncPlaces(at);
    const fs::path journal = at.folder / kSwapJournalFile;
    if (::unlink(journal.c_str()) != 0 && errno != ENOENT) {
        failure = "cannot remove " + journal.string() + ": " + reason(errno);
        return false;
    }
    syncFolder(at.folder);
    return true;
}

// A folder as messages show it: as given, without a trailing '/'.
std::string shownFolder(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string withSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

// Where the dictionary that is whole lies as the swap stands, and the
// sentence that says so. The new one comes first: it is the one the swap
// puts in place as soon as the folder can be written.
void findWholeDictionary(const Places& at, const SwapPlan& plan, SwapRecovery& result) {
    const SwapState state = stateOf(at, plan);
    if (!at.unexamined.empty()) {
        result.readFrom.clear();
        result.message +=
            "what it left cannot be examined here (" + at.unexamined + "), so the folder is read as it is";
    } else if (state.newPlaced && !state.oldOnlyInPlace) {
        result.readFrom.clear();
        result.message += "the new dictionary is in place";
    } else if (state.newStaged) {
        result.readFrom = withSlash(at.staging.string());
        result.message += "the new dictionary is read from " + at.staging.string();
    } else if (state.oldInPlace && !state.newOnlyPlaced) {
        result.readFrom.clear();
        result.message += "the old dictionary is in place";
    } else if (state.oldAside) {
        result.readFrom = withSlash(at.old.string());
        result.message += "the old dictionary is read from " + at.old.string();
    } else {
        result.readFrom.clear();
        result.message += "neither the old nor the new dictionary is whole";
    }
}

std::string interrupted(const std::string& given) {
    return shownFolder(given) + ": an import into it was interrupted while it replaced the dictionary";
}

// A swap whose parts cannot all be examined (the staging folder is another
// user's, say) is left exactly as it is, journal and all, for one who can.
SwapRecovery leaveUnexamined(const Places& at, const std::string& given) {
    SwapRecovery result;
    result.outcome = SwapRecovery::Outcome::NotFinished;
    result.reason = "cannot examine " + at.unexamined;
    result.message = interrupted(given) + ", and what it left cannot be examined here (" + at.unexamined +
                     "); nothing has been changed and the folder is read as it is: the replacement is finished "
                     "when the folder is opened by someone who may read " +
                     at.staging.string();
    return result;
}

// Finishes the swap the journal plans, the journal's lock held.
SwapRecovery finish(const fs::path& folder, const SwapPlan& plan, const std::string& given) {
    SwapRecovery result;
    const Places at(folder, plan);
    const SwapState state = stateOf(at, plan);
    if (!at.unexamined.empty())
        return leaveUnexamined(at, given);
    std::string failure;
    if (!state.newWhole && !state.oldWhole) {
        // Nothing to put together: the parts stay where they are.
        result.outcome = SwapRecovery::Outcome::Incomplete;
        result.message = interrupted(given) + "; neither the old nor the new dictionary is whole: import it again";
        if (!removeJournal(at, failure))
            result.message += " (" + failure + ")";
        return result;
    }
    const bool forward = state.newWhole;
    if ((forward ? rollForward(at, plan, failure) : rollBack(at, plan, failure)) && removeJournal(at, failure)) {
        // The old parts, or what was left of the new ones; a folder without
        // an import's mark is no staging folder of ours and stays.
        if (isThere(at.staging / kStagingMarkerFile))
            removeStagingFolder(at.staging);
        syncFolder(folder.parent_path());
        result.outcome = forward ? SwapRecovery::Outcome::Finished : SwapRecovery::Outcome::Undone;
        result.message = interrupted(given) + (forward ? "; the new dictionary has been put in place"
                                                       : "; the new dictionary was not whole, so the old one "
                                                         "has been put back");
        return result;
    }
    result.outcome = SwapRecovery::Outcome::NotFinished;
    result.reason = failure;
    result.message = interrupted(given) + ", and the folder cannot be written to finish that (" + failure + "); ";
    findWholeDictionary(at, plan, result);
    return result;
}

std::optional<SwapPlan> readJournalFile(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > kMaxJournalBytes)
            return std::nullopt;
    }
    return readSwapJournal(text);
}

}  // namespace

void removeStagingFolder(const fs::path& staging) {
    std::vector<fs::path> contents;
    std::error_code error;
    for (fs::directory_iterator it(staging, error), end; !error && it != end; it.increment(error)) {
        if (it->path().filename() != kStagingMarkerFile)
            contents.push_back(it->path());
    }
    for (const fs::path& path : contents)
        fs::remove_all(path, error);
    ::unlink((staging / kStagingMarkerFile).c_str());
    ::rmdir(staging.c_str());
}

void removeAbandonedStaging(const fs::path& folder) {
    const std::string folderName = folder.filename().string();
    std::vector<fs::path> abandoned;
    std::error_code error;
    for (fs::directory_iterator it(folder.parent_path(), error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (!isStagingFolderName(it->path().filename().string(), folderName) || it->is_symlink(typeError) ||
            !it->is_directory(typeError))
            continue;
        // An empty one is what a removal cut short at its last step left
        // (or one an import has only just made: it makes another when it
        // finds it gone).
        if (::rmdir(it->path().c_str()) != 0 && isAbandoned(it->path()))
            abandoned.push_back(it->path());
    }
    for (const fs::path& staging : abandoned)
        removeStagingFolder(staging);
}

void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

std::string stagingFolderPrefix(const std::string& folderName) { return "." + folderName + ".slovar-import-"; }

bool isStagingFolderName(const std::string& name, const std::string& folderName) {
    const std::string prefix = stagingFolderPrefix(folderName);
    return name.size() == prefix.size() + 6 && name.starts_with(prefix) && isPlainName(name);
}

std::string swapJournalText(const SwapPlan& plan) {
    std::string text(kJournalHeading);
    text += '\n';
    text += kStagingKey;
    text += plan.staging + '\n';
    for (const std::string& name : plan.oldParts)
        text += std::string(kOldKey) + name + '\n';
    for (const std::string& name : plan.newParts)
        text += std::string(kNewKey) + name + '\n';
    return text;
}

std::optional<SwapPlan> readSwapJournal(std::string_view text) {
    SwapPlan plan;
    bool headed = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == text.npos)
            return std::nullopt;  // a journal's every line is whole
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (!headed) {
            if (line != kJournalHeading)
                return std::nullopt;
            headed = true;
        } else if (line.starts_with(kStagingKey) && plan.staging.empty() &&
                   isPlainName(line.substr(kStagingKey.size()))) {
            plan.staging = line.substr(kStagingKey.size());
        } else if (line.starts_with(kOldKey) && isPart(line.substr(kOldKey.size()))) {
            plan.oldParts.emplace_back(line.substr(kOldKey.size()));
        } else if (line.starts_with(kNewKey) && isPart(line.substr(kNewKey.size()))) {
            plan.newParts.emplace_back(line.substr(kNewKey.size()));
        } else {
            return std::nullopt;
        }
    }
    if (plan.staging.empty() || plan.newParts.empty())
        return std::nullopt;
    return plan;
}

void swapDictionary(const std::string& folderPath, const SwapPlan& plan) {
    const fs::path folder(folderPath);
    const Places at(folder, plan);
    if (!makeFolder(at.old))
        throw SwapError("cannot create " + at.old.string() + ": " + reason(errno));
    syncFolder(at.staging);

    // The journal: a draft made durable, then renamed into place, its lock
    // held until it is removed so that no opening takes the swap over.
    const fs::path draft = folder / kSwapJournalDraftFile;
    const fs::path journalPath = folder / kSwapJournalFile;
    const FileHandle journal(::open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
    auto journalError = [&](int error) {
        ::unlink(draft.c_str());
        return SwapError("cannot write " + journalPath.string() + ": " + reason(error));
    };
    if (journal.get() < 0)
        throw SwapError("cannot write " + journalPath.string() + ": " + reason(errno));
    if (::flock(journal.get(), LOCK_EX) != 0)
        throw journalError(errno);
    const std::string text = swapJournalText(plan);
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(journal.get(), text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw journalError(n < 0 ? errno : ENOSPC);
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(journal.get()) != 0 || ::rename(draft.c_str(), journalPath.c_str()) != 0)
        throw journalError(errno);
    syncFolder(folder);

    std::string failure;
    if (!rollForward(at, plan, failure)) {
        std::string undoFailure;
        if (rollBack(at, plan, undoFailure) && removeJournal(at, undoFailure))
            throw SwapError(failure);
        throw SwapError(failure + "; " + undoFailure + "; the swap is finished when the folder is next opened");
    }
    if (!removeJournal(at, failure))
        throw SwapError(failure + "; the swap is finished when the folder is next opened");
}

SwapRecovery recoverInterruptedSwap(const std::string& given) {
    SwapRecovery result;
    char resolved[PATH_MAX];
    if (given.empty() || ::realpath(given.c_str(), resolved) == nullptr)
        return result;
    const fs::path folder(resolved);
    const fs::path journalPath = folder / kSwapJournalFile;
    removeAbandonedDraft(folder);
    removeIfUnlocked(folder / kStagingMarkerFile);

    for (int attempt = 0; attempt < kLockTries; ++attempt) {
        int fd = ::open(journalPath.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) {
            removeAbandonedStaging(folder);
            return result;
        }
        if (fd < 0)
            fd = ::open(journalPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            result.outcome = SwapRecovery::Outcome::NotFinished;
            result.reason = "cannot read " + journalPath.string() + ": " + reason(errno);
            result.message = interrupted(given) + ", and its journal cannot be read (" + result.reason + ")";
            return result;
        }
        const FileHandle journal(fd);
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            std::this_thread::sleep_for(kLockPause);
            continue;
        }
        // A swap or an opening that ended while this one waited has removed
        // the journal (and another may have begun): look again.
        struct stat held {};
        struct stat named {};
        if (::fstat(fd, &held) != 0 || ::lstat(journalPath.c_str(), &named) != 0 || held.st_ino != named.st_ino ||
            held.st_dev != named.st_dev)
            continue;
        const std::optional<SwapPlan> plan = readJournalFile(fd);
        if (!plan || !isStagingFolderName(plan->staging, folder.filename().string())) {
            result.outcome = SwapRecovery::Outcome::NotFinished;
            result.reason = journalPath.string() + " is damaged";
            result.message = shownFolder(given) + ": its swap journal " + journalPath.string() +
                             " is damaged; the folder is read as it is";
            return result;
        }
        return finish(folder, *plan, given);
    }

    // A running import holds the journal: read what is whole now.
    result.outcome = SwapRecovery::Outcome::Busy;
    result.reason = "an import is replacing the dictionary in " + shownFolder(given);
    result.message = result.reason + " right now; ";
    const FileHandle journal(::open(journalPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    const std::optional<SwapPlan> plan = journal.get() < 0 ? std::nullopt : readJournalFile(journal.get());
    if (plan)
        findWholeDictionary(Places(folder, *plan), *plan, result);
    else
        result.message += "the folder is read as it is";
    return result;
}

}  // namespace slovar::layout
