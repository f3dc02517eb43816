/*
 * Holds the state of one reading session and routes its searches and page moves. Opening by
 * letter, by hit, by word, by history step or past a volume's end sets the volume first, because
 * openPage derives the data folder from it. openPage then keeps the reader's view, reads the file
 * and records the visit; a history step has already kept the view and moved the history, so
 * openPage leaves both alone. Searches change none of the page state. Their hits may point into
 * the texts of the result they came in, so the accessors need that same result.
 */
#include "session/session.h"

#include <algorithm>
#include <utility>

#include "base/cp1251.h"
#include "index/layout/dictionarylayout.h"
#include "session/formsearch.h"
#include "index/layout/letterpages.h"
#include "pages/pageload.h"
#include "base/readonlyfile.h"
#include "session/searchstrategy.h"
#include "pages/textfind.h"

namespace slovar {

struct Session::Private {
    PageLister listPages;
    PageNameOrder order;
    Library library;
    std::size_t volume = 0;   // the volume of the page on show
    std::string currentPage;  // UTF-8 bare name of the page on show
    std::string heldWord;     // Windows-1251, <= 255 bytes
    History history;
    ViewOfPage viewOfPage;
    bool returning = false;   // a history step reads the page: no new place
    bool showsPlace = false;  // the viewer shows the current place (no read failed since)

    // Where the reader is in the page on show, kept for the return to it.
    void keepView() {
        // After a failed read the viewer no longer shows the history's current place, and keeping
        // its view then would overwrite the position saved for that place.
        if (viewOfPage && showsPlace)
            history.keep(viewOfPage());
    }
    PrefixSearch prefix;
    CrosswordSearch crossword;
    LemmaSearch lemmas;
    CrosswordFormsSearch crosswordForms;
    // Takes the library, so it must stay declared after it: members are constructed in the order
    // of declaration.
    FullTextSearch fullText{library};

    Volume* shownVolume() { return volume < library.size() ? &library[volume] : nullptr; }

    // The volume at or after from (before, going back) that has pages, or
    // none: a set pages over volumes whose listing failed.
    std::optional<std::size_t> volumeWithPages(std::size_t from, int step) const {
        // For step -1 the cast gives the largest size_t, and adding it subtracts one by wrapping.
        // Going back from 1 the loop tries 1, then 0, then wraps to a huge value that fails v <
        // size and ends it.
        for (std::size_t v = from; v < library.size(); v += static_cast<std::size_t>(step)) {
            if (!library[v].pages.empty())
                return v;
        }
        return std::nullopt;
    }
};

Session::Session(PageLister listPages, PageNameOrder order) : d(std::make_unique<Private>()) {
    d->listPages = std::move(listPages);
    d->order = std::move(order);
}

Session::~Session() = default;

void Session::load(const std::string& folder, const Library::Progress& progress, const Library::VolumeError& onError,
                   IndexStorage storage) {
    // The old state is dropped before the library loads, so a load that throws leaves no history
    // or full-text state of the former folder. With showsPlace false, the next openPage keeps no
    // view for a page that is no longer in the history.
    d->volume = 0;
    d->history.clear();
    d->showsPlace = false;
    d->fullText.reset();
    d->library.load(folder, d->listPages, progress, onError, storage);
}

const std::string& Session::folder() const { return d->library.folder(); }
const Library& Session::library() const { return d->library; }

void Session::setNotice(Library::Notice notice) { d->library.setNotice(std::move(notice)); }

namespace {

// The first line of a dictionary folder's name file, without control
// characters; only its first kilobyte is read.
std::string nameOfFolder(const std::string& folder) {
    constexpr std::size_t kMaxNameBytes = 1024;
    ReadOnlyFile file(folder + layout::kNameFile);
    if (!file.isOpen())
        return {};
    std::string text(kMaxNameBytes, '\0');
    std::size_t read = 0;
    // One read may return less than was asked for, so reading goes on until the buffer is full or
    // a call returns zero or less. What was read up to then is still used.
    while (read < text.size()) {
        const long n = file.read(text.data() + read, text.size() - read);
        if (n <= 0)
            break;
        read += static_cast<std::size_t>(n);
    }
    text.resize(read);
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);  // a byte order mark
    // Without a line break find_first_of returns npos, and min then keeps the whole text.
    // "Name\r\nmore" is cut to its first 4 bytes.
    text.resize(std::min(text.find_first_of("\r\n"), text.size()));
    std::string name;
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f)
            name += c;
    // A line of nothing but spaces counts as no name, so dictionaryName goes on to the next
    // folder.
    const std::size_t first = name.find_first_not_of(' ');
    const std::size_t last = name.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
}

}  // namespace

