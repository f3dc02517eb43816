// The full-text index's figures: indexing speed, the index's size beside
// its pages, and query times, plain and with a clue filter.
//
//   fulltext_report                 the demo dictionary of this build, then
//                                   made-up volumes of 93,000 articles
//   fulltext_report VOLUME...       those volume folders, searched together
//   fulltext_report --dsl VOLUME OUT  the volume's articles as a DSL source
//                                   (UTF-16), for indexing in another program
//
// Not a test: run by hand on an idle machine. Times are wall-clock, one core.

#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "fulltext/articlesplitter.h"
#include "bench/fulltext/corpus.h"
#include "fulltext/fulltextsearcher.h"
#include "index/loadwordindex.h"
#include "pages/pageload.h"
#include "base/utf.h"
#include "fulltext/volumeindexer.h"

namespace fs = std::filesystem;
using namespace slovar;
using Clock = std::chrono::steady_clock;

namespace {

// steady_clock is never set back or forward, so an interval stays right even if the system time
// changes during a run.
double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The process's processor time: on a machine that others share, the wall
// clock counts their work too.
double processorSeconds() {
    // This clock adds up the time of all the process's threads since it started, so a single
    // reading means little: callers subtract two of them.
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Sums the sizes of the regular files at every depth below the folder. A folder that cannot be
// opened gives 0, because the error code ends the loop instead of an exception.
std::uint64_t folderBytes(const std::string& folder) {
    std::uint64_t bytes = 0;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file())
            bytes += it->file_size();
    return bytes;
}

// One volume and what is gathered about it on the way: the caller sets folder, prepare() fills the
// index, the page list and pageBytes, and build() sets indexPath and the searcher. The searcher is
// optional because it can be opened only once the full-text index has been written. The folder
// must end in a slash, since names such as "data/" are appended to it directly.
struct Volume {
    std::string folder;
    WordIndex index;
    std::vector<std::string> pages;
    std::uint64_t pageBytes = 0;
    std::string indexPath;
    std::optional<fulltext::FullTextSearcher> searcher;
};

// Has to run before build(), which reads the page list, the page bytes and the word index filled
// in here.
void prepare(Volume& v) {
    LoadWordIndex(v.folder, v.index, {}, IndexStorage::Map);
    for (const auto& page : fs::directory_iterator(v.folder + "data")) {
        v.pages.push_back(page.path().filename().string());
        v.pageBytes += page.file_size();
    }
    // A directory is listed in no particular order; sorting gives the indexer the same sequence of
    // pages in every run.
    std::sort(v.pages.begin(), v.pages.end());
}

// Builds and reports one volume's index.
void build(Volume& v, const std::string& scratch) {
    // The page reader alone, for the share of the time it takes.
    auto start = Clock::now();
    // The pages are turned into UTF-8 just to count their bytes, and that conversion is part of
    // the reading time. The sum is also the base for the plain-text speed and the size ratio
    // below. Reading everything once beforehand also leaves the pages in the system's file cache,
    // as far as they fit, so the builds depend less on the disk.
    std::uint64_t textBytes = 0;
    for (const std::string& page : v.pages)
        textBytes += utf::toUtf8(loadPagePlainText(v.folder + "data/", page)).size();
    const double readSeconds = secondsSince(start);

    // The best of three builds: on a shared machine the others' work slows
    // even the processor time of this one down.
    constexpr int kBuilds = 3;
    // The hash turns a whole path, slashes included, into a single folder name, so that several
    // volumes can keep their indexes side by side in one scratch folder.
    v.indexPath = scratch + std::to_string(std::hash<std::string>{}(v.folder)) + "/";
    fulltext::BuildReport report;
    // Both start far above any real build time, so the first build replaces them. The two minima
    // are taken separately and may come from different builds.
    double seconds = 1e9, wallSeconds = 1e9;
    for (int build = 0; build < kBuilds; ++build) {
        // Each build starts from an empty place, so none can profit from its predecessor's files.
        // The last one's index stays on disk, to be measured and searched below.
        fs::remove_all(v.indexPath);
        // Nothing sets this flag, so no build is cancelled from here.
        const std::atomic<bool> cancel{false};
        start = Clock::now();
        const double processorStart = processorSeconds();
        report = fulltext::buildIndexForVolume(v.folder, v.index, v.pages, v.indexPath, {}, cancel);
        seconds = std::min(seconds, processorSeconds() - processorStart);
        wallSeconds = std::min(wallSeconds, secondsSince(start));
    }
    const std::uint64_t indexBytes = folderBytes(v.indexPath);
    // Decimal megabytes, unlike the 1 << 20 of the import benchmarks.
    const double mb = 1e6;
    std::printf("%s\n", v.folder.c_str());
    std::printf("  %u entries, %u articles indexed, %zu pages: %.1f MB of RTF, %.1f MB of plain text (UTF-8)\n",
                v.index.entryCount(), report.articles, v.pages.size(), v.pageBytes / mb, textBytes / mb);
    // Both speeds divide by processor time, not by the clock: 30 MB of pages in 2 s of processor
    // time count as 15 MB/s even if 3 s went by. The reading time is on the clock, so it compares
    // with the figure in brackets.
    std::printf(
        "  indexing, best of %d: %.2f s of processor time (%.2f s on the clock) = %.1f MB/s of RTF pages, "
        "%.1f MB/s of plain text; reading the pages alone: %.2f s on the clock\n",
        kBuilds, seconds, wallSeconds, v.pageBytes / mb / seconds, textBytes / mb / seconds, readSeconds);
    std::printf("  index: %.1f MB = %.2f x the pages, %.2f x their plain text\n", indexBytes / mb,
                double(indexBytes) / v.pageBytes, double(indexBytes) / textBytes);
    // Opened only after the last build, because each round of the loop above deletes the index
    // folder. timeQuery() uses the searcher without checking that it is there.
    v.searcher.emplace(fulltext::FullTextSearcher::open(v.indexPath));
}

// Median and worst of repeated runs of a query over every volume together.
void timeQuery(std::vector<Volume>& volumes, const std::string& query, bool clue) {
    // An odd number of runs has a true middle: after sorting, times[25 / 2] is times[12], with
    // twelve runs on either side.
    constexpr int kRuns = 25;
    // The limit goes to each volume's search separately, so the hits added up over two volumes can
    // reach 200.
    constexpr std::size_t kLimit = 100;
    // The clue filter: entries whose crossword form has three letters, as
    // for the pattern "+++".
    std::vector<std::vector<bool>> accepted;
    std::size_t acceptedCount = 0;
    for (Volume& v : volumes) {
        // One flag per entry number, worked out before any timing starts. During a search the
        // filter then costs a lookup, not a read of the crossword form. The forms have one byte to
        // a letter, so a size of 3 means three letters.
        std::vector<bool> accept(v.index.entryCount());
        for (std::uint32_t e = 0; e < accept.size(); ++e)
            accept[e] = v.index.text(e, Column::CrossForm).size() == 3;
        acceptedCount += std::count(accept.begin(), accept.end(), true);
        accepted.push_back(std::move(accept));
    }
    std::vector<double> times;
    std::size_t hits = 0;
    std::string first;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = Clock::now();
        // Reset for every run, so the figure printed is the count of one run and not the sum of
        // 25.
        hits = 0;
        for (std::size_t i = 0; i < volumes.size(); ++i) {
            // Stays an empty function for a plain query, which is how the search is told that
            // there is no filter.
            fulltext::FullTextSearcher::Accept accept;
            // The flags are captured by reference, without copying a vector for every search;
            // accepted outlives the call. The size check turns away an entry number beyond the
            // word index before it is used as a subscript.
            if (clue)
                accept = [&a = accepted[i]](std::uint32_t e) { return e < a.size() && a[e]; };
            const auto found = volumes[i].searcher->search(query, kLimit, accept);
            hits += found.size();
            // The sample comes from the first volume alone: if that one finds nothing, the line
            // ends without a snippet even when another volume has hits.
            if (run == 0 && i == 0 && !found.empty())
                first = fulltext::markedText(found.front().snippet);
            if (run == 0 && i == 0 && first.size() > 120) {
                // Cut at a character's start, not inside one.
                std::size_t cut = 120;
                // first[cut] is the first byte to be dropped. If a two-byte Cyrillic letter fills
                // bytes 119 and 120, byte 120 is a continuation byte, so cut moves back to 119 and
                // the letter is dropped whole.
                while (cut > 0 && utf::isContinuationByte(static_cast<unsigned char>(first[cut])))
                    --cut;
                first = first.substr(0, cut) + "…";
            }
        }
        // One time covers the query in all volumes, searched one after another, in milliseconds.
        times.push_back(secondsSince(start) * 1000);
    }
    std::sort(times.begin(), times.end());
    std::printf("  %-28s %s%3zu hits  median %6.2f ms  worst %6.2f ms   %s\n", ("\"" + query + "\"").c_str(),
                clue ? "(clue filter of " : "", hits, times[times.size() / 2], times.back(), first.c_str());
    if (clue)
        std::printf("      (the filter takes %zu entries)\n", acceptedCount);
}

