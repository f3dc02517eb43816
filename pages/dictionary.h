#pragma once
// The dictionary the viewer shows: its folder, word index and page listing,
// the page on show and the word last opened from a result list, and the
// viewer's operations on them. Plain C++, no widgets: each operation returns
// what the window is to show, or throws the error the window reports.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "paging.h"
#include "richdocument.h"
#include "wordindex.h"

namespace slovar {

// A selection in the viewer's plain text, in viewer offsets.
struct TextSelection {
    int start = 0;
    int length = 0;
    bool operator==(const TextSelection&) const = default;
};

class Dictionary {
public:
    // Takes the page listing of a data folder (the Qt layer's listPages); order
    // is the order that listing is sorted in.
    using PageLister = std::function<std::vector<std::string>(const std::string& dataDir)>;
    // Called before a page is read, by the operations that empty the viewer
    // first: a page that then fails to load leaves the viewer empty.
    using BeforeRead = std::function<void()>;

    // The longest word held, as a find dialog holds its text.
    static constexpr std::size_t kMaxHeldWord = 255;

    Dictionary(PageLister listPages, PageNameOrder order);

    std::string folder;  // UTF-8, with its trailing '/'
    WordIndex wordIndex;
    std::vector<std::string> pages;  // the page listing (UTF-8 names)
    std::string currentPage;         // UTF-8 bare name of the page on show
    std::string heldWord;            // the held target word (Windows-1251, <= 255 bytes)

    // Sets folder, takes the listing of folder + "data/", then reads the word
    // index, calling advance at its progress steps. An error ends the loading
    // where it arose (IoError); what was done before it stays: folder is set
    // whenever the listing fails, and the index is not read then.
    void load(const std::string& appDir, const std::function<void()>& advance = {});

    // Reads the page file of that bare name from the data folder. currentPage
    // names it before the read, so after a failed load it names the failed file.
    // Throws as loadPageFile.
    RichDocument openPage(const std::string& file, const BeforeRead& beforeRead = {});

    // The first page of letter button i (0..29, in kLetterPages' order);
    // nothing for any other i, and nothing is read or changed then.
    std::optional<RichDocument> openLetter(int i, const BeforeRead& beforeRead = {});

    // The next or previous page of the listing from currentPage (paging.h);
    // ListIndexError on an empty listing, before anything changes.
    RichDocument pageForward();
    RichDocument pageBack();

    // Opening a found word: the page of that number (Windows-1251, without
    // ".rtf") and, once it is read, the word (Windows-1251) held in heldWord,
    // cut to 255 bytes; selection is its first exact occurrence in the page's
    // plain text, or none (also for an empty word).
    struct OpenedHit {
        RichDocument document;
        std::optional<TextSelection> selection;
    };
    OpenedHit openHit(std::string_view pageNumber, std::string_view word, const BeforeRead& beforeRead = {});

    // Find next: the first match of what in text behind start, forward, or none
    // (textfind.h's findText over the rest of the text).
    static std::optional<TextSelection> findNext(std::u16string_view text, std::u16string_view what, int start,
                                                 bool wholeWord, bool matchCase);
    // The message shown when find next finds nothing.
    static std::u16string notFoundMessage(std::u16string_view what);

private:
    PageLister listPages_;
    PageNameOrder order_;
};

}  // namespace slovar
