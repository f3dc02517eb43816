// Reading a generated 10 MB source of 50,000 entries: DSL (UTF-8 and UTF-16LE)
// and StarDict (HTML articles), from bytes in memory; and the installed
// Russian thesaurus from its file.

#include <benchmark/benchmark.h>

#include <QStringEncoder>

#include <filesystem>
#include <random>
#include <string>

#include "import/formats/dslreader.h"
#include "import/formats/sourceformats.h"
#include "import/formats/stardictreader.h"

namespace {

constexpr int kEntries = 50000;
// 10,485,760 bytes over 50,000 entries give 209 bytes for each, by whole-number division. This is
// a target for the generators, not the exact size, which the source_MB counter shows.
constexpr std::size_t kSourceBytes = 10u << 20;

// Consonants and vowels alternate, starting with a consonant. A word has 3 to 11 letters, as rng()
// % 9 gives 0 to 8, which makes 6 to 22 bytes of UTF-8. The 8 and 14 below are the lengths of the
// two arrays and must change with them.
std::string randomWord(std::mt19937& rng) {
    static const char* consonants[] = {"б", "в", "г", "д", "ж", "з", "к", "л", "м", "н", "п", "р", "с", "т"};
    static const char* vowels[] = {"а", "е", "ё", "и", "о", "у", "ы", "я"};
    std::string word;
    const int n = 3 + static_cast<int>(rng() % 9);
    for (int i = 0; i < n; ++i)
        word += i % 2 ? vowels[rng() % 8] : consonants[rng() % 14];
    return word;
}

// One article's worth of words with a little markup every few words.
std::string sentence(std::mt19937& rng, std::size_t bytes, const char* open, const char* close) {
    std::string out;
    // The length is checked between words, so the text runs past the wanted bytes by up to one
    // word with its tags. About one word in six is wrapped in open and close.
    while (out.size() < bytes) {
        if (rng() % 6 == 0)
            out += std::string(open) + randomWord(rng) + close + " ";
        else
            out += randomWord(rng) + " ";
    }
    return out;
}

const std::string& dslSource() {
    // Built on the first call and kept, so generating the text costs time once, and outside the
    // timed loops. The fixed seed makes every run parse the same source.
    static const std::string bytes = [] {
        std::mt19937 rng(7);
        std::string out = "#NAME \"Bench\"\n#INDEX_LANGUAGE \"Russian\"\n#CONTENTS_LANGUAGE \"Russian\"\n\n";
        const std::size_t perEntry = kSourceBytes / kEntries;
        for (int i = 0; i < kEntries; ++i) {
            // The heading starts at the margin and the article's lines with a tab, which is how
            // DSL tells them apart. With 209 bytes per entry, each of the two sentences is asked
            // for 52 bytes; the tags and the heading come on top.
            out += randomWord(rng) + "{(разг.)}\n";
            out += "\t[m1][b]1.[/b] [p]сущ.[/p] " + sentence(rng, perEntry / 4, "[i]", "[/i]") + "~[/m]\n";
            out += "\t[m2][ex][c gray]" + sentence(rng, perEntry / 4, "[b]", "[/b]") + "[/c][/ex][/m]\n\n";
        }
        return out;
    }();
    return bytes;
}

// The three files of a StarDict dictionary, held in memory: its description, the word list with
// the articles' places, and the articles themselves.
struct StarDictBytes {
    std::string ifo, idx, dict;
};

const StarDictBytes& starDictSource() {
    static const StarDictBytes files = [] {
        std::mt19937 rng(11);
        StarDictBytes f;
        const std::size_t perEntry = kSourceBytes / kEntries;
        // StarDict stores numbers with the highest byte first, whatever the machine's own order.
        // Each cast keeps the low eight bits: 300 becomes the bytes 00 00 01 2C.
        const auto be32 = [](std::uint32_t v) {
            return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                               static_cast<char>(v)};
        };
        for (int i = 0; i < kEntries; ++i) {
            const std::string article = "<b>1.</b> <i>сущ.</i> " + sentence(rng, perEntry / 3, "<i>", "</i>") +
                                        "<br><blockquote><font color=\"gray\">" +
                                        sentence(rng, perEntry / 3, "<b>", "</b>") + "</font></blockquote>";
            // An index record is the word, a zero byte, then the article's offset and size. The
            // offset is the length of dict so far, so it must be taken before the article is
            // appended. The zero is added as a char, because the string literal "\0" would append
            // nothing.
            f.idx += randomWord(rng) + '\0' + be32(static_cast<std::uint32_t>(f.dict.size())) +
                     be32(static_cast<std::uint32_t>(article.size()));
            f.dict += article;
        }
        // The type sequence "h" declares every article to be HTML, so the articles carry no type
        // letter of their own.
        f.ifo = "StarDict's dict ifo file\nversion=2.4.2\nbookname=Bench\nwordcount=" + std::to_string(kEntries) +
                "\nsametypesequence=h\n";
        return f;
    }();
    return files;
}

void BM_ReadDslUtf8(benchmark::State& state) {
    // Fetched before the loop, so the first call's generating is not timed.
    const std::string& bytes = dslSource();
    for (auto _ : state)
        benchmark::DoNotOptimize(slovar::import::parseDsl(bytes, "bench.dsl"));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.counters["source_MB"] = static_cast<double>(bytes.size()) / (1 << 20);
}
BENCHMARK(BM_ReadDslUtf8)->Unit(benchmark::kMillisecond);

void BM_ReadDslUtf16(benchmark::State& state) {
    // Static, because the library may call this function several times while it settles the number
    // of iterations; the conversion is done once.
    static const std::string bytes = [] {
        QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        // The encoder writes the byte order mark first. Cyrillic letters take two bytes in both
        // encodings but ASCII markup doubles, so this source has more bytes than the UTF-8 one,
        // and its MB/s are not directly comparable.
        const QByteArray utf16 = encoder.encode(QString::fromStdString(dslSource()));
        return std::string(utf16.constData(), static_cast<std::size_t>(utf16.size()));
    }();
    for (auto _ : state)
        benchmark::DoNotOptimize(slovar::import::parseDsl(bytes, "bench.dsl"));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadDslUtf16)->Unit(benchmark::kMillisecond);

void BM_ReadStarDictHtml(benchmark::State& state) {
    const StarDictBytes& f = starDictSource();
    for (auto _ : state)
        benchmark::DoNotOptimize(slovar::import::parseStarDict(f.ifo, f.idx, f.dict, {"b.ifo", "b.idx", "b.dict"}));
    // Counts the index and the articles; the short description file is left out.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * (f.idx.size() + f.dict.size())));
    state.counters["source_MB"] = static_cast<double>(f.idx.size() + f.dict.size()) / (1 << 20);
}
BENCHMARK(BM_ReadStarDictHtml)->Unit(benchmark::kMillisecond);

void BM_ReadInstalledThesaurus(benchmark::State& state) {
    const std::string dat = "/usr/share/mythes/th_ru_RU_v2.dat";
    // Without the file the benchmark reports an error and returns before its loop, and the others
    // still run.
    if (!std::filesystem::exists(dat)) {
        state.SkipWithError("mythes-ru is not installed");
        return;
    }
    // Unlike the benchmarks above, this one reads the file inside the timed loop.
    for (auto _ : state)
        benchmark::DoNotOptimize(slovar::import::mythesFormat().read(dat));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(dat)));
}
BENCHMARK(BM_ReadInstalledThesaurus)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
