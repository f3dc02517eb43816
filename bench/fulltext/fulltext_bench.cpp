// The full-text index under Google Benchmark: indexing a volume, and
// queries over two made-up volumes of 46,500 short articles each (93,000
// articles, about 45 MB of pages), plain and with a clue filter.

#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/fulltext/corpus.h"
#include "fulltext/fulltextsearcher.h"
#include "index/loadwordindex.h"
#include "fulltext/volumeindexer.h"

namespace fs = std::filesystem;
using namespace slovar;

namespace {

// Measures index building on the first of two generated volumes, then plain and filtered queries
// over both. The volumes are a shared corpus that the first call to get() writes to a scratch
// folder, loads, indexes and opens for searching. Each benchmark calls get() ahead of its timed
// loop, so that setup stays out of the figures. The rebuild benchmark writes to folders of its own
// and leaves the shared indexes as they were.
constexpr std::uint32_t kArticlesPerVolume = 46500;

struct Volume {
    std::string folder;
    WordIndex index;
    std::vector<std::string> pages;
    std::uint64_t pageBytes = 0;
    std::unique_ptr<fulltext::FullTextSearcher> searcher;
    // Indexed by entry number, one flag for each entry of the index.
    std::vector<bool> threeLetters;  // the clue filter of the pattern "+++"
};

// Two volumes, made and indexed once for every benchmark.
class Corpus {
public:
    static Corpus& get() {
        static Corpus corpus;
        return corpus;
    }
    ~Corpus() { fs::remove_all(scratch_); }

    std::vector<Volume> volumes;

private:
    Corpus() {
        // mkdtemp overwrites the six X in place, so it needs a writable string; the slash added
        // after it lets later paths be plain concatenations.
        std::string pattern = (fs::temp_directory_path() / "slovar-fulltext-bench-XXXXXX").string();
        scratch_ = std::string(::mkdtemp(pattern.data())) + "/";
        const std::vector<std::string> lemmas = bench::russianLemmas();
        volumes.resize(2);
        for (std::size_t k = 0; k < volumes.size(); ++k) {
            Volume& v = volumes[k];
            v.folder = scratch_ + "volume" + std::to_string(k + 1) + "/";
            // Volume 0 takes lemmas 0 to 46,499 and volume 1 takes 46,500 to 92,999, so the word
            // list must yield at least 93,000; makeVolume does not check the range.
            v.pageBytes = bench::makeVolume(v.folder, lemmas, k * kArticlesPerVolume, kArticlesPerVolume,
                                            1251 + static_cast<unsigned>(k))
                              .pageBytes;
            LoadWordIndex(v.folder, v.index);
            for (const auto& page : fs::directory_iterator(v.folder + "data"))
                v.pages.push_back(page.path().filename().string());
            const std::atomic<bool> cancel{false};
            fulltext::buildIndexForVolume(v.folder, v.index, v.pages, v.folder + "index/", {}, cancel);
            v.searcher =
                std::make_unique<fulltext::FullTextSearcher>(fulltext::FullTextSearcher::open(v.folder + "index/"));
            v.threeLetters.resize(v.index.entryCount());
            // The cross forms are Windows-1251, one byte a letter, so a size of 3 means three
            // letters.
            for (std::uint32_t e = 0; e < v.index.entryCount(); ++e)
                v.threeLetters[e] = v.index.text(e, Column::CrossForm).size() == 3;
        }
    }
    std::string scratch_;
};

void BM_IndexVolume(benchmark::State& state) {
    Volume& v = Corpus::get().volumes.front();
    int run = 0;
    for (auto _ : state) {
        // A new folder for each run, so that every iteration builds from nothing.
        const std::string destination = v.folder + "rebuilt" + std::to_string(run++) + "/";
        const std::atomic<bool> cancel{false};
        benchmark::DoNotOptimize(fulltext::buildIndexForVolume(v.folder, v.index, v.pages, destination, {}, cancel));
        state.PauseTiming();
        fs::remove_all(destination);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * v.pageBytes));
}
// Process CPU time also counts the work of any threads besides the one running the loop.
BENCHMARK(BM_IndexVolume)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

// The DenseRange(0, 4) of both query benchmarks must match these five entries. The last is a
// little word that makes up about 1 in 56 of the drawn definition words (1/4 times 1/14).
const char* const kQueries[] = {"река", "маленький дом", "вода -река", "\"в лесу\"", "и"};

// A query over both volumes, at most 100 hits each, with their snippets.
void BM_Query(benchmark::State& state) {
    const char* query = kQueries[state.range(0)];
    std::vector<Volume>& volumes = Corpus::get().volumes;  // made before the timing
    std::size_t hits = 0;
    for (auto _ : state) {
        // Reset on each pass, so the label shows the hits of one pass, at most 200, and not a
        // running sum.
        hits = 0;
        for (Volume& v : volumes)
            hits += v.searcher->search(query, 100).size();
    }
    state.SetLabel(std::string(query) + ": " + std::to_string(hits) + " hits");
}
BENCHMARK(BM_Query)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The clue search: the hits among the entries of three letters.
void BM_ClueQuery(benchmark::State& state) {
    const char* query = kQueries[state.range(0)];
    std::vector<Volume>& volumes = Corpus::get().volumes;  // made before the timing
    std::size_t hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (Volume& v : volumes) {
            const auto& accept = v.threeLetters;
            // The bound check rejects an entry number beyond the filter before the vector is read.
            hits +=
                v.searcher->search(query, 100, [&](std::uint32_t e) { return e < accept.size() && accept[e]; }).size();
        }
    }
    state.SetLabel(std::string(query) + ": " + std::to_string(hits) + " hits");
}
BENCHMARK(BM_ClueQuery)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
