// The word forms of every qualifying lemma of the Russian hunspell word list
// (hunspell-ru) in one forms file: lemma look-up, crossword over all forms,
// the cost of opening, the file's bytes per form, and the libhunspell
// look-up that serves a folder without a forms file.
//
// A qualifying lemma, as the demo dictionary chooses them: a word with affix
// flags, of small Cyrillic letters and inner hyphens, 2 to 20 letters, not
// beginning with Ъ, Ы or Ь, and no participle (a word of the adjective class
// A with a participle's ending: a dictionary gives those under their verb).
// Entries are the lemmas in the order of their crossword forms, the first
// 50,000 of them: as many as one volume's index holds.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/cp1251.h"
#include "forms/crosswordform.h"
#include "forms/formgenerator.h"
#include "forms/formsfile.h"
#include "forms/formswriter.h"
#include "forms/hunspelllemmas.h"

using namespace slovar;
using namespace slovar::forms;

namespace {

constexpr std::size_t kMinLetters = 2;
constexpr std::size_t kMaxLetters = 20;

bool isParticiple(std::string_view word, std::string_view flags) {
    static const std::string endings[] = {
        *cp1251::fromUtf8("ущий"), *cp1251::fromUtf8("ющий"), *cp1251::fromUtf8("ащий"), *cp1251::fromUtf8("ящий"),
        *cp1251::fromUtf8("вший"), *cp1251::fromUtf8("емый"), *cp1251::fromUtf8("омый")};
    static const std::string reflexive = *cp1251::fromUtf8("ся");
    if (flags.find('A') == std::string_view::npos)
        return false;
    if (word.ends_with(reflexive))
        word.remove_suffix(reflexive.size());
    return std::any_of(std::begin(endings), std::end(endings), [&](const std::string& e) { return word.ends_with(e); });
}

bool qualifies(std::string_view word, std::string_view flags) {
    if (isParticiple(word, flags))
        return false;
    if (flags.empty() || word.size() < kMinLetters || word.size() > kMaxLetters || word.front() == '-' ||
        word.back() == '-')
        return false;
    for (char c : word) {
        const auto byte = static_cast<unsigned char>(c);
        if (c != '-' && byte < 0xE0 && byte != 0xB8)  // а-я, ё
            return false;
    }
    const auto first = static_cast<unsigned char>(word.front());
    return first != 0xFA && first != 0xFB && first != 0xFC;  // ъ ы ь
}

// The forms file of the qualifying lemmas, written once for every benchmark.
class AllForms {
public:
    AllForms() {
        auto generator = FormGenerator::installed();
        if (!generator)
            return;
        std::vector<std::string> lemmas;
        generator->forEachLine([&](std::string_view word, std::string_view flags) {
            if (qualifies(word, flags))
                lemmas.push_back(crosswordForm(word));
        });
        std::sort(lemmas.begin(), lemmas.end());
        lemmas.erase(std::unique(lemmas.begin(), lemmas.end()), lemmas.end());
        // As many as one volume's index holds: the file is made for it.
        lemmas.resize(std::min<std::size_t>(lemmas.size(), WordIndex::kMaxEntries));
        FormsWriter writer;
        for (std::uint32_t entry = 0; entry < lemmas.size(); ++entry) {
            const auto forms = generator->formsOf(lemmas[entry]);
            writer.add(entry, forms);
            for (std::size_t k = 0; k < forms.size(); k += 7)
                sampleForms.push_back(forms[k]);
        }
        std::mt19937 random(1251);
        std::shuffle(sampleForms.begin(), sampleForms.end(), random);
        sampleForms.resize(std::min<std::size_t>(sampleForms.size(), 4096));

        std::string pattern = (std::filesystem::temp_directory_path() / "slovar-forms-bench-XXXXXX").string();
        folder = std::string(::mkdtemp(pattern.data())) + "/";
        path = folder + "forms.dat";
        lemmaCount = lemmas.size();
        for (const std::string& lemma : lemmas)
            index.append(Column::CrossForm, lemma);
        writer.write(path, format::IndexKey::of(index));
    }
    ~AllForms() {
        std::error_code ignored;
        if (!folder.empty())
            std::filesystem::remove_all(folder, ignored);
    }

    bool ready() const { return !path.empty(); }

