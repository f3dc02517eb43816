#pragma once
// The session the viewer and slovar-query talk to: what is open (one
// dictionary or a volume set read as one), the page on show, the word last
// opened from a result list, every search and every navigation. Plain C++, no
// widgets: each operation returns what the window is to show, or throws the
// error the window reports. Its state is its own; callers ask for it.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "session/fulltextsearch.h"
#include "session/hit.h"
#include "session/history.h"
#include "session/library.h"
#include "pages/paging.h"
#include "pages/richdocument.h"

namespace slovar {

// A selection in the viewer's plain text, in viewer offsets.
struct TextSelection {
    int start = 0;
    int length = 0;
    bool operator==(const TextSelection&) const = default;
};

class Session {
public:
    using PageLister = Library::PageLister;
    // Called before a page is read, by the operations that empty the viewer
    // first: a page that then fails to load leaves the viewer empty.
    using BeforeRead = std::function<void()>;

    // The longest word held, as a find dialog holds its text.
    static constexpr std::size_t kMaxHeldWord = 255;

    // Takes the page listing of a data folder (the Qt layer's listPages);
    // order is the order that listing is sorted in.
    Session(PageLister listPages, PageNameOrder order);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // --- What is open ---

    // Opens folder (UTF-8, with its trailing '/'): one dictionary, or a
    // volume set. One dictionary throws its error as it arises (IoError), and
    // what was done before it stays; in a set a volume's error goes to
    // onError, naming the volume, and the other volumes still load.
    // NoDictionaryError when the folder holds neither.
    void load(const std::string& folder, const Library::Progress& progress = {},
              const Library::VolumeError& onError = {}, IndexStorage storage = IndexStorage::Copy);
    const std::string& folder() const;
    const Library& library() const;
    // What the library tells once when it is found out (Library::setNotice).
    void setNotice(Library::Notice notice);
    // The dictionary's own name (UTF-8, one line) from its name file
    // (layout::kNameFile): the folder's, else the first volume's that has
    // one; empty when none has.
    std::string dictionaryName() const;

    // --- Searches ---

    // Headword search: when the typed text (Windows-1251) is a form of
    // headwords other than itself, those first (Lemma hits); then every entry
    // whose display text begins with the typed text, upper-cased.
    // Without forms, the prefix hits alone.
    SearchResult findHeadwords(std::string_view typed, bool withForms = true) const;
    // Crossword search: every entry whose crossword form fits the pattern;
    // with forms, then every form of a headword that fits it (Form hits).
    // An empty pattern finds nothing.
    SearchResult findCrosswordWords(std::string_view pattern, bool withForms = false) const;
    // The headwords of which a word is a form, the word itself among them
    // when it is a headword, in dictionary order.
    SearchResult findLemmas(std::string_view word) const;

    // Full-text search: at most options.limit entries whose articles hold the
    // query's words (UTF-8; fulltextquery.h tells the syntax), best first,
    // across every volume; with options.pattern only entries that fit it.
    // Volumes whose index is not ready (textIndex) give none yet.
    SearchResult searchArticles(std::string_view queryUtf8, const FullTextOptions& options = {}) const;
    // An Article hit's snippet (UTF-8), its matched words between open and close.
    std::string snippet(const Hit& hit, const SearchResult& result, std::string_view open = "«",
                        std::string_view close = "»") const;
    // Volume v's full-text index; a job that builds it where it has none, to
    // run on any thread; and the word that it was built.
    const VolumeTextIndex& textIndex(std::size_t v) const;
    FullTextSearch::Job textIndexJob(std::size_t v) const;
    void textIndexBuilt(std::size_t v);

    // The texts of a hit, Windows-1251 as the index holds them. The crossword
    // form of a Form hit is the form that fitted; the typed form of a Lemma
    // hit is typedForm's.
    std::string_view displayText(const Hit& hit, const SearchResult& result) const;
    std::string_view crossForm(const Hit& hit, const SearchResult& result) const;
    std::string_view pageNumber(const Hit& hit) const;
    std::string_view typedForm(const Hit& hit, const SearchResult& result) const;
    // Its page as slovar-query writes it: "0140", or "2/0140" in a set.
    std::string pageLabel(const Hit& hit) const;

    // --- Pages ---

    // Reads the page file of that bare name from the data folder of the
    // volume on show. currentPage names it before the read, so after a failed
    // load it names the failed file. Throws as loadPageFile.
    RichDocument openPage(const std::string& file, const BeforeRead& beforeRead = {});
    // The first page of letter button i (0..29), in the volume that holds that
    // letter's words; a letter no volume has words for opens its stub page in
    // the first volume. Nothing for any other i: nothing is read or changed.
    std::optional<RichDocument> openLetter(int i, const BeforeRead& beforeRead = {});
    // The next or previous page of the listing from currentPage; from a
    // volume's last page into the next volume's first, and back.
    // ListIndexError on an empty listing, before anything changes.
    RichDocument pageForward();
    RichDocument pageBack();

    // Opening a found word: the hit's page in its volume and, once it is
    // read, its display text held as heldWord (cut to 255 bytes); the
    // selection is the word's first occurrence that stands as a whole word,
    // else its first occurrence at all, else none (also for an empty word).
    struct OpenedHit {
        RichDocument document;
        std::optional<TextSelection> selection;
    };
    OpenedHit openHit(const Hit& hit, const SearchResult& result, const BeforeRead& beforeRead = {});
    // The same for a page and a word given by name: page as pageLabel writes
    // it ("0140" or "2/0140", ".rtf" added when it has none), word in
    // Windows-1251.
    OpenedHit openWord(std::string_view page, std::string_view word, const BeforeRead& beforeRead = {});

    // --- History: the pages shown, back and forward ---

    // Asked just before another page is read: where the reader is in the
    // page on show, which going back to it restores.
    using ViewOfPage = std::function<PageView()>;
    void setViewOfPage(ViewOfPage view);
    // The page shown before or after the page on show, with where the
    // reader was in it; none at either end, when nothing is read or changed.
    struct ReturnedPage {
        RichDocument document;
        PageView view;
    };
    std::optional<ReturnedPage> back(const BeforeRead& beforeRead = {});
    std::optional<ReturnedPage> forward(const BeforeRead& beforeRead = {});
    const History& history() const;

    const std::string& currentPage() const;  // UTF-8 bare name of the page on show
    std::size_t currentVolume() const;       // the volume of the page on show
    // The data folder of the volume on show.
    std::string dataFolder() const;
    const std::string& heldWord() const;  // Windows-1251, <= 255 bytes

    // --- Find in the page shown ---

    // The first match of what in text behind start, forward, or none.
    static std::optional<TextSelection> findNext(std::u16string_view text, std::u16string_view what, int start,
                                                 bool wholeWord, bool matchCase);
    // The message shown when find next finds nothing.
    static std::u16string notFoundMessage(std::u16string_view what);

private:
    RichDocument turnPage(int step);  // +1 forward, -1 back
    std::optional<ReturnedPage> stepThroughHistory(int step, const BeforeRead& beforeRead);
    struct Private;
    std::unique_ptr<Private> d;
};

}  // namespace slovar