// Every volume is prepared and built before the first query, since each query goes through all the
// searchers.
void report(std::vector<Volume>& volumes, const std::string& scratch) {
    std::uint64_t articles = 0;
    for (Volume& v : volumes) {
        prepare(v);
        build(v, scratch);
        articles += v.searcher->articleCount();
    }
    std::printf("queries over %zu volume(s), %llu articles, at most 100 hits each:\n", volumes.size(),
                static_cast<unsigned long long>(articles));
    // From rare to everywhere: "и" and "в" stand in nearly every made-up article.
    for (const char* query : {"река", "реки", "маленькая река", "дом", "дерево", "\"в лесу\"", "вода -река", "ёж",
                              "существительное", "и", "в и на", "большой красный дом"})
        timeQuery(volumes, query, false);
    for (const char* query : {"дерево", "и", "существительное"})
        timeQuery(volumes, query, true);
}

// Writes a volume's articles, cut from its pages as the indexer cuts
// them, as a DSL dictionary: heading, then the article's lines indented.
void exportDsl(const std::string& folder, const std::string& out) {
    WordIndex index;
    LoadWordIndex(folder, index);
    // Keyed by page file name, so pages come out in text order: "100.rtf" before "20.rtf". Entries
    // are visited by rising number, so the headings of one page keep that order.
    std::map<std::string, std::vector<fulltext::ArticleHeading>> pages;
    for (std::uint32_t e = 0; e < index.entryCount(); ++e) {
        const std::string page(index.text(e, Column::PageNumber));
        pages[page + ".rtf"].push_back({e, utf::toUtf16(cp1251::toUtf8(index.text(e, Column::DisplayText)))});
    }
    // The byte order mark has to be the very first character: it tells the reading program that
    // this is UTF-16 and which byte comes first.
    std::u16string dsl =
        u"\uFEFF#NAME \"Slovar\"\r\n#INDEX_LANGUAGE \"Russian\"\r\n#CONTENTS_LANGUAGE \"Russian\"\r\n\r\n";
    std::size_t articles = 0;
    for (const auto& [page, headings] : pages) {
        const std::u16string text = loadPagePlainText(folder + "data/", page);
        // h moves forward through the page's headings and never back. That relies on the spans
        // coming in the order of the headings, each with an entry from that list; headings without
        // a span are passed over.
        std::size_t h = 0;
        for (const fulltext::ArticleSpan& span : fulltext::splitArticles(text, headings)) {
            while (headings[h].entry != span.entry)
                ++h;
            dsl += headings[h].heading + u"\r\n";
            std::u16string line;
            // Writes the collected line with the tab that marks it as article text, since a DSL
            // line starting at the margin is a heading. Empty lines are left out.
            auto endLine = [&] {
                if (!line.empty())
                    dsl += u"\t" + line + u"\r\n";
                line.clear();
            };
            for (char16_t c : std::u16string_view(text).substr(span.start, span.end - span.start)) {
                // Dropping the carriage return lets "\r\n" and a bare "\n" both end a line exactly
                // once.
                if (c == u'\r')
                    continue;
                if (c == u'\n') {
                    endLine();
                    continue;
                }
                // These characters have a meaning in DSL, so a backslash goes before each one:
                // "[1]" in the article becomes "\[1\]".
                if (std::u16string_view(u"[]{}\\~#@<>").find(c) != std::u16string_view::npos)
                    line += u'\\';
                line += c;
            }
            // The article's last line may have no line feed after it and would otherwise be lost.
            endLine();
            dsl += u"\r\n";
            ++articles;
        }
    }
    std::ofstream file(out, std::ios::binary);
    // The UTF-16 units go out as they lie in memory, two bytes each, in the machine's byte order;
    // the mark at the start is written the same way and so matches. Binary mode keeps the line
    // ends untouched.
    file.write(reinterpret_cast<const char*>(dsl.data()), static_cast<std::streamsize>(dsl.size() * 2));
    // The flush brings a write error to light here, while it can still be thrown; the destructor
    // would swallow it. A file that could not be opened fails this check too.
    if (!file.flush())
        throw std::runtime_error("cannot write " + out);
    std::printf("%zu articles written to %s\n", articles, out.c_str());
}

