#include "fulltext/volumeindexer.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <thread>
#include <unordered_set>

#include "fulltext/articlesplitter.h"
#include "base/cp1251.h"
#include "index/layout/dictionarylayout.h"
#include "base/errors.h"
#include "fulltext/folderpath.h"
#include "fulltext/fulltexterror.h"
#include "fulltext/fulltextindexwriter.h"
#include "fulltext/indexcache.h"
#include "fulltext/indexlocation.h"
#include "fulltext/keylock.h"
#include "pages/pageload.h"

namespace fs = std::filesystem;

namespace slovar::fulltext {
namespace {

// How often a build waiting for another build of its key looks again.
constexpr auto kLockPoll = std::chrono::milliseconds(50);

struct PageWork {
    std::string file;
    std::vector<ArticleHeading> headings;  // in entry order
};

// The pages that hold articles, each with its entries' headings, in the
// order of their first entries, so documents are added in entry order.
std::vector<PageWork> pagesOf(const WordIndex& wordIndex, const std::vector<std::string>& pageListing,
                              std::uint32_t& withoutPage) {
    const std::unordered_set<std::string> listed(pageListing.begin(), pageListing.end());
    std::map<std::string, std::size_t> slot;
    std::vector<PageWork> pages;
    withoutPage = 0;
    const std::uint32_t count = wordIndex.entryCount();
    for (std::uint32_t entry = 0; entry < count; ++entry) {
        const std::string_view display = wordIndex.text(entry, Column::DisplayText);
        if (display.empty())
            continue;
        const std::string file = layout::pageFileName(cp1251::toUtf8(wordIndex.text(entry, Column::PageNumber)));
        if (!listed.count(file)) {
            ++withoutPage;
            continue;
        }
        auto [it, added] = slot.try_emplace(file, pages.size());
        if (added)
            pages.push_back({file, {}});
        pages[it->second].headings.push_back({entry, cp1251::toUtf16(display)});
    }
    return pages;
}

// The mark kept with each batch of a build: the pages done, and the names
// of those that could not be read, a line each.
std::string markOf(std::size_t pagesDone, const std::vector<std::string>& unreadable) {
    std::string mark = std::to_string(pagesDone);
    for (const std::string& page : unreadable)
        mark.append(1, '\n').append(page);
    return mark;
}

// The pages a resumed build has done (0 for a fresh one), and those of
// them that could not be read.
std::size_t pagesDoneBy(const std::string& mark, std::size_t pages, std::vector<std::string>& unreadable) {
    char* end = nullptr;
    const unsigned long done = std::strtoul(mark.c_str(), &end, 10);
    if (mark.empty() || (*end != '\0' && *end != '\n') || done > pages)
        return 0;
    for (std::size_t at = mark.find('\n'); at != std::string::npos;) {
        const std::size_t next = mark.find('\n', at + 1);
        unreadable.push_back(mark.substr(at + 1, next == std::string::npos ? next : next - at - 1));
        at = next;
    }
    return done;
}

// The key's lock, once no other build holds it; nullopt when cancelled
// meanwhile.
std::optional<KeyLock> holdKey(const std::string& keyPath, const std::atomic<bool>& cancel) {
    while (!cancel.load(std::memory_order_relaxed)) {
        if (std::optional<KeyLock> lock = KeyLock::tryTake(keyPath))
            return lock;
        std::this_thread::sleep_for(kLockPoll);
    }
    return std::nullopt;
}

// Indexes page's articles; false when cancelled meanwhile.
bool indexPage(FullTextIndexWriter& writer, const std::string& dataDir, const PageWork& page, BuildReport& report,
               const std::atomic<bool>& cancel) {
    std::u16string text;
    try {
        text = loadPagePlainText(dataDir, page.file);
    } catch (const Error&) {
        report.unreadablePages.push_back(page.file);
    }
    std::size_t heading = 0;  // spans come in the headings' order
    for (const ArticleSpan& span : splitArticles(text, page.headings, &cancel)) {
        // Looked at before each article: one of a large vocabulary can take
        // milliseconds, and a few hundred of them kept closing waiting.
        if (cancel.load(std::memory_order_relaxed))
            return false;
        const std::u16string_view article = std::u16string_view(text).substr(span.start, span.end - span.start);
        while (page.headings[heading].entry != span.entry)
            ++heading;
        writer.addArticle(span.entry, page.headings[heading].heading, article);
    }
    return !cancel.load(std::memory_order_relaxed);
}

// Moves the whole index from partial to keyPath; another build's index
// already there serves as well.
void moveIntoPlace(const std::string& partial, const std::string& keyPath) {
    if (::rename(partial.c_str(), keyPath.c_str()) != 0) {
        const int cause = errno;
        removeAsItIs(partial);
        if (!isOwnFolder(keyPath))
            throw cannotWrite(fs::path(keyPath).parent_path().string(), std::strerror(cause));
    }
}

}  // namespace

BuildReport buildIndexForVolume(const std::string& volumeFolder, const WordIndex& wordIndex,
                                const std::vector<std::string>& pageListing, const std::string& destination,
                                const BuildProgress& progress, const std::atomic<bool>& cancel,
                                const WriterLimits& limits) {
    BuildReport report;
    const std::string volume = withSlash(volumeFolder);
    const std::string dataDir = layout::pageFolder(volume);
    std::uint32_t withoutPage = 0;
    const std::vector<PageWork> pages = pagesOf(wordIndex, pageListing, withoutPage);

    const std::string keyPath = withoutSlash(destination);
    const std::string cache = fs::path(keyPath).parent_path().string();
    std::error_code error;
    if (fs::create_directories(cache, error); error)
        throw cannotWrite(cache, error.message());
    std::optional<KeyLock> lock = holdKey(keyPath, cancel);
    if (!lock)
        return report;
    if (isOwnFolder(keyPath)) {  // another build made it meanwhile
        report.completed = true;
        return report;
    }
    clearDeadBuilds(keyPath);
    FullTextIndexWriter writer(keyPath + kPartialSuffix, keyPath + kWorkSuffix, limits);
    writer.setSourceKey(volumeSourceKey(volume));
    std::size_t p = pagesDoneBy(writer.resumedMark(), pages.size(), report.unreadablePages);
    if (p > 0 && progress)
        progress(p, pages.size());
    while (p < pages.size()) {
        if (!indexPage(writer, dataDir, pages[p], report, cancel))
            return report;
        writer.setMark(markOf(++p, report.unreadablePages));
        if (progress)
            progress(p, pages.size());
    }
    if (cancel.load(std::memory_order_relaxed))
        return report;
    try {
        writer.commit();
    } catch (const FullTextError&) {
        removeAsItIs(keyPath + kPartialSuffix);
        throw;
    }
    moveIntoPlace(keyPath + kPartialSuffix, keyPath);

    report.completed = true;
    report.articles = writer.articleCount();
    std::uint32_t headings = withoutPage;
    for (const PageWork& page : pages)
        headings += static_cast<std::uint32_t>(page.headings.size());
    report.entriesWithoutArticle = headings - report.articles;
    return report;
}

}  // namespace slovar::fulltext