std::string Session::dictionaryName() const {
    std::string name = nameOfFolder(d->library.folder());
    for (std::size_t v = 0; name.empty() && v < d->library.size(); ++v)
        name = nameOfFolder(d->library[v].folder);
    return name;
}

// --- Searches ---

SearchResult Session::findHeadwords(std::string_view typed, bool withForms) const {
    SearchResult result;
    if (typed.empty())
        return result;
    // The searches append, so the order of these two calls is the order of the hits the user sees.
    if (withForms)
        d->lemmas.searchOthers(d->library, typed, result);
    d->prefix.search(d->library, typed, result);
    return result;
}

SearchResult Session::findCrosswordWords(std::string_view pattern, bool withForms) const {
    SearchResult result;
    if (pattern.empty())
        return result;
    d->crossword.search(d->library, pattern, result);
    if (withForms)
        d->crosswordForms.search(d->library, pattern, result);
    return result;
}

SearchResult Session::findLemmas(std::string_view word) const {
    SearchResult result;
    d->lemmas.search(d->library, word, result);
    return result;
}

SearchResult Session::searchArticles(std::string_view queryUtf8, const FullTextOptions& options) const {
    return d->fullText.search(queryUtf8, options);
}

std::string Session::snippet(const Hit& hit, const SearchResult& result, std::string_view open,
                             std::string_view close) const {
    // hit.text is a position in result.texts. A hit of another kind, or a position past the end,
    // gives an empty snippet.
    if (hit.kind != Hit::Kind::Article || hit.text >= result.texts.size())
        return {};
    std::string text;
    // The marks are single characters within the stored text, each replaced by a string of any
    // length: mark, "b", mark, "c" becomes "«b»c" with the default quotes.
    for (const char c : result.texts[hit.text]) {
        if (c == FullTextSearch::kMarkOpen)
            text += open;
        else if (c == FullTextSearch::kMarkClose)
            text += close;
        else
            text += c;
    }
    return text;
}

const VolumeTextIndex& Session::textIndex(std::size_t v) const { return d->fullText.index(v); }
FullTextSearch::Job Session::textIndexJob(std::size_t v) const { return d->fullText.indexJob(v); }
void Session::textIndexBuilt(std::size_t v) { d->fullText.indexBuilt(v); }

std::string_view Session::displayText(const Hit& hit, const SearchResult&) const {
    if (hit.volume >= d->library.size())
        return {};
    return d->library[hit.volume].index.text(hit.entry, Column::DisplayText);
}

std::string_view Session::crossForm(const Hit& hit, const SearchResult& result) const {
    // A Form hit whose position lies outside result.texts falls through to the entry's own
    // crossword form, where typedForm would return nothing.
    if (hit.kind == Hit::Kind::Form && hit.text < result.texts.size())
        return result.texts[hit.text];
    if (hit.volume >= d->library.size())
        return {};
    return d->library[hit.volume].index.text(hit.entry, Column::CrossForm);
}

std::string_view Session::pageNumber(const Hit& hit) const {
    if (hit.volume >= d->library.size())
        return {};
    return d->library[hit.volume].index.text(hit.entry, Column::PageNumber);
}

