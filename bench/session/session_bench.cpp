// A volume set of three 50,000-entry volumes against one volume: loading,
// a headword keystroke's search and a crossword search, all over the session
// as the viewer asks it.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/common/randomwords.h"
#include "session/session.h"

using namespace slovar;

namespace {

constexpr int kEntries = 50000;

using bench::randomWord;

void writeFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

void writeVolume(const std::string& folder, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<std::string> words(kEntries);
    for (auto& w : words)
        w = randomWord(rng);
    std::sort(words.begin(), words.end());
    std::string text, cross, page;
    for (int k = 0; k < kEntries; ++k) {
        text += words[k] + "\r\n";
        cross += words[k] + "\r\n";
        page += std::to_string(1000 + k / 400) + "\r\n";
    }
    writeFile(folder + "text/text.cd", text);
    writeFile(folder + "text/cross.cd", cross);
    writeFile(folder + "text/page.cd", page);
    for (int p = 0; p < kEntries / 400; ++p)
        writeFile(folder + "data/" + std::to_string(1000 + p) + ".rtf", "{\\rtf1 x}");
}

// One volume in one/, a set of three in set/1, set/2, set/3.
struct Folders {
    std::string root;
    Folders() {
        std::string pattern = (std::filesystem::temp_directory_path() / "slovar-bench-XXXXXX").string();
        root = std::string(::mkdtemp(pattern.data())) + "/";
        writeVolume(root + "one/", 1);
        for (unsigned v = 1; v <= 3; ++v)
            writeVolume(root + "set/" + std::to_string(v) + "/", v);
    }
    ~Folders() { std::filesystem::remove_all(root); }
};

const Folders& folders() {
    static Folders made;
    return made;
}

std::vector<std::string> listByName(const std::string& dataDir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

int byName(const std::string& a, const std::string& b) { return a.compare(b); }

std::string folderOf(const benchmark::State& state) { return folders().root + (state.range(0) == 1 ? "one/" : "set/"); }

void Load(benchmark::State& state) {
    const std::string folder = folderOf(state);
    for (auto _ : state) {
        Session session(listByName, byName);
        session.load(folder);
        benchmark::DoNotOptimize(session.library().size());
    }
}
// The volumes of a set load in threads of their own: the CPU time counted is
// the whole process's.
BENCHMARK(Load)->Arg(1)->Arg(3)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// One keystroke of the headword search: two letters typed, the hits listed.
void HeadwordKeystroke(benchmark::State& state) {
    Session session(listByName, byName);
    session.load(folderOf(state));
    const std::string typed = "\xEA\xee";  // "ко"
    for (auto _ : state)
        benchmark::DoNotOptimize(session.findHeadwords(typed).hits.size());
}
BENCHMARK(HeadwordKeystroke)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

void Crossword(benchmark::State& state) {
    Session session(listByName, byName);
    session.load(folderOf(state));
    const std::string pattern = "\xEA+\xF0+\xE0";  // "к+р+а"
    for (auto _ : state)
        benchmark::DoNotOptimize(session.findCrosswordWords(pattern).hits.size());
}
BENCHMARK(Crossword)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