    std::string folder;
    std::string path;
    std::size_t lemmaCount = 0;
    std::vector<std::string> sampleForms;  // crossword forms, shuffled
    WordIndex index;                       // the lemmas' crossword forms
};

const AllForms& allForms() {
    static const AllForms forms;
    return forms;
}

bool skipWithoutWordList(benchmark::State& state) {
    if (allForms().ready())
        return false;
    state.SkipWithError("the Russian hunspell word list (hunspell-ru) is not installed");
    return true;
}

void fileCounters(benchmark::State& state, const FormsFile& file) {
    state.counters["lemmas"] = static_cast<double>(allForms().lemmaCount);
    state.counters["pairs"] = file.pairCount();
    state.counters["file_MB"] = static_cast<double>(file.fileBytes()) / 1e6;
    state.counters["bytes_per_form"] = static_cast<double>(file.fileBytes()) / file.pairCount();
}

void BM_LemmasOf(benchmark::State& state) {
    if (skipWithoutWordList(state))
        return;
    const FormsFile file(allForms().path, allForms().index, static_cast<IndexStorage>(state.range(0)));
    const auto& forms = allForms().sampleForms;
    std::size_t k = 0;
    std::size_t hits = 0;
    for (auto _ : state) {
        const auto entries = file.lemmasOf(forms[k++ % forms.size()]);
        hits += entries.size();
        benchmark::DoNotOptimize(entries.data());
    }
    state.counters["hits_per_query"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    fileCounters(state, file);
}
BENCHMARK(BM_LemmasOf)->Arg(static_cast<int>(IndexStorage::Copy))->Arg(static_cast<int>(IndexStorage::Map));

const char* const kPatterns[] = {"+++++++", "++++++++++", "к+р+++", "с++++ь", "++++ами", "ст+л+"};

void BM_MatchingForms(benchmark::State& state) {
    if (skipWithoutWordList(state))
        return;
    const std::string pattern = *cp1251::fromUtf8(kPatterns[state.range(0)]);
    state.SetLabel(kPatterns[state.range(0)]);
    const FormsFile file(allForms().path, allForms().index, IndexStorage::Map);
    std::size_t hits = 0;
    for (auto _ : state) {
        hits = 0;
        file.matchingForms(pattern,
                           [&](std::uint32_t entry, std::string_view form) { hits += entry + form.size() > 0; });
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_MatchingForms)->DenseRange(0, std::size(kPatterns) - 1)->Unit(benchmark::kMillisecond);

// Making the object reads nothing; the first query opens and checks the file.
void BM_Construct(benchmark::State& state) {
    if (skipWithoutWordList(state))
        return;
    for (auto _ : state) {
        FormsFile file(allForms().path, allForms().index);
        benchmark::DoNotOptimize(&file);
    }
}
BENCHMARK(BM_Construct);

void BM_OpenAndFirstQuery(benchmark::State& state) {
    if (skipWithoutWordList(state))
        return;
    const auto storage = static_cast<IndexStorage>(state.range(0));
    for (auto _ : state) {
        FormsFile file(allForms().path, allForms().index, storage);
        benchmark::DoNotOptimize(file.lemmasOf(allForms().sampleForms.front()));
    }
    const FormsFile file(allForms().path, allForms().index, storage);
    file.state();
    fileCounters(state, file);
    state.SetLabel(storage == IndexStorage::Copy ? "copy" : "map");
}
BENCHMARK(BM_OpenAndFirstQuery)
    ->Arg(static_cast<int>(IndexStorage::Copy))
    ->Arg(static_cast<int>(IndexStorage::Map))
    ->Unit(benchmark::kMillisecond);

// A folder without a forms file: hunspell's stems, then a pass over the
// crossword forms of 50,000 entries. The word list loads before timing.
void BM_HunspellFallback(benchmark::State& state) {
    if (skipWithoutWordList(state))
        return;
    const HunspellLemmas lemmas;
    const auto& forms = allForms().sampleForms;
    lemmas.lemmasOf(forms.front());
    std::size_t k = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(lemmas.entriesOf(allForms().index, forms[k++ % forms.size()]));
}
BENCHMARK(BM_HunspellFallback)->Unit(benchmark::kMicrosecond);

// What an import pays: loading the word list, and the forms of every lemma written.
void BM_LoadWordList(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(FormGenerator::installed());
}
BENCHMARK(BM_LoadWordList)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
