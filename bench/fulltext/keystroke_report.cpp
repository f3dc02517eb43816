// A headword keystroke while a dictionary is indexed in the background: the
// search box's prefix search and its list repainted, timed many times while
// the viewer indexes a volume set without a full-text index (two made-up
// volumes of 46,500 articles, about 60 MB of pages), as it does the first
// time the dictionary search window opens, and the same with nothing
// indexed. Prints the median and the worst of each. A repaint within 16 ms
// keeps up with a 60 Hz screen.
//
//   keystroke_report [keystrokes]    (offscreen unless QT_QPA_PLATFORM says otherwise)
//
// Not a test: run by hand; on a machine that others share the worst case
// counts their work too.
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/articlesearchwindow.h"
#include "bench/fulltext/corpus.h"
#include "app/imagebutton.h"
#include "app/mainwindow.h"
#include "tests/app/mainwindowprobe.h"

namespace {

using Clock = std::chrono::steady_clock;

// Prefixes a reader types, from one letter to a few.
const char* const kPrefixes[] = {"а",  "аб",  "б", "ба", "бар", "в", "во", "вод", "д", "до", "дом", "к",
                                 "кн", "кни", "м", "ма", "мал", "п", "по", "пол", "р", "ре", "рек", "с"};

// One keystroke: the box's text changes (the prefix search and the list's
// model follow it), and the list is repainted.
double keystroke(slovar::MainWindow& window, int k) {
    const auto start = Clock::now();
    inside(window).searchBox->setText(QString::fromUtf8(kPrefixes[k % std::size(kPrefixes)]));
    inside(window).searchHitList->viewport()->repaint();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Figures {
    double median = 0;
    double worst = 0;
    std::size_t count = 0;
};

Figures figuresOf(std::vector<double> times) {
    if (times.empty())
        return {};
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back(), times.size()};
}

// Keystrokes at a typist's pace, the events of the loop handled between
// them (the indexer's progress among them), while keepGoing() holds and
// until there are at least `at least`.
template <class KeepGoing>
std::vector<double> type(slovar::MainWindow& window, std::size_t atLeast, KeepGoing&& keepGoing) {
    constexpr auto kPause = std::chrono::milliseconds(15);
    std::vector<double> times;
    for (int k = 0; keepGoing() || times.size() < atLeast; ++k) {
        times.push_back(keystroke(window, k));
        const auto until = Clock::now() + kPause;
        while (Clock::now() < until) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(1);
        }
        if (!keepGoing() && times.size() >= atLeast)
            break;
    }
    return times;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::size_t idleKeystrokes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 300;
    QTemporaryDir scratch;
    // The index is built into the user's cache: a cache of its own here.
    qputenv("XDG_CACHE_HOME", (scratch.path() + "/cache").toUtf8());
    const std::string dictionary = scratch.path().toStdString() + "/dictionary/";
    {
        const std::vector<std::string> lemmas = slovar::bench::russianLemmas();
        for (unsigned k = 0; k < 2; ++k)
            slovar::bench::makeVolume(dictionary + std::to_string(k + 1) + "/", lemmas, k * 46500u, 46500, 1251 + k);
    }
    QApplication app(argc, argv);
    slovar::MainWindow window(QString::fromStdString(dictionary));
    window.show();
    emit inside(window).searchButton->clicked();
    QCoreApplication::processEvents();

    // The first keystrokes lay out the list's font and fill the caches.
    type(window, std::size(kPrefixes), [] { return false; });
    const Figures idle = figuresOf(type(window, idleKeystrokes, [] { return false; }));

    const auto indexingStart = Clock::now();
    window.onArticleSearch();
    slovar::ArticleSearchWindow* search = inside(window).articleSearchWindow;
    if (search == nullptr || !search->indexing()) {
        std::fprintf(stderr, "keystroke_report: the dictionary search window started no indexing\n");
        return 1;
    }
    window.activateWindow();
    const Figures indexing = figuresOf(type(window, 0, [search] { return search->indexing(); }));
    const double indexingSeconds = std::chrono::duration<double>(Clock::now() - indexingStart).count();

    std::printf("headword keystroke (prefix search and list repainted), %s:\n", qPrintable(app.platformName()));
    std::printf("  idle:                %4zu keystrokes  median %6.2f ms  worst %6.2f ms\n", idle.count, idle.median,
                idle.worst);
    std::printf("  while indexing:      %4zu keystrokes  median %6.2f ms  worst %6.2f ms  (indexing took %.1f s)\n",
                indexing.count, indexing.median, indexing.worst, indexingSeconds);
    return 0;
}
