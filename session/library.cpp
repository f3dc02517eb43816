#include "session/library.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "index/layout/dictionarylayout.h"
#include "index/layout/letterpages.h"
#include "index/layout/swapjournal.h"
#include "base/readonlyfile.h"
#include "forms/hunspelllemmas.h"
#include "forms/volumeforms.h"

namespace slovar {

namespace {

constexpr unsigned char kCapitalYo = 0xA8;  // Windows-1251
constexpr unsigned char kSmallYo = 0xB8;
// One dictionary's loading reports the index loader's nine steps.
constexpr int kStepsPerVolume = 9;

bool isFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// An error of a volume in a set, naming the volume's file: "File not found
// (/dict/2/text/cross.cd)". The message ends with ")", so no full stop is
// added to it.
Error inVolume(const Error& error, const std::string& file) {
    return Error(std::string(error.what()) + " (" + file + ")");
}

// The index file of a volume that failed to load: the first that cannot be
// opened, else (a read that failed) the volume's index folder.
std::string failedIndexFile(const Volume& volume) {
    for (const char* name : {layout::kTextIndexFile, layout::kCrossIndexFile, layout::kPageIndexFile}) {
        const std::string path = volume.folder + name;
        if (!ReadOnlyFile(path).isOpen())
            return path;
    }
    return volume.folder + layout::kIndexFolder + "/";
}

}  // namespace

NoDictionaryError::NoDictionaryError(const std::string& folder)
    : Error(folder +
            " holds no dictionary.\n"
            "A dictionary folder holds text/ (text.cd, cross.cd, page.cd) and data/ (the pages),\n"
            "or volume folders 1, 2, 3 ... that each hold them") {}

Volume::Volume() = default;
Volume::~Volume() = default;

const forms::VolumeForms& Volume::forms() const {
    if (!forms_)
        forms_ = std::make_unique<forms::VolumeForms>(folder, index, hunspell_, storage_,
                                                      [notice = notice_](const std::string& message) {
                                                          if (notice != nullptr && *notice)
                                                              (*notice)(message);
                                                      });
    return *forms_;
}

bool Volume::crossHoldsYo() const {
    if (crossHoldsYo_ < 0) {
        const WordIndex::ColumnStore& cross = index.store(Column::CrossForm);
        const char* bytes = cross.data();
        const std::size_t size = cross.size();
        crossHoldsYo_ = (std::memchr(bytes, static_cast<char>(kCapitalYo), size) != nullptr ||
                         std::memchr(bytes, static_cast<char>(kSmallYo), size) != nullptr)
                            ? 1
                            : 0;
    }
    return crossHoldsYo_ == 1;
}

bool Volume::hasWordsOnLetterPage(int i) const {
    if (i < 0 || i >= static_cast<int>(kLetterPages.size()))
        return false;
    if (letterPagesWithWords_.empty()) {
        letterPagesWithWords_.assign(kLetterPages.size(), false);
        std::vector<std::string> names;
        for (const LetterPage& letter : kLetterPages)
            names.push_back(pageName(letter.firstPage));
        index.store(Column::PageNumber).forEachLine([&](std::size_t, std::string_view page) {
            if (page.size() != 4)
                return;
            for (std::size_t k = 0; k < names.size(); ++k) {
                if (page == names[k])
                    letterPagesWithWords_[k] = true;
            }
        });
    }
    return letterPagesWithWords_[static_cast<std::size_t>(i)];
}

std::vector<std::string> Library::volumeFolders(const std::string& folder) {
    if (isFolder(folder + layout::kIndexFolder) || isFolder(folder + layout::kPageFolder))
        return {folder};
    return layout::volumeFolders(folder);
}

Library::Library() : hunspell_(std::make_unique<forms::HunspellLemmas>()) {}
Library::~Library() = default;

Library::PageFile Library::locatePage(const std::string& folder, std::string_view page) {
    const std::vector<std::string> folders = volumeFolders(folder);
    PageFile file{0, layout::pageFolder(folders.empty() ? folder : folders.front()), std::string(page)};
    const std::size_t slash = page.find('/');
    if (folders.size() > 1 || (folders.size() == 1 && folders.front() != folder)) {
        if (slash != std::string_view::npos && layout::isVolumeName(page.substr(0, slash))) {
            const std::size_t number = std::stoul(std::string(page.substr(0, slash)));
            if (number >= 1 && number <= folders.size()) {
                file.volume = number - 1;
                file.dataFolder = layout::pageFolder(folders[number - 1]);
                file.name = std::string(page.substr(slash + 1));
            }
        }
    }
    return file;
}

Library::PageFile Library::locatePageAfterSwap(const std::string& folder, std::string_view page,
                                               std::string& swapNotice) {
    const layout::SwapRecovery swap = layout::recoverInterruptedSwap(folder);
    swapNotice = swap.message;
    return locatePage(swap.readFrom.empty() ? folder : swap.readFrom, page);
}

void Library::load(const std::string& folder, const PageLister& listPages, const Progress& progress,
                   const VolumeError& onError, IndexStorage storage) {
    volumes_.clear();
    const layout::SwapRecovery swap = layout::recoverInterruptedSwap(folder);
    swapNotice_ = swap.message;
    // Unfinished, the swap leaves a whole dictionary in the staging folder
    // beside the folder or in its .old/, and it is read from there.
    folder_ = swap.readFrom.empty() ? folder : swap.readFrom;
    const std::vector<std::string> folders = volumeFolders(folder_);
    if (folders.empty())
        throw NoDictionaryError(folder);
    const bool set = folders.size() > 1 || folders[0] != folder_;
    for (std::size_t v = 0; v < folders.size(); ++v) {
        auto volume = std::make_unique<Volume>();
        volume->name = set ? layout::volumeName(v + 1) : std::string();
        volume->folder = folders[v];
        volume->storage_ = storage;
        volume->hunspell_ = hunspell_.get();
        volume->notice_ = &notice_;
        volumes_.push_back(std::move(volume));
    }
    if (!set) {
        // One dictionary: the listing, then the index with its nine steps;
        // an error ends the loading where it arose.
        Volume& volume = *volumes_.front();
        volume.pages = listPages(layout::pageFolder(volume.folder));
        volume.listed = true;
        int done = 0;
        LoadWordIndex(
            volume.folder, volume.index,
            [&] {
                if (progress)
                    progress(++done, kStepsPerVolume);
            },
            storage);
        return;
    }
    loadSet(listPages, progress, onError, storage);
}

// Volume after volume: a volume's error is reported, naming its file, and
// the next one loads. (Reading the indexes side by side in threads took twice
// the processor time for little gain in time on two cores.)
void Library::loadSet(const PageLister& listPages, const Progress& progress, const VolumeError& onError,
                      IndexStorage storage) {
    const int total = static_cast<int>(volumes_.size()) * kStepsPerVolume;
    for (std::size_t v = 0; v < volumes_.size(); ++v) {
        Volume& volume = *volumes_[v];
        int done = static_cast<int>(v) * kStepsPerVolume;
        try {
            volume.pages = listPages(layout::pageFolder(volume.folder));
            volume.listed = true;
        } catch (const Error& error) {
            if (onError)
                onError(inVolume(error, layout::pageFolder(volume.folder)));
        }
        try {
            LoadWordIndex(
                volume.folder, volume.index,
                [&] {
                    if (progress)
                        progress(++done, total);
                },
                storage);
        } catch (const Error& error) {
            if (onError)
                onError(inVolume(error, failedIndexFile(volume)));
        }
        if (progress)
            progress((static_cast<int>(v) + 1) * kStepsPerVolume, total);
    }
}

}  // namespace slovar
