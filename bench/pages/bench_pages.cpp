// Page speed: reading a 1 MB page into a document, find-next over it, and
// paging between two 200 KB pages (read, parse, build the viewer's document).
// Goals: 1 MB page into a document within 100 ms, find-next within 5 ms,
// paging within 30 ms a click.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "pages/pageload.h"
#include "pages/rtfreader.h"
#include "pages/qt/textdocumentbuilder.h"
#include "pages/textfind.h"

namespace {

// A dictionary page as word processors write it: Cyrillic as \'hh escapes,
// a bold headword and an italic note in each article, one article a paragraph.
std::string makePage(std::size_t bytes) {
    static const char* const words[] = {"\\'f1\\'eb\\'ee\\'e2\\'ee",
                                        "\\'e4\\'ee\\'ec",
                                        "\\'e2\\'ee\\'e4\\'e0",
                                        "\\'ea\\'ee\\'f0\\'ee\\'f2\\'ea\\'e8\\'e9",
                                        "\\'e7\\'e5\\'eb\\'b8\\'ed\\'fb\\'e9",
                                        "\\'ec\\'e5\\'f1\\'f2\\'ee",
                                        "\\'e4\\'e2\\'e8\\'e6\\'e5\\'ed\\'e8\\'e5"};
    std::string page =
        "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fcharset204 Times New Roman;}}"
        "{\\colortbl;\\red0\\green0\\blue128;}\\uc1\\pard\\qj\\fi284\\f0\\fs24 ";
    unsigned n = 0;
    while (page.size() < bytes) {
        page += "{\\b\\cf1 \\'c0\\'c1\\'c0\\'c6\\'d3\\'d0}, -\\'e0, \\'ec. ";
        for (int w = 0; w < 24; ++w) {
            page += words[(n + w * 3) % 7];
            page += ' ';
        }
        page += "{\\i \\'f3\\'f1\\'f2\\'e0\\'f0.} \\u1072\\'e0\\u769?\\par\r\n";
        ++n;
    }
    page += "}";
    return page;
}

// A page of 1 MB of text: plain Windows-1251 text, one character a byte.
std::string makePlainPage(std::size_t bytes) {
    static const char line[] =
        "\xc0\xc1\xc0\xc6\xd3\xd0, -\xe0, \xec. \xca\xee\xeb\xef\xe0\xea \xe4\xeb\xff "
        "\xeb\xe0\xec\xef\xfb. \xc7\xe5\xeb\xb8\xed\xfb\xe9 \xe0\xe1\xe0\xe6\xf3\xf0.\r\n";
    std::string page;
    while (page.size() < bytes)
        page += line;
    return page;
}

const std::string& plainPage1MB() {
    static const std::string page = makePlainPage(1 << 20);
    return page;
}

const std::string& page1MB() {
    static const std::string page = makePage(1 << 20);
    return page;
}

void ReadPage1MB(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(slovar::readRichText(page1MB()));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(page1MB().size()));
}
BENCHMARK(ReadPage1MB)->Unit(benchmark::kMillisecond);

void BuildDocument1MB(benchmark::State& state) {
    const slovar::RichDocument doc = slovar::readRichText(page1MB());
    QTextDocument qdoc;
    for (auto _ : state)
        slovar::fillTextDocument(qdoc, doc);
}
BENCHMARK(BuildDocument1MB)->Unit(benchmark::kMillisecond);

// The whole way from the page's bytes to the viewer's document.
void ReadAndBuild1MB(benchmark::State& state) {
    QTextDocument qdoc;
    for (auto _ : state)
        slovar::fillTextDocument(qdoc, slovar::readRichText(page1MB()));
}
BENCHMARK(ReadAndBuild1MB)->Unit(benchmark::kMillisecond);

void ReadAndBuildPlainText1MB(benchmark::State& state) {
    QTextDocument qdoc;
    for (auto _ : state)
        slovar::fillTextDocument(qdoc, slovar::readRichText(plainPage1MB()));
}
BENCHMARK(ReadAndBuildPlainText1MB)->Unit(benchmark::kMillisecond);

// A 10 MB plain page from its bytes to the viewer's document, the way the
// viewer reads it (a plain page, not a paragraph a line): lines of 60 to 200
// bytes, or (arg 1) one line without a break, which the document holds as
// blocks of at most 8,192 characters.
void ReadAndBuildPlainPage10MB(benchmark::State& state) {
    std::string page;
    if (state.range(0) == 0) {
        page = makePlainPage(10 << 20);
    } else {
        page.reserve(10 << 20);
        while (page.size() < (10u << 20))
            page += "\xf1\xeb\xee\xe2\xee \xe8 \xe4\xee\xec ";
    }
    QTextDocument qdoc;
    for (auto _ : state)
        slovar::fillTextDocument(qdoc, slovar::readPage(page));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(page.size()));
    state.counters["blocks"] = qdoc.blockCount();
}
BENCHMARK(ReadAndBuildPlainPage10MB)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The plain text of a 20 MB plain-text page, as slovar-query's text and find
// read it: from the file, without and with the document in between. The
// counter "bytes per page byte" is what the text holds, against the file.
void PlainTextOf20MBPlainPage(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "slovar-bench-plain";
    fs::create_directories(dir);
    const std::string page = makePlainPage(20 << 20);
    std::ofstream(dir / "plain.txt", std::ios::binary) << page;
    const std::string dataDir = dir.string() + "/";
    const bool viaDocument = state.range(0) != 0;
    std::size_t chars = 0;
    for (auto _ : state) {
        const std::u16string text = viaDocument ? slovar::loadPageFile(dataDir, "plain.txt").plainText()
                                                : slovar::loadPagePlainText(dataDir, "plain.txt");
        chars = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(page.size()));
    state.counters["bytes per page byte"] =
        static_cast<double>(chars * sizeof(char16_t)) / static_cast<double>(page.size());
    fs::remove_all(dir);
}
BENCHMARK(PlainTextOf20MBPlainPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One find-next over the whole page's text: a word that occurs only at its end
// (the worst case), without and with case.
void FindNext1MB(benchmark::State& state) {
    std::u16string text = slovar::readRichText(plainPage1MB()).plainText();
    text += u" Ёлочка";
    const bool matchCase = state.range(0) != 0;
    const std::u16string what = matchCase ? u"Ёлочка" : u"ёЛОЧКА";
    for (auto _ : state)
        benchmark::DoNotOptimize(
            slovar::findText(text, what, 0, static_cast<int>(text.size()), state.range(1) != 0, matchCase));
    state.counters["chars"] = static_cast<double>(text.size());
}
BENCHMARK(FindNext1MB)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Unit(benchmark::kMillisecond);

// Paging between two 200 KB pages: each click reads the file, parses it and
// refills the viewer's document.
void PagingBetweenTwo200KBPages(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "slovar-bench-pages";
    fs::create_directories(dir);
    for (const char* name : {"0010.rtf", "0020.rtf"})
        std::ofstream(dir / name, std::ios::binary) << makePage(200 * 1024);
    const std::string dataDir = dir.string() + "/";
    QTextDocument qdoc;
    bool second = false;
    for (auto _ : state) {
        slovar::fillTextDocument(qdoc, slovar::loadPageFile(dataDir, second ? "0020.rtf" : "0010.rtf"));
        second = !second;
    }
    fs::remove_all(dir);
}
BENCHMARK(PagingBetweenTwo200KBPages)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