// A dictionary lying directly in the folder wins. Otherwise the volumes are the subfolders 1/, 2/
// and so on up to the first gap: with 1/ and 3/ present, only 1/ is taken. An empty result makes
// main() skip the demo part.
std::vector<std::string> demoVolumes() {
    const std::string bin = SLOVAR_BIN_FOLDER;
    if (fs::exists(bin + "text/text.cd"))
        return {bin};
    std::vector<std::string> found;
    for (int k = 1; fs::exists(bin + std::to_string(k) + "/text/text.cd"); ++k)
        found.push_back(bin + std::to_string(k) + "/");
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    // Not const, because mkdtemp() writes the folder's real name over the X's in this buffer.
    std::string scratchPattern = (fs::temp_directory_path() / "slovar-fulltext-report-XXXXXX").string();
    const std::string scratch = std::string(::mkdtemp(scratchPattern.data())) + "/";
    std::vector<std::string> given(argv + 1, argv + argc);
    try {
        if (given.size() == 3 && given[0] == "--dsl") {
            exportDsl(given[1].back() == '/' ? given[1] : given[1] + "/", given[2]);
        } else if (!given.empty()) {
            std::vector<Volume> volumes(given.size());
            for (std::size_t i = 0; i < given.size(); ++i)
                volumes[i].folder = given[i].back() == '/' ? given[i] : given[i] + "/";
            report(volumes, scratch);
        } else {
            const std::vector<std::string> demo = demoVolumes();
            if (demo.empty()) {
                std::printf("no demo dictionary in %s: skipped\n", SLOVAR_BIN_FOLDER);
            } else {
                std::printf("== the demo dictionary\n");
                std::vector<Volume> volumes(demo.size());
                for (std::size_t i = 0; i < demo.size(); ++i)
                    volumes[i].folder = demo[i];
                report(volumes, scratch);
            }
            std::printf("\n== made-up volumes: 2 x 46,500 short articles from the hunspell-ru word list\n");
            const std::vector<std::string> lemmas = bench::russianLemmas();
            std::vector<Volume> volumes(2);
            // Both volumes are made from the one list of lemmas, with 0 and 1251 passed for the
            // first, 46500 and 1252 for the second. They lie in the scratch folder, so they are
            // removed along with the indexes.
            for (int k = 0; k < 2; ++k) {
                volumes[k].folder = scratch + "volume" + std::to_string(k + 1) + "/";
                bench::makeVolume(volumes[k].folder, lemmas, k * 46500u, 46500, 1251 + k);
            }
            report(volumes, scratch);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fulltext_report: %s\n", e.what());
        // By now the volumes and their searchers are destroyed, here as on the normal way out, so
        // no index is open when its files are deleted.
        fs::remove_all(scratch);
        return 1;
    }
    fs::remove_all(scratch);
    return 0;
}
