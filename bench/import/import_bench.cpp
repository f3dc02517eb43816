// slovar-import on a dictionary of the size one index holds: 50,000 entries,
// about 10 MB of TSV. For timing the command against other converters as
// whole processes (compare_converters.sh):
//   import_bench --write-tsv FILE [ENTRIES [ARTICLE_BYTES]]
//       writes the same source to FILE, or a larger one of that many entries
//       of about that many bytes each;
//   import_bench --import SOURCE OUTDIR
//       imports SOURCE (its format told from its name) as the command does
//       with --split --force, but without the word forms and the full-text
//       index, which the other converters do not make.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "import/writer/dictionarywriter.h"
#include "import/importer.h"
#include "import/writer/outputfolder.h"
#include "import/formats/sourceformats.h"

using namespace slovar::import;

namespace {

constexpr int kEntries = 50000;
constexpr std::size_t kArticleBytes = 190;  // about 10 MB in all

// Russian words of random letters, first letters spread over the alphabet;
// a fixed seed gives the same source every run.
std::string generateTsv(int entries = kEntries, std::size_t articleBytes = kArticleBytes) {
    static const char* const letters[] = {"а", "б", "в", "г", "д", "е", "ё", "ж", "з", "и", "й",
                                          "к", "л", "м", "н", "о", "п", "р", "с", "т", "у", "ф",
                                          "х", "ц", "ч", "ш", "щ", "ъ", "ы", "ь", "э", "ю", "я"};
    std::mt19937 random(2024);
    auto word = [&](int minLength, int maxLength) {
        std::string w;
        const int length = std::uniform_int_distribution<int>(minLength, maxLength)(random);
        for (int i = 0; i < length; ++i)
            w += letters[std::uniform_int_distribution<int>(0, 32)(random)];
        return w;
    };
    std::string tsv;
    tsv.reserve(static_cast<std::size_t>(entries) * (articleBytes + 32));
    for (int i = 0; i < entries; ++i) {
        tsv += word(4, 12);
        tsv += '\t';
        const std::size_t start = tsv.size();
        while (tsv.size() - start < articleBytes) {
            tsv += word(2, 9);
            tsv += random() % 12 == 0 ? "\\n" : " ";
        }
        tsv += '\n';
    }
    return tsv;
}

const std::string& sourcePath() {
    static const std::string path = [] {
        const std::string p =
            (std::filesystem::temp_directory_path() / ("slovar-import-bench-" + std::to_string(::getpid()) + ".tsv"))
                .string();
        std::ofstream(p, std::ios::binary) << generateTsv();
        return p;
    }();
    return path;
}

void BM_ReadTsv(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(tsvFormat().read(sourcePath()));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(sourcePath())));
}
BENCHMARK(BM_ReadTsv)->Unit(benchmark::kMillisecond);

void BM_SortEntries(benchmark::State& state) {
    const Source source = tsvFormat().read(sourcePath());
    for (auto _ : state)
        benchmark::DoNotOptimize(DictionaryWriter(source).entryCount());
}
BENCHMARK(BM_SortEntries)->Unit(benchmark::kMillisecond);

// The whole import, reading included, as the command runs it, without the
// word forms and the full-text index (which tabfile and dictfmt do not make).
void BM_ImportTsv(benchmark::State& state) {
    const std::string out = sourcePath() + ".out";
    ImportOptions options;
    options.force = true;
    options.wordForms = false;
    options.fullText = false;
    for (auto _ : state) {
        const ImportReport report = importDictionary(tsvFormat(), sourcePath(), out, options);
        state.counters["pages"] = static_cast<double>(report.pages);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(sourcePath())));
    std::filesystem::remove_all(out);
}
BENCHMARK(BM_ImportTsv)->Unit(benchmark::kMillisecond);

// The import of one source as a whole process, without the extras.
int importWithoutExtras(const std::string& sourcePath, const std::string& outDir) {
    const SourceFormat* format = formatOfPath(sourcePath);
    if (!format) {
        std::fprintf(stderr, "import_bench: cannot tell the format of %s\n", sourcePath.c_str());
        return 2;
    }
    ImportOptions options;
    options.split = true;
    options.force = true;
    options.wordForms = false;
    options.fullText = false;
    try {
        const ImportReport report = importDictionary(*format, sourcePath, outDir, options);
        std::fprintf(stderr, "import_bench: %zu entries on %zu pages\n", report.entries, report.pages);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "import_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && argc <= 5 && std::strcmp(argv[1], "--write-tsv") == 0) {
        const int entries = argc > 3 ? std::atoi(argv[3]) : kEntries;
        const std::size_t articleBytes = argc > 4 ? std::strtoul(argv[4], nullptr, 10) : kArticleBytes;
        if (entries <= 0 || articleBytes == 0) {
            std::fputs("import_bench: ENTRIES and ARTICLE_BYTES are positive numbers\n", stderr);
            return 2;
        }
        std::ofstream out(argv[2], std::ios::binary);
        out << generateTsv(entries, articleBytes);
        return out ? 0 : 1;
    }
    if (argc == 4 && std::strcmp(argv[1], "--import") == 0)
        return importWithoutExtras(argv[2], argv[3]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove(sourcePath());
    return 0;
}
