// Loading and searching a word index of 50,000 generated Russian words.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/common/randomwords.h"
#include "index/loadwordindex.h"
#include "index/searches.h"

using namespace slovar;

namespace {

constexpr int kEntries = 50000;

using bench::randomWord;

// A dictionary in a temporary folder together with its loaded index. The folder lives as long as
// the object, because the loading benchmarks read its files again, and the destructor deletes it.
class Dictionary {
public:
    Dictionary() {
        std::string pattern = (std::filesystem::temp_directory_path() / "slovar-bench-XXXXXX").string();
        dir_ = std::string(::mkdtemp(pattern.data())) + "/";
        std::filesystem::create_directories(dir_ + "text");
        std::mt19937 rng(1251);
        std::vector<std::string> words(kEntries);
        for (auto& w : words)
            w = randomWord(rng);
        // Sorted by byte value, with any repeated words kept. Line k of each of the three files
        // then belongs to the same entry.
        std::sort(words.begin(), words.end());
        std::string text, cross, page;
        for (int k = 0; k < kEntries; ++k) {
            text += words[k] + "\r\n";
            cross += words[k] + "\r\n";
            // Whole-number division puts 50 entries on a page and numbers the pages in tens:
            // entries 0 to 49 get 10, entries 50 to 99 get 20, and the last one, 49,999, gets
            // 10000.
            page += std::to_string(10 + k / 50 * 10) + "\r\n";
        }
        write("text/text.cd", text);
        write("text/cross.cd", cross);
        write("text/page.cd", page);
        // Comes last, since it reads the files just written; write() has closed each of them by
        // the time it returns.
        LoadWordIndex(dir_, index_);
    }
    ~Dictionary() { std::filesystem::remove_all(dir_); }

    const std::string& dir() const { return dir_; }
    const WordIndex& index() const { return index_; }

private:
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ + name, std::ios::binary) << bytes;
    }
    std::string dir_;
    WordIndex index_;
};

const Dictionary& dictionary() {
    // Made on the first call and shared by all the benchmarks, which call this before their loops
    // so that the set-up is not timed.
    static const Dictionary d;
    return d;
}

// The floor for loading: each file's bytes read, to the end of file, into
// freshly allocated memory that is not cleared first, all three files held at
// once as the index holds them.
void BM_ReadRawBytes(benchmark::State& state) {
    const std::string& dir = dictionary().dir();
    const char* const names[] = {"text/text.cd", "text/cross.cd", "text/page.cd"};
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Declared inside the loop, so all three buffers are held together and freed at the end of
        // each iteration; the next one allocates afresh.
        std::unique_ptr<char[]> contents[std::size(names)];
        for (std::size_t i = 0; i < std::size(names); ++i) {
            const int fd = ::open((dir + names[i]).c_str(), O_RDONLY | O_CLOEXEC);
            struct stat st {};
            ::fstat(fd, &st);
            const auto size = static_cast<std::size_t>(st.st_size);
            // A plain new char[] leaves the memory as it is, whereas make_unique would clear it
            // and add that to the floor. The extra byte leaves room to ask for more than the file
            // holds: for 1000 bytes, the first read asks for 1001 and gets 1000, the second asks
            // for 1 and gets 0, which is the end of file.
            contents[i].reset(new char[size + 1]);
            std::size_t got = 0;
            for (ssize_t n; (n = ::read(fd, contents[i].get() + got, size + 1 - got)) > 0;)
                got += static_cast<std::size_t>(n);
            ::close(fd);
            // Added up over all iterations, so the total below is not multiplied by their number.
            bytes += got;
            benchmark::DoNotOptimize(contents[i].get());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_ReadRawBytes)->Unit(benchmark::kMillisecond);

void BM_LoadWordIndex(benchmark::State& state) {
    const std::string& dir = dictionary().dir();
    for (auto _ : state) {
        // A new index each time, so every load starts empty; freeing the index is part of the time
        // measured.
        WordIndex index;
        LoadWordIndex(dir, index);
        benchmark::DoNotOptimize(index.entryCount());
    }
}
BENCHMARK(BM_LoadWordIndex)->Unit(benchmark::kMillisecond);

void BM_HeadwordSearchOneLetter(benchmark::State& state) {
    const WordIndex& index = dictionary().index();
    // Kept outside the loop so that the last count can be shown as a counter; it is the same in
    // every iteration.
    std::size_t hits = 0;
    for (auto _ : state) {
        hits = findHeadwords(index, "\xEA").size();  // "к", upper-cased to "К"
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_HeadwordSearchOneLetter)->Unit(benchmark::kMicrosecond);

void BM_CrosswordSearch(benchmark::State& state) {
    const WordIndex& index = dictionary().index();
    std::size_t hits = 0;
    for (auto _ : state) {
        // Each "+" stands for one letter, so this finds five-letter words with О in second and
        // fourth place.
        hits = findCrosswordWords(index, "+\xCE+\xCE+").size();  // "+О+О+"
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_CrosswordSearch)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
