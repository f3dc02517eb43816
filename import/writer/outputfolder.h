#pragma once
// The folder a dictionary is written to, written safely.
//
// Everything is written into a staging folder beside the output folder (same
// parent, so moving it into place is a rename) and moved into place only
// when all of it is written and on disk. Until then, and whenever anything
// fails, the output folder is not touched; the staging folder is removed in
// any case. An existing dictionary is replaced by the journaled swap of
// swapjournal.h, so that a kill or a power cut at any moment leaves the old
// dictionary or the new one, never a mix: the next opening of the folder
// finishes a swap that was cut short.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors.h"
#include "index/layout/swapjournal.h"

namespace slovar::import {

// The output cannot be written. The message names the file or folder at fault.
class WriteError : public Error {
public:
    using Error::Error;
};

class OutputFolder {
public:
    // Checks the output folder and creates the staging folder. The output
    // folder must not exist or be empty; with force it may hold anything, and
    // what commit moves in replaces what it holds under the same names. A
    // swap into it that was interrupted is finished first (WriteError when
    // it cannot be).
    OutputFolder(const std::string& outDir, bool force);
    ~OutputFolder();
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;

    // Creates a folder in the staging folder ("text", "1/data").
    void makeFolder(const std::string& relative);
    // Writes a file in the staging folder; every write is checked.
    void writeFile(const std::string& relative, std::string_view bytes);

    // Moves the top-level names written into the output folder, replacing
    // what it holds under those names and under the names of alsoRemove. A
    // failure puts back everything moved so far and throws; a kill leaves a
    // swap that the next opening finishes.
    void commit(const std::vector<std::string>& names, const std::vector<std::string>& alsoRemove = {});

    // Whether path lies in a folder of the output folder that an import may
    // replace (text, data, a volume): a source there would be removed with it.
    bool mayReplace(const std::string& path) const;

    // The output folder's entries whose names are volume numbers (1, 2, ...).
    std::vector<std::string> existingVolumes() const;

    const std::filesystem::path& staging() const { return staging_; }

    // The file that marks a staging folder as one of slovar-import's, locked
    // while its import runs. A marked folder beside the output folder whose
    // lock nobody holds was left by a killed import and is removed, and so is
    // an empty one (a removal cut short at its last step).
    static constexpr const char* kStagingMarker = layout::kStagingMarkerFile;

private:
    std::string shown(const std::string& relative) const;
    // Creates the staging folder, its name prefix followed by six characters,
    // with its mark locked.
    void makeStaging(const std::filesystem::path& prefix);

    std::filesystem::path outDir_;
    std::string outDirShown_;  // as the user wrote it, for messages
    std::filesystem::path staging_;
    bool outDirExisted_ = false;
    bool committed_ = false;
    int markerFd_ = -1;  // holds the staging folder's lock
};

}  // namespace slovar::import
