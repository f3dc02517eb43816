// Start-up report: runs the viewer's start-up in a fresh process over a
// 50,000-entry dictionary and prints
//   - process start to the splash window shown and painted,
//   - process start to the main window shown and painted,
//   - one keystroke in searchBox matching a one-letter prefix, with the list repainted,
//   - resident memory after start-up.
// The parent notes the clock, then starts itself as the child, so the child's
// figures include loading the program and its libraries.
// Usage: app_startup_report [runs]   (e.g. xvfb-run -s "-screen 0 1024x768x24" ...)
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "accessibility.h"
#include "cp1251.h"
#include "mainwindow.h"
#include "hitlistmodel.h"
#include "imagebutton.h"
#include "splashform.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(long long startNs) {
    const long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
    return (now - startNs) / 1e6;
}

long residentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// 50,000 entries spread over the alphabet: four in five words begin with "А".
void writeDictionary(const QString& dir) {
    QDir().mkpath(dir + "/text");
    QDir().mkpath(dir + "/data");
    const std::string letters = slovar::cp1251::fromUtf8("ААААААААБВ").value();
    std::string text, cross, page;
    for (int i = 0; i < 50000; ++i) {
        std::string word(1, letters[static_cast<std::size_t>(i) % letters.size()]);
        word.append(std::to_string(i));
        text.append(word).append("\r\n");
        cross.append(word).append("\r\n");
        page.append(std::to_string(10 + i / 500 * 10)).append("\r\n");
    }
    auto write = [&](const QString& name, const std::string& bytes) {
        QFile f(dir + name);
        f.open(QIODevice::WriteOnly);
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    };
    write("/text/text.cd", text);
    write("/text/cross.cd", cross);
    write("/text/page.cd", page);
    write("/data/0010.rtf", "{\\rtf1\\ansi {\\b A} first page\\par}");
}

int child(int argc, char** argv, long long startNs, const QString& dir) {
    const double enteredMs = msSince(startNs);
    QApplication app(argc, argv);
    const double appMs = msSince(startNs);
    slovar::installAccessibility();
    auto* splash = new slovar::SplashForm;
    splash->showAndPaint();
    const double splashMs = msSince(startNs);

    slovar::MainWindow window(dir + "/");
    window.showMaximized();
    window.repaint();
    QCoreApplication::processEvents();
    const double mainMs = msSince(startNs);

    slovar::MainWindow* f = &window;
    emit f->searchButton->clicked();
    QCoreApplication::processEvents();
    const auto k0 = Clock::now();
    f->searchBox->setText(QString::fromUtf8("а"));
    f->searchHitList->viewport()->repaint();
    const double keyMs = std::chrono::duration<double, std::milli>(Clock::now() - k0).count();
    const int hits = f->searchHits->count();
    const long rss = residentKb();
    std::printf("%.1f %.1f %.2f %ld %d\n", splashMs, mainMs, keyMs, rss, hits);
    std::fprintf(stderr, "  (main() entered %.1f ms, QApplication ready %.1f ms)\n", enteredMs, appMs);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (const char* start = std::getenv("SLOVAR_REPORT_START")) {
        return child(argc, argv, std::atoll(start), QString::fromLocal8Bit(std::getenv("SLOVAR_REPORT_DIR")));
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QTemporaryDir dir;
    writeDictionary(dir.path());

    std::vector<double> splash, mainShown, key;
    std::vector<long> rss;
    for (int r = 0; r < runs; ++r) {
        const long long start =
            std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
        std::string startVar = "SLOVAR_REPORT_START=" + std::to_string(start);
        std::string dirVar = "SLOVAR_REPORT_DIR=" + dir.path().toStdString();
        std::vector<char*> env;
        for (char** e = environ; *e; ++e)
            env.push_back(*e);
        env.push_back(startVar.data());
        env.push_back(dirVar.data());
        env.push_back(nullptr);
        int fds[2];
        if (pipe(fds) != 0)
            return 1;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        pid_t pid;
        char* childArgv[] = {argv[0], nullptr};
        if (posix_spawn(&pid, argv[0], &actions, nullptr, childArgv, env.data()) != 0)
            return 1;
        close(fds[1]);
        char buffer[256] = {};
        const ssize_t n = read(fds[0], buffer, sizeof buffer - 1);
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        double s = 0, m = 0, k = 0;
        long kb = 0;
        int hits = 0;
        if (n <= 0 || std::sscanf(buffer, "%lf %lf %lf %ld %d", &s, &m, &k, &kb, &hits) != 5) {
            std::fprintf(stderr, "run %d gave no figures\n", r);
            return 1;
        }
        std::printf("run %d: splash %.1f ms, main window %.1f ms, keystroke (%d hits) %.2f ms, RSS %.1f MB\n", r + 1, s,
                    m, hits, k, kb / 1024.0);
        splash.push_back(s);
        mainShown.push_back(m);
        key.push_back(k);
        rss.push_back(kb);
    }
    auto median = [](auto v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf(
        "median: splash %.1f ms (<= 150), main window %.1f ms (<= 400), keystroke %.2f ms (<= 16), RSS %.1f MB (<= "
        "100)\n",
        median(splash), median(mainShown), median(key), median(rss) / 1024.0);
    return 0;
}