std::string_view Session::typedForm(const Hit& hit, const SearchResult& result) const {
    if (hit.kind == Hit::Kind::Lemma && hit.text < result.texts.size())
        return result.texts[hit.text];
    return {};
}

std::string Session::pageLabel(const Hit& hit) const {
    if (hit.volume >= d->library.size())
        return {};
    return d->library[hit.volume].pageLabel(cp1251::toUtf8(pageNumber(hit)));
}

// --- Pages ---

std::string Session::dataFolder() const {
    // With no valid volume the library's own folder serves as the base.
    const std::string& base = d->volume < d->library.size() ? d->library[d->volume].folder : d->library.folder();
    return layout::pageFolder(base);
}

RichDocument Session::openPage(const std::string& file, const BeforeRead& beforeRead) {
    // This must come before beforeRead, which may empty the viewer and lose the position. In a
    // history step the view was kept before the history moved; keeping it here would store it
    // under the page being returned to.
    if (!d->returning)
        d->keepView();
    // Stays false when loadPageFile throws, which makes keepView skip the next move.
    d->showsPlace = false;
    if (beforeRead)
        beforeRead();
    d->currentPage = file;
    RichDocument document = loadPageFile(dataFolder(), d->currentPage);
    // Reached only after a successful read, so a newly opened page that fails gets no place in the
    // history.
    if (!d->returning)
        d->history.visit(d->volume, d->currentPage);
    d->showsPlace = true;
    return document;
}

std::optional<RichDocument> Session::openLetter(int i, const BeforeRead& beforeRead) {
    // The name is checked before the volume is touched, so an invalid button leaves the session as
    // it was.
    const std::string file = letterPageFile(i);
    if (file.empty())
        return std::nullopt;
    for (std::size_t v = 0; v < d->library.size(); ++v) {
        if (d->library[v].hasWordsOnLetterPage(i)) {
            d->volume = v;
            return openPage(file, beforeRead);
        }
    }
    // No volume has words for the letter: its stub page, in the first volume.
    d->volume = 0;
    return openPage(file, beforeRead);
}

RichDocument Session::pageForward() { return turnPage(+1); }

RichDocument Session::pageBack() { return turnPage(-1); }

// Through the shown volume's listing; in a set, past its end into the next
// volume with pages that way (volumes whose listing failed are passed over).
RichDocument Session::turnPage(int step) {
    // Picks one of two free functions. The slovar:: is needed because the members of the same
    // names hide them here.
    const std::string& (*within)(const std::vector<std::string>&, const std::string&, const PageNameOrder&) =
        step > 0 ? &slovar::pageForward : &slovar::pageBack;
    Volume* volume = d->shownVolume();
    const bool set = d->library.isSet();
    // A set with an empty listing here goes straight on to its neighbours. A single dictionary
    // enters even then, so that the empty listing raises its error.
    if (volume != nullptr && (!set || !volume->pages.empty())) {
        const std::string& next = within(volume->pages, d->currentPage, d->order);
        // An unchanged name means the listing ends here: a set tries the next volume, a single
        // dictionary reads the same page again.
        if (next != d->currentPage || !set)
            return openPage(next);
    }
    // From volume 0 going back, the start wraps past the end: there is none.
    if (const std::optional<std::size_t> v = d->volumeWithPages(d->volume + static_cast<std::size_t>(step), step)) {
        // The new volume is entered at its near end. If volume 1 of three has no pages, paging
        // forward from the end of volume 0 starts at 1, passes over it and opens the first page of
        // volume 2.
        d->volume = *v;
        const std::vector<std::string>& pages = d->library[*v].pages;
        return openPage(step > 0 ? pages.front() : pages.back());
    }
    if (volume == nullptr || volume->pages.empty())
        return openPage(within({}, d->currentPage, d->order));  // throws for the empty listing
    return openPage(d->currentPage);                            // the first or last page of the whole set stays
}

