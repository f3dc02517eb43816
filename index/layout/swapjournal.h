#pragma once
// Replacing the dictionary in a folder so that no interruption, a kill or a
// power cut, leaves the folder without a complete dictionary.
//
// An import writes the new dictionary into a staging folder beside the
// folder and makes it durable. Then, before anything in the folder moves, the
// swap journal FOLDER/.slovar-import-swap is written (a draft made durable,
// renamed into place, the folder synced). It names the staging folder, the
// old dictionary's parts (text and data, or volumes 1, 2, ...) and the new
// one's:
//
//   slovar-import swap
//   staging .out.slovar-import-Ab12Cd
//   old text
//   old data
//   new 1
//   new 2
//
// The old parts move into the staging folder's .old/ first, then the new ones
// into the folder; the journal is removed, then the staging folder with the
// old parts. So while the journal exists both dictionaries are whole: the new
// one in the staging folder or in the folder, the old one in the folder or in
// .old/.
//
// Whoever opens the folder and finds a journal whose swap no longer runs (its
// lock is free) finishes the swap: it rolls forward, since the new dictionary
// was complete on disk before the journal was written. Only when parts of the
// new one are gone (the staging folder removed by hand) are the old parts put
// back. A folder that cannot be written is left as it is, and the dictionary
// that is whole is read from where it lies. Recovery is sure or does
// nothing: when a part cannot be examined (the staging folder is another
// user's), nothing moves and the journal stays for one who can.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors.h"

namespace slovar::layout {

// In the dictionary folder: the journal, and its draft while it is written.
inline constexpr char kSwapJournalFile[] = ".slovar-import-swap";
inline constexpr char kSwapJournalDraftFile[] = ".slovar-import-swap.new";
// In the staging folder: its mark, locked while its import runs, and the
// folder the old parts move into.
inline constexpr char kStagingMarkerFile[] = ".slovar-import-staging";
inline constexpr char kSwapOldFolder[] = ".old";

// The staging folder of an import into the folder named folderName is named
// this prefix followed by six characters: ".out.slovar-import-Ab12Cd". A
// journal that names any other folder is not followed.
std::string stagingFolderPrefix(const std::string& folderName);
bool isStagingFolderName(const std::string& name, const std::string& folderName);

struct SwapPlan {
    std::string staging;                // the staging folder's name, beside the dictionary folder
    std::vector<std::string> oldParts;  // the folder's parts that go (each there when the swap starts)
    std::vector<std::string> newParts;  // the staging folder's parts that come

    bool operator==(const SwapPlan&) const = default;
};

// The journal's text, and the plan read back from one; nullopt for a text
// that is not a journal or names anything but a plain staging folder name
// and dictionary parts (text, data, volume numbers).
std::string swapJournalText(const SwapPlan& plan);
std::optional<SwapPlan> readSwapJournal(std::string_view text);

// Makes a folder's entries durable: the files written in it and the renames.
void syncFolder(const std::filesystem::path& folder);

// Removes a staging folder, its mark last: a removal cut short leaves a
// marked folder whose lock is free, or an empty one, and
// removeAbandonedStaging removes either.
void removeStagingFolder(const std::filesystem::path& staging);
// Removes what imports into folder (absolute, no trailing '/') that were
// killed left beside it: staging folders whose mark's lock nobody holds, and
// empty ones. Only while no journal names a staging folder.
void removeAbandonedStaging(const std::filesystem::path& folder);

// A swap that could not be done: the message names the part and the reason.
class SwapError : public Error {
public:
    using Error::Error;
};

// Replaces plan.oldParts of folder (an absolute path without links) by
// plan.newParts of the staging folder, journaled as above; the staging
// folder (then holding the old parts) is left to the caller to remove. On a
// failure everything moved is put back before SwapError is thrown.
void swapDictionary(const std::string& folder, const SwapPlan& plan);

struct SwapRecovery {
    enum class Outcome {
        None,         // no interrupted swap
        Finished,     // rolled forward: the new dictionary is in place
        Undone,       // the new one was not whole: the old one is back
        Incomplete,   // neither was whole; the journal is gone, the rest left as it was
        NotFinished,  // the folder could not be written, or what the swap left could not all be
                      // examined (nothing is changed then); readFrom tells where the whole one lies
        Busy,         // a running import is swapping it right now
    };
    Outcome outcome = Outcome::None;
    // One sentence for the user, naming the folder as it was given and, when
    // it is not the folder itself, where the dictionary is read from; empty
    // for None.
    std::string message;
    // Why the swap was not finished (NotFinished, Busy), for messages of
    // one's own.
    std::string reason;
    // Where the dictionary that is whole lies when it is not in the folder
    // itself (empty then), ending with '/': the staging folder (the new one)
    // or its .old/ (the old one).
    std::string readFrom;
};

// Finishes (or undoes) a swap of the dictionary in folder that was
// interrupted, and says what it did. Anything short of a journal leaves the
// folder as it is; leftovers of a swap that ended (a draft journal, a
// staging mark moved in with a new folder) whose locks are free are removed.
SwapRecovery recoverInterruptedSwap(const std::string& folder);

}  // namespace slovar::layout
