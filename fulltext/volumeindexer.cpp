#include "fulltext/volumeindexer.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <unordered_set>

#include "fulltext/articlesplitter.h"
#include "base/cp1251.h"
#include "index/layout/dictionarylayout.h"
#include "base/errors.h"
#include "fulltext/fulltexterror.h"
#include "fulltext/fulltextindexwriter.h"
#include "fulltext/indexlocation.h"
#include "pages/pageload.h"

namespace fs = std::filesystem;

namespace slovar::fulltext {
namespace {

// How often, in articles, a page's indexing looks at the cancel flag.
constexpr std::size_t kArticlesBetweenCancelChecks = 256;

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

}  // namespace

BuildReport buildIndexForVolume(const std::string& volumeFolder, const WordIndex& wordIndex,
                                const std::vector<std::string>& pageListing, const std::string& destination,
                                const BuildProgress& progress, const std::atomic<bool>& cancel, LemmaTerms* lemmas) {
    BuildReport report;
    std::string volume = volumeFolder;
    if (volume.empty() || volume.back() != '/')
        volume.push_back('/');
    const std::string dataDir = layout::pageFolder(volume);

    std::uint32_t withoutPage = 0;
    const std::vector<PageWork> pages = pagesOf(wordIndex, pageListing, withoutPage);
    std::uint32_t headings = withoutPage;
    for (const PageWork& page : pages)
        headings += static_cast<std::uint32_t>(page.headings.size());

    std::string target = destination;
    while (target.size() > 1 && target.back() == '/')
        target.pop_back();
    std::error_code error;
    fs::create_directories(fs::path(target).parent_path(), error);
    std::string partial = target + ".partial-XXXXXX";
    if (::mkdtemp(partial.data()) == nullptr)
        throw FullTextError("Cannot create the full-text index " + destination);
    struct RemovePartial {
        const std::string& path;
        ~RemovePartial() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } removePartial{partial};

    FullTextIndexWriter writer(partial);
    writer.setSourceKey(volumeSourceKey(volume));
    writer.setLemmaTerms(lemmas);
    std::size_t sinceCheck = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (cancel.load(std::memory_order_relaxed))
            return report;
        const PageWork& page = pages[p];
        std::u16string text;
        try {
            text = loadPagePlainText(dataDir, page.file);
        } catch (const Error&) {
            report.unreadablePages.push_back(page.file);
        }
        std::size_t heading = 0;  // spans come in the headings' order
        for (const ArticleSpan& span : splitArticles(text, page.headings)) {
            if (++sinceCheck == kArticlesBetweenCancelChecks) {
                sinceCheck = 0;
                if (cancel.load(std::memory_order_relaxed))
                    return report;
            }
            const std::u16string_view article = std::u16string_view(text).substr(span.start, span.end - span.start);
            while (page.headings[heading].entry != span.entry)
                ++heading;
            writer.addArticle(span.entry, page.headings[heading].heading, article);
        }
        if (progress)
            progress(p + 1, pages.size());
    }
    if (cancel.load(std::memory_order_relaxed))
        return report;
    writer.commit();

    report.completed = true;
    report.articles = writer.articleCount();
    report.entriesWithoutArticle = headings - report.articles;
    if (::rename(partial.c_str(), target.c_str()) != 0) {
        // Another build of the same key got there first: its index serves.
        if (!fs::is_directory(target, error))
            throw FullTextError("Cannot create the full-text index " + destination);
    }
    return report;
}

}  // namespace slovar::fulltext
