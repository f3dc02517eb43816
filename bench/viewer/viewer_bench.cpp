// Page viewer benchmarks: a 1 MB page into the visible viewer, paging between
// two 200 KB pages, find-next over a 1 MB page, opening a hit in a 256 KB
// page to its first paint, and pages of 100 MB: their first screen and the
// longest stall of the event loop while the rest is laid out. Pages are
// written as a word processor would: Cyrillic as \'hh escapes, bold
// headwords, italic labels.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTextBlock>
#include <QTextLayout>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextCursor>
#include <sys/resource.h>
#include <time.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "app/finddialog.h"
#include "app/mainwindow.h"
#include "pages/pageload.h"
#include "app/richedit.h"
#include "base/hexdigit.h"
#include "base/memorytuning.h"

namespace {

// A Windows-1251 word written as RTF escapes.
std::string escaped(const char* cp1251) {
    std::string out;
    for (const char* p = cp1251; *p; ++p) {
        const auto byte = static_cast<unsigned char>(*p);
        if (byte < 0x80) {
            out += *p;
        } else {
            out += "\\'";
            out += slovar::hexDigit(byte >> 4);
            out += slovar::hexDigit(byte);
        }
    }
    return out;
}

// An article page of about `bytes` bytes; the last article's headword is
// "\xdf\xd0\xcc\xc0\xd0\xca\xc0" (ЯРМАРКА), written nowhere else.
std::string articlePage(std::size_t bytes) {
    const std::string head = escaped("\xd1\xcb\xce\xc2\xce");  // СЛОВО
    const std::string label = escaped("\xf1\xf0.");            // ср.
    const std::string body = escaped(
        "\xd2\xee\xeb\xea\xee\xe2\xe0\xed\xe8\xe5 \xf1\xeb\xee\xe2\xe0, "
        "\xef\xf0\xe8\xec\xe5\xf0 \xf3\xef\xee\xf2\xf0\xe5\xe1\xeb\xe5\xed\xe8\xff "
        "\xe8 \xee\xf2\xf1\xfb\xeb\xea\xe8 \xea \xe4\xf0\xf3\xe3\xe8\xec "
        "\xf1\xf2\xe0\xf2\xfc\xff\xec \xf1\xeb\xee\xe2\xe0\xf0\xff.");
    std::string out =
        "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}"
        "{\\f1\\froman\\fcharset204 Times New Roman;}}{\\colortbl;\\red0\\green0\\blue128;}"
        "\\viewkind4\\uc1\\pard\\f0\\fs20 ";
    int n = 0;
    while (out.size() < bytes) {
        out += "\\pard\\fi-284\\li284\\sa60{\\b\\cf1 " + head + " " + std::to_string(++n) + "}, {\\i " + label + "} " +
               body + " " + body + "\\par\r\n";
    }
    out += "\\pard{\\b " + escaped("\xdf\xd0\xcc\xc0\xd0\xca\xc0") + "} " + body + "\\par\r\n}";
    return out;
}

// A page that does not read as RTF: 1 MB of Windows-1251 text, one character a byte.
std::string plainPage(std::size_t bytes) {
    const std::string line =
        "\xd1\xcb\xce\xc2\xce \x97 \xf2\xee\xeb\xea\xee\xe2\xe0\xed\xe8\xe5 "
        "\xf1\xeb\xee\xe2\xe0 \xe8 \xef\xf0\xe8\xec\xe5\xf0\xfb.\r\n";
    std::string out;
    while (out.size() < bytes)
        out += line;
    return out;
}

// A plain page of realistic Russian text in Windows-1251: words of a small
// vocabulary, lines of 60 to 200 bytes ending in CR LF, or (longLines) no
// line break at all. The same bytes every run.
std::string russianPlainPage(std::size_t bytes, bool longLines) {
    static const char* const words[] = {
        "\xf1\xeb\xee\xe2\xee",                      // слово
        "\xe4\xee\xec",                              // дом
        "\xe2\xee\xe4\xe0",                          // вода
        "\xea\xee\xf0\xee\xf2\xea\xe8\xe9",          // короткий
        "\xe7\xe5\xeb\xb8\xed\xfb\xe9",              // зелёный
        "\xec\xe5\xf1\xf2\xee",                      // место
        "\xe4\xe2\xe8\xe6\xe5\xed\xe8\xe5",          // движение
        "\xe8",                                      // и
        "\xe2",                                      // в
        "\xef\xf0\xe8\xec\xe5\xf0,",                 // пример,
        "\xd2\xee\xeb\xea\xee\xe2\xe0\xed\xe8\xe5",  // Толкование
        "\x97",                                      // —
        "\xf3\xf1\xf2\xe0\xf0.",                     // устар.
        "\xf0\xe0\xe7\xe3.",                         // разг.
        "\xf1\xeb\xee\xe2\xe0\xf0\xff.",             // словаря.
    };
    std::string out;
    out.reserve(bytes + 256);
    std::uint32_t seed = 12345;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    std::size_t lineEnd = 60 + next() % 141;
    std::size_t lineStart = 0;
    while (out.size() < bytes) {
        out += words[next() % std::size(words)];
        if (!longLines && out.size() - lineStart >= lineEnd) {
            out += "\r\n";
            lineStart = out.size();
            lineEnd = 60 + next() % 141;
        } else {
            out += ' ';
        }
    }
    return out;
}

// The peak resident memory of this process so far, in MB.
double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The CPU time of this thread so far, in ms.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void writeFile(const QString& path, const std::string& bytes) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// A dictionary folder with its pages: big.rtf (1 MB), 0010.rtf and 0020.rtf
// (200 KB each), hit.rtf (256 KB), and a one-entry index.
struct Folder {
    QTemporaryDir dir;
    Folder() {
        QDir(dir.path()).mkdir("data");
        QDir(dir.path()).mkdir("text");
        writeFile(dir.filePath("data/big.rtf"), articlePage(1 << 20));
        writeFile(dir.filePath("data/plain.txt"), plainPage(1 << 20));
        writeFile(dir.filePath("data/0010.rtf"), articlePage(200 << 10));
        writeFile(dir.filePath("data/0020.rtf"), articlePage(200 << 10));
        writeFile(dir.filePath("data/hit.rtf"), articlePage(256 << 10));
        for (const char* name : {"text/text.cd", "text/cross.cd", "text/page.cd"})
            writeFile(dir.filePath(name), "0010\r\n");
    }
    std::string appDir() const { return dir.path().toStdString() + "/"; }
};

Folder& folder() {
    static Folder f;
    return f;
}

std::unique_ptr<slovar::MainWindow> shownForm() {
    auto form = std::make_unique<slovar::MainWindow>(QString::fromStdString(folder().appDir()));
    form->show();
    QApplication::processEvents();
    return form;
}

// Reading the 1 MB page and showing its first screen in the viewer.
void BM_LoadPageIntoVisibleViewer(benchmark::State& state) {
    auto form = shownForm();
    slovar::RichEdit* viewer = form->pageView;
    const std::string data = folder().appDir() + "data/";
    const std::string name = state.range(0) ? "plain.txt" : "big.rtf";
    for (auto _ : state) {
        viewer->clearPage();
        viewer->showDocument(slovar::loadPageFile(data, name));
        viewer->viewport()->repaint();
    }
    state.counters["chars"] = static_cast<double>(viewer->viewerText().size());
}
// Arg 0: 1 MB of RTF; arg 1: 1 MB of plain text (a million characters).
BENCHMARK(BM_LoadPageIntoVisibleViewer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same, laid out to its end (the viewer otherwise lays out the rest of
// the page in the background, after the first screen is shown).
void BM_LoadPageFullyLaidOut(benchmark::State& state) {
    auto form = shownForm();
    slovar::RichEdit* viewer = form->pageView;
    const std::string data = folder().appDir() + "data/";
    const std::string name = state.range(0) ? "plain.txt" : "big.rtf";
    for (auto _ : state) {
        viewer->clearPage();
        viewer->showDocument(slovar::loadPageFile(data, name));
        viewer->completePage();
        benchmark::DoNotOptimize(viewer->document()->pageCount());
        viewer->viewport()->repaint();
    }
    state.counters["chars"] = static_cast<double>(viewer->viewerText().size());
}
BENCHMARK(BM_LoadPageFullyLaidOut)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The parts of the same: the reader alone, and the document into the viewer.
void BM_ReadPageOnly(benchmark::State& state) {
    const std::string data = folder().appDir() + "data/";
    const std::string name = state.range(0) ? "plain.txt" : "big.rtf";
    for (auto _ : state)
        benchmark::DoNotOptimize(slovar::loadPageFile(data, name));
}
BENCHMARK(BM_ReadPageOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ShowDocumentOnly(benchmark::State& state) {
    auto form = shownForm();
    const slovar::RichDocument page =
        slovar::loadPageFile(folder().appDir() + "data/", state.range(0) ? "plain.txt" : "big.rtf");
    for (auto _ : state) {
        form->pageView->showDocument(page);
        form->pageView->viewport()->repaint();
    }
}
BENCHMARK(BM_ShowDocumentOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One click of paging forward or back between two 200 KB pages.
void BM_PagingBetweenTwoPages(benchmark::State& state) {
    auto form = shownForm();
    form->loadPage("0010.rtf", true);
    bool forward = true;
    for (auto _ : state) {
        if (forward)
            form->onPageForward();
        else
            form->onPageBack();
        form->pageView->viewport()->repaint();
        forward = !forward;
    }
}
BENCHMARK(BM_PagingBetweenTwoPages)->Unit(benchmark::kMillisecond);

// Find-next from the top of the 1 MB page for the last article's headword.
void BM_FindNextOver1MBPage(benchmark::State& state) {
    auto form = shownForm();
    form->loadPage("big.rtf", true);
    form->onFindInPage();
    form->findDialog->setFindText(QString::fromUtf8("ярмарка"));
    form->findDialog->hide();
    for (auto _ : state) {
        form->pageView->setSelection(0, 0);
        form->onFindNext();
    }
    if (form->pageView->selLength() != 7)
        state.SkipWithError("the word was not found");
}
BENCHMARK(BM_FindNextOver1MBPage)->Unit(benchmark::kMillisecond);

// Opening a found word whose first occurrence is at the end of a 1 MB page:
// reload, search, and scroll the selection into view.
void BM_OpenWordAtTheEndOf1MBPage(benchmark::State& state) {
    auto form = shownForm();
    const std::string data = folder().appDir() + "data/";
    for (auto _ : state) {
        form->loadPage("big.rtf", true);
        const int p = static_cast<int>(form->pageView->viewerText().size()) - 40;
        form->pageView->setFocus();
        form->pageView->setSelection(p, 7);
        form->pageView->viewport()->repaint();
    }
}
BENCHMARK(BM_OpenWordAtTheEndOf1MBPage)->Unit(benchmark::kMillisecond);

// Opening a hit in a 256 KB page of articles as the window opens one: the
// session reads the page and finds the word, the viewer shows the page with
// the word selected, first paint. The page before it was shown whole, as it
// would have been. Arg 0: a word on the page's first line (СЛОВО); arg 1 the
// last article's headword (ЯРМАРКА).
void BM_OpenHitFirstPaint(benchmark::State& state) {
    auto form = shownForm();
    slovar::RichEdit* viewer = form->pageView;
    const char* word = state.range(0) ? "\xdf\xd0\xcc\xc0\xd0\xca\xc0" : "\xd1\xcb\xce\xc2\xce";
    int selected = 0;
    for (auto _ : state) {
        slovar::Session::OpenedHit hit = form->session.openWord("hit", word, [viewer] { viewer->clearPage(); });
        viewer->showDocument(std::move(hit.document));
        viewer->setFocus(Qt::OtherFocusReason);
        viewer->setSelection(0, 0);
        if (hit.selection)
            viewer->setSelection(hit.selection->start, hit.selection->length);
        viewer->viewport()->repaint();
        state.PauseTiming();
        selected = viewer->selLength();
        viewer->completePage();
        state.ResumeTiming();
    }
    if (selected != static_cast<int>(std::string_view(word).size()))
        state.SkipWithError("the word was not selected");
}
BENCHMARK(BM_OpenHitFirstPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The longest the event loop is kept from the user (wall and CPU ms of this
// thread) while it turns for `seconds`, or until the viewer holds and has
// laid out the whole page.
struct Stalls {
    double wall = 0;
    double cpu = 0;
    double total = 0;  // ms until the page was whole and laid out, or the time was up
};
Stalls stallsWhileBuilding(slovar::RichEdit* viewer, double seconds) {
    Stalls worst;
    QElapsedTimer clock;
    clock.start();
    while (clock.nsecsElapsed() < static_cast<qint64>(seconds * 1e9) &&
           (!viewer->pageComplete() || viewer->document()->lastBlock().layout()->lineCount() == 0)) {
        QElapsedTimer one;
        one.start();
        const double cpu = threadCpuMs();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        worst.wall = std::max(worst.wall, static_cast<double>(one.nsecsElapsed()) / 1e6);
        worst.cpu = std::max(worst.cpu, threadCpuMs() - cpu);
    }
    worst.total = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    return worst;
}

// A page of 100 MB as the viewer opens it: read, shown and its first screen
// painted ("first screen ms", and its CPU time "first screen CPU ms"); then
// the rest built and laid out in slices between events for up to 5 s
// ("longest stall ms": the longest the event loop was kept from the user,
// and "longest stall CPU ms" the CPU time of that thread in the longest,
// which a busy machine changes less; "whole page ms" from the first screen
// until the page was read, built and laid out to its end). Then a zoom
// step from halfway down the part built ("zoom ms", its CPU time "zoom CPU
// ms", and "zoom stall ms" the
// longest stall in the 3 s after it), and the same page opened again over
// the first ("again first screen ms", "again stall ms": the first page's
// document, layouts and text are let go meanwhile). "peak MB" is this
// process's peak resident memory.
// Arg 0: RTF articles, short paragraphs; 1: NUL bytes; 2: plain text, one
// line of words; 3: RTF, one paragraph of words; 4: one word of 100 MB.
void BM_HugePage(benchmark::State& state) {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("data");
    const std::size_t bytes = std::size_t{100} << 20;
    const char* const names[] = {"huge.rtf", "nul.txt", "line.txt", "paragraph.rtf", "word.txt"};
    const std::string name = names[state.range(0)];
    {
        std::string page;
        switch (state.range(0)) {
        case 0:
            page = articlePage(bytes - 1024);
            break;
        case 1:
            page = std::string(bytes, '\0');
            break;
        case 2:
            page = russianPlainPage(bytes - 1024, true);
            break;
        case 3:
            page = "{\\rtf1\\ansi\\ansicpg1251 " + russianPlainPage(bytes - 1024, true) + "}";
            break;
        default:
            page = std::string(bytes, 'a');
            break;
        }
        writeFile(dir.filePath(QString::fromStdString("data/" + name)), page);
    }
    const std::string data = dir.path().toStdString() + "/data/";
    auto form = shownForm();
    slovar::RichEdit* viewer = form->pageView;
    // The wall time and this thread's CPU time of opening the page to its first screen.
    auto open = [&] {
        QElapsedTimer clock;
        clock.start();
        const double cpu = threadCpuMs();
        viewer->showDocument(slovar::loadPageFile(data, name));
        viewer->viewport()->repaint();
        return std::pair(static_cast<double>(clock.nsecsElapsed()) / 1e6, threadCpuMs() - cpu);
    };
    for (auto _ : state) {
        viewer->clearPage();
        std::tie(state.counters["first screen ms"], state.counters["first screen CPU ms"]) = open();
        const Stalls building = stallsWhileBuilding(viewer, 5);
        state.counters["longest stall ms"] = building.wall;
        state.counters["longest stall CPU ms"] = building.cpu;
        state.counters["whole page ms"] = building.total;

        viewer->scrollToOffset(static_cast<int>(viewer->document()->characterCount() / 2));
        const QTextDocument* before = viewer->document();
        QElapsedTimer zoom;
        zoom.start();
        const double zoomCpu = threadCpuMs();
        // The window's zoom step (Ctrl++), where the screen has room for it,
        // else the page's own.
        form->onZoomIn();
        if (viewer->document() == before)
            viewer->setZoom(1.25, viewer->topOffset());
        viewer->viewport()->repaint();
        state.counters["zoom ms"] = static_cast<double>(zoom.nsecsElapsed()) / 1e6;
        state.counters["zoom CPU ms"] = threadCpuMs() - zoomCpu;
        state.counters["zoom stall ms"] = stallsWhileBuilding(viewer, 3).wall;
        form->onZoomReset();
        stallsWhileBuilding(viewer, 1);

        std::tie(state.counters["again first screen ms"], state.counters["again first screen CPU ms"]) = open();
        state.counters["again stall ms"] = stallsWhileBuilding(viewer, 3).wall;
        viewer->clearPage();
    }
    state.counters["peak MB"] = peakMegabytes();
}
BENCHMARK(BM_HugePage)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(1);

// A plain page of state.range(0) MB in a scratch data folder (state.range(1)
// is 1 for one long line without breaks) and a shown main window to open it in.
struct PlainPageViewer {
    QTemporaryDir dir;
    std::string data;
    std::unique_ptr<slovar::MainWindow> form;
    slovar::RichEdit* viewer;

    explicit PlainPageViewer(const benchmark::State& state) {
        QDir(dir.path()).mkdir("data");
        writeFile(dir.filePath("data/plain.txt"),
                  russianPlainPage(static_cast<std::size_t>(state.range(0)) << 20, state.range(1) != 0));
        data = dir.path().toStdString() + "/data/";
        form = shownForm();
        viewer = form->pageView;
    }
    slovar::RichDocument load() const { return slovar::loadPageFile(data, "plain.txt"); }
    // Opens the page in the viewer as a letter button does and paints its first screen.
    void show() const {
        viewer->clearPage();
        viewer->showDocument(load());
        viewer->viewport()->repaint();
    }
};

// A plain page of 1, 5 or 10 MB the way the viewer opens it: read, into the
// visible viewer, its first screen painted, its text read (as find and open
// a hit do), and a word at its very end selected and scrolled into view.
// Arg 0: MB; arg 1: 1 for one long line without breaks. "peak MB" is this
// process's peak resident memory (run one case a process to read it alone),
// "base MB" the same before the first iteration.
void BM_PlainPageShown(benchmark::State& state) {
    const PlainPageViewer page(state);
    slovar::RichEdit* const viewer = page.viewer;
    const double base = peakMegabytes();
    std::size_t chars = 0;
    for (auto _ : state) {
        page.show();
        chars = viewer->viewerText().size();
        viewer->setFocus();
        viewer->setSelection(static_cast<int>(chars) - 5, 5);
        viewer->viewport()->repaint();
    }
    state.counters["chars"] = static_cast<double>(chars);
    state.counters["base MB"] = base;
    state.counters["peak MB"] = peakMegabytes();
}
BENCHMARK(BM_PlainPageShown)->ArgsProduct({{1, 5, 10}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(3);

// The first part alone: open the page and show its first screen.
void BM_PlainPageFirstScreen(benchmark::State& state) {
    const PlainPageViewer page(state);
    for (auto _ : state)
        page.show();
    state.counters["peak MB"] = peakMegabytes();
}
BENCHMARK(BM_PlainPageFirstScreen)->ArgsProduct({{1, 5, 10}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(3);

// After the first screen the viewer lays out the rest of the page in the
// background, between events. "longest stall ms" is the longest the event
// loop was kept from the user while it did so, "laid out ms" how long until
// the whole page was laid out.
void BM_PlainPageBackgroundLayout(benchmark::State& state) {
    const PlainPageViewer page(state);
    slovar::RichEdit* const viewer = page.viewer;
    double stall = 0;
    double total = 0;
    for (auto _ : state) {
        page.show();
        QElapsedTimer whole;
        whole.start();
        // The last block has lines once the layout has reached the end.
        while (!viewer->pageComplete() || viewer->document()->lastBlock().layout()->lineCount() == 0) {
            QElapsedTimer one;
            one.start();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            stall = std::max(stall, static_cast<double>(one.nsecsElapsed()) / 1e6);
        }
        total = static_cast<double>(whole.nsecsElapsed()) / 1e6;
    }
    state.counters["longest stall ms"] = stall;
    state.counters["laid out ms"] = total;
}
BENCHMARK(BM_PlainPageBackgroundLayout)->ArgsProduct({{10}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(1);

// Where the time of BM_PlainPageShown goes: milliseconds a step, as counters.
void BM_PlainPageSteps(benchmark::State& state) {
    const PlainPageViewer page(state);
    slovar::RichEdit* const viewer = page.viewer;
    const char* const steps[] = {"clear", "read", "show", "paint", "text", "select", "repaint"};
    double ms[std::size(steps)] = {};
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        int step = 0;
        auto lap = [&] {
            ms[step++] += static_cast<double>(timer.nsecsElapsed()) / 1e6;
            timer.restart();
        };
        viewer->clearPage();
        lap();
        slovar::RichDocument document = page.load();
        lap();
        viewer->showDocument(std::move(document));
        lap();
        viewer->viewport()->repaint();
        lap();
        const auto chars = static_cast<int>(viewer->viewerText().size());
        lap();
        viewer->setFocus();
        viewer->setSelection(chars - 5, 5);
        lap();
        viewer->viewport()->repaint();
        lap();
    }
    for (std::size_t i = 0; i < std::size(steps); ++i)
        state.counters[steps[i]] = benchmark::Counter(ms[i], benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlainPageSteps)->ArgsProduct({{1, 10}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    slovar::takeBigBlocksFromTheSystem();  // as the viewer does
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
