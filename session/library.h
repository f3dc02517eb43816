#pragma once
// What is open: one dictionary folder, or a volume set (numbered folders 1, 2,
// 3 ... each a complete dictionary, as slovar-import --split writes them) read
// as one. Each volume has its folder, its word index and its page listing.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors.h"
#include "index/loadwordindex.h"
#include "pages/paging.h"
#include "index/wordindex.h"

namespace slovar::forms {
class HunspellLemmas;
class VolumeForms;
}  // namespace slovar::forms

namespace slovar {

struct Volume {
    Volume();
    ~Volume();

    std::string name;    // "" for a single dictionary, "1", "2", ... in a set
    std::string folder;  // UTF-8, with its trailing '/'
    WordIndex index;
    std::vector<std::string> pages;  // the listing of its data folder (UTF-8 names)
    bool listed = false;             // the listing was taken

    // True when the crossword index holds a Ё anywhere. Where it never does,
    // the dictionary writes Ё as Е, and a pattern's Ё is read as Е.
    bool crossHoldsYo() const;
    // True when some entry's page is letter button i's page: the volume
    // holds that letter's words, and the page is no stub.
    bool hasWordsOnLetterPage(int i) const;

    // The word forms of the volume's entries (its forms file, else the
    // lemmas libhunspell finds through the library's word list), made on
    // first use.
    const forms::VolumeForms& forms() const;

    // "0140" for a single dictionary, "2/0140" in a set.
    std::string pageLabel(const std::string& page) const { return name.empty() ? page : name + "/" + page; }

private:
    mutable int crossHoldsYo_ = -1;  // unknown until asked
    mutable std::vector<bool> letterPagesWithWords_;
    mutable std::unique_ptr<forms::VolumeForms> forms_;
    IndexStorage storage_ = IndexStorage::Copy;
    const forms::HunspellLemmas* hunspell_ = nullptr;                  // the library's
    const std::function<void(const std::string&)>* notice_ = nullptr;  // the library's
    friend class Library;
};

// A folder that holds neither text/ nor numbered volume folders.
class NoDictionaryError : public Error {
public:
    explicit NoDictionaryError(const std::string& folder);
};

class Library {
public:
    Library();
    ~Library();

    using PageLister = std::function<std::vector<std::string>(const std::string& dataDir)>;
    // done of total steps of the whole loading.
    using Progress = std::function<void(int done, int total)>;
    // A volume that failed to load: its error, already naming its file where
    // the library is a set. The other volumes still load.
    using VolumeError = std::function<void(const Error&)>;

    // The folders a folder opens as, in order: the folder itself when it
    // holds text/ (or neither text/ nor volumes: it then fails as one
    // dictionary whose files are missing), else its volume folders 1, 2, ...
    // An empty list: no volume folders and no text/ but data/ or nothing.
    static std::vector<std::string> volumeFolders(const std::string& folder);

    // Where a page named as Volume::pageLabel writes it lies under folder:
    // in a volume set "2/0140.rtf" is volume 2's data/0140.rtf; any other
    // name is a file of the folder's own data/ (or, in a set, the first
    // volume's).
    struct PageFile {
        std::size_t volume = 0;
        std::string dataFolder;
        std::string name;
    };
    static PageFile locatePage(const std::string& folder, std::string_view page);
    // The same for a page read without loading the folder: a replacement of
    // its dictionary that an import left unfinished is first finished, or
    // the page is found where the whole dictionary lies, and swapNotice
    // tells it as swapNotice() does after load().
    static PageFile locatePageAfterSwap(const std::string& folder, std::string_view page, std::string& swapNotice);

    // Loads folder (UTF-8, with its trailing '/'). For one dictionary an error
    // is thrown as it arose (IoError), as the viewer has always reported it;
    // in a set each volume's error goes to onError and the rest load.
    // NoDictionaryError when the folder holds no dictionary at all.
    // storage: how the indexes hold their files (loadwordindex.h).
    // A replacement of the folder's dictionary that an import left unfinished
    // is finished (or undone) first and told in swapNotice(); a folder where
    // it cannot be finished is read where the dictionary that is whole lies.
    void load(const std::string& folder, const PageLister& listPages, const Progress& progress = {},
              const VolumeError& onError = {}, IndexStorage storage = IndexStorage::Copy);

    std::size_t size() const { return volumes_.size(); }
    bool isSet() const { return volumes_.size() > 1 || (!volumes_.empty() && !volumes_[0]->name.empty()); }
    const Volume& operator[](std::size_t i) const { return *volumes_[i]; }
    Volume& operator[](std::size_t i) { return *volumes_[i]; }
    const std::string& folder() const { return folder_; }
    // What the last load did about an interrupted replacement of the
    // folder's dictionary, one sentence to show the user; empty when none.
    const std::string& swapNotice() const { return swapNotice_; }

    // Told once for each volume whose forms file is set aside (damaged, or
    // made for another word index), with one sentence naming the file, when
    // a search first finds that out.
    using Notice = std::function<void(const std::string&)>;
    void setNotice(Notice notice) { notice_ = std::move(notice); }

private:
    void loadSet(const PageLister& listPages, const Progress& progress, const VolumeError& onError,
                 IndexStorage storage);

    std::string folder_;
    std::string swapNotice_;
    Notice notice_;
    std::vector<std::unique_ptr<Volume>> volumes_;
    // The lemmas of a typed word for volumes without a forms file: one word
    // list for every volume, loaded on first use.
    std::unique_ptr<forms::HunspellLemmas> hunspell_;
};

}  // namespace slovar