namespace {

std::optional<TextSelection> selectWord(const RichDocument& document, std::string_view word) {
    const std::u16string target = cp1251::toUtf16(word);
    if (target.empty())
        return std::nullopt;
    const int p = findOpenedWord(document.plainText(), target);
    if (p < 0)
        return std::nullopt;
    // The length is that of the UTF-16 target, in the same units as the position found.
    return TextSelection{p, static_cast<int>(target.size())};
}

}  // namespace

Session::OpenedHit Session::openHit(const Hit& hit, const SearchResult& result, const BeforeRead& beforeRead) {
    // A hit naming a volume outside the library leaves the volume on show as it is.
    if (hit.volume < d->library.size())
        d->volume = hit.volume;
    OpenedHit opened{openPage(layout::pageFileName(cp1251::toUtf8(pageNumber(hit))), beforeRead), std::nullopt};
    // Set only after the page was read, so a failed read leaves the former word held. In
    // Windows-1251 a byte is a whole character, and the cut cannot split a letter.
    d->heldWord = std::string(displayText(hit, result).substr(0, kMaxHeldWord));
    opened.selection = selectWord(opened.document, d->heldWord);
    return opened;
}

Session::OpenedHit Session::openWord(std::string_view page, std::string_view word, const BeforeRead& beforeRead) {
    Library::PageFile file = Library::locatePage(d->library.folder(), page);
    // An empty page name means the file name lacks its extension: "0140" becomes "0140.rtf", while
    // "0140.rtf" stays.
    if (layout::pageNameOfFile(file.name).empty())
        file.name = layout::pageFileName(file.name);
    d->volume = file.volume;
    OpenedHit opened{openPage(file.name, beforeRead), std::nullopt};
    d->heldWord = std::string(word.substr(0, kMaxHeldWord));
    opened.selection = selectWord(opened.document, d->heldWord);
    return opened;
}

// --- History ---

void Session::setViewOfPage(ViewOfPage view) { d->viewOfPage = std::move(view); }

const History& Session::history() const { return d->history; }

std::optional<Session::ReturnedPage> Session::back(const BeforeRead& beforeRead) {
    return stepThroughHistory(-1, beforeRead);
}

std::optional<Session::ReturnedPage> Session::forward(const BeforeRead& beforeRead) {
    return stepThroughHistory(1, beforeRead);
}

std::optional<Session::ReturnedPage> Session::stepThroughHistory(int step, const BeforeRead& beforeRead) {
    // This is a copy taken before the history changes, so the view returned below is the one saved
    // for the destination.
    const std::optional<HistoryPlace> place = d->history.peek(step);
    if (!place)
        return std::nullopt;
    // Must precede step: keep writes to the current place, which after the step is the
    // destination.
    d->keepView();
    // A page that fails to read is still where the step went, as currentPage says.
    d->history.step(step);
    d->volume = place->volume < d->library.size() ? place->volume : 0;
    d->returning = true;
    // Clears the flag on every way out, also when openPage throws. Left set, it would stop later
    // pages from being recorded in the history.
    struct Returned {
        bool& returning;
        ~Returned() { returning = false; }
    } returned{d->returning};
    return ReturnedPage{openPage(place->page, beforeRead), place->view};
}

const std::string& Session::currentPage() const { return d->currentPage; }
std::size_t Session::currentVolume() const { return d->volume; }
const std::string& Session::heldWord() const { return d->heldWord; }

// --- Find in the page shown ---

std::optional<TextSelection> Session::findNext(std::u16string_view text, std::u16string_view what, int start,
                                               bool wholeWord, bool matchCase) {
    const int p = findText(text, what, start, static_cast<int>(text.size()), wholeWord, matchCase);
    if (p < 0)
        return std::nullopt;
    return TextSelection{p, static_cast<int>(what.size())};
}

std::u16string Session::notFoundMessage(std::u16string_view what) {
    return u"Слово \"" + std::u16string(what) + u"\"не найдено\r";
}

}  // namespace slovar
