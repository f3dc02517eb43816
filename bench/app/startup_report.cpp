// Start-up report: runs the viewer's start-up in a fresh process over a
// 50,000-entry dictionary and prints
//   - process start to the splash window shown and painted,
//   - process start to the main window shown and painted,
//   - one keystroke in the search box matching a one-letter prefix, with the list repainted,
//   - resident memory after start-up.
// The parent notes the clock, then starts itself as the child, so the child's
// figures include loading the program and its libraries.
// Then, seen from the X server, start-up to the main window mapped: the viewer
// (build/bin/slovar on the same dictionary) and, where they are installed,
// qstardict and goldendict (each with an empty home of its own, so their first
// run), side by side: wall time and the CPU time the program had used when its
// window was mapped, which a busy machine changes less.
// Usage: app_startup_report [runs]   (e.g. xvfb-run -s "-screen 0 1024x768x24" ...)
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "app/accessibility.h"
#include "base/cp1251.h"
#include "app/mainwindow.h"
#include "tests/app/mainwindowprobe.h"
#include "app/hitlistmodel.h"
#include "app/imagebutton.h"
#include "app/splashform.h"

#ifdef SLOVAR_REPORT_XCB
#include <xcb/xcb.h>
#endif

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
    emit inside(*f).searchButton->clicked();
    QCoreApplication::processEvents();
    const auto k0 = Clock::now();
    inside(*f).searchBox->setText(QString::fromUtf8("а"));
    inside(*f).searchHitList->viewport()->repaint();
    const double keyMs = std::chrono::duration<double, std::milli>(Clock::now() - k0).count();
    const int hits = inside(*f).searchHits->count();
    const long rss = residentKb();
    std::printf("%.1f %.1f %.2f %ld %d\n", splashMs, mainMs, keyMs, rss, hits);
    std::fprintf(stderr, "  (main() entered %.1f ms, QApplication ready %.1f ms)\n", enteredMs, appMs);
    return 0;
}

template <typename T>
T median(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

#ifdef SLOVAR_REPORT_XCB

// The CPU time the process has used so far, all its threads, in ms.
double cpuMs(pid_t pid) {
    double total = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(task) + QStringLiteral("/schedstat"));
        if (stat.open(QIODevice::ReadOnly))
            total += stat.readAll().split(' ').value(0).toDouble() / 1e6;
    }
    return total;
}

struct Mapped {
    double wallMs;
    double cpuMs;
};

// Starts the program with an empty home of its own and waits (at most 30 s)
// for the X server to map its first top-level window of at least 500 x 300
// (the viewer's splash is smaller).
std::optional<Mapped> timeToMap(xcb_connection_t* x, std::vector<std::string> command) {
    QTemporaryDir home;
    std::vector<std::string> variables = {"HOME=" + home.path().toStdString(),
                                          "XDG_CONFIG_HOME=" + home.path().toStdString() + "/config",
                                          "XDG_DATA_HOME=" + home.path().toStdString() + "/data",
                                          "XDG_CACHE_HOME=" + home.path().toStdString() + "/cache"};
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) {
        const std::string_view entry(*e);
        if (!entry.starts_with("HOME=") && !entry.starts_with("XDG_"))
            env.push_back(*e);
    }
    for (std::string& v : variables)
        env.push_back(v.data());
    env.push_back(nullptr);
    std::vector<char*> args;
    for (std::string& a : command)
        args.push_back(a.data());
    args.push_back(nullptr);

    while (xcb_generic_event_t* old = xcb_poll_for_event(x))
        free(old);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data()) != 0)
        return std::nullopt;
    std::optional<Mapped> mapped;
    pollfd connection{xcb_get_file_descriptor(x), POLLIN, 0};
    while (!mapped && std::chrono::duration<double>(Clock::now() - start).count() < 30) {
        xcb_generic_event_t* event = xcb_poll_for_event(x);
        if (!event) {
            poll(&connection, 1, 100);
            continue;
        }
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            const double wall = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            const double cpu = cpuMs(pid);
            xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(x, xcb_get_geometry(x, map->window), nullptr);
            if (geometry && geometry->width >= 500 && geometry->height >= 300)
                mapped = Mapped{wall, cpu};
            free(geometry);
        }
        free(event);
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    return mapped;
}

// Start-up to the main window mapped for the viewer and the peers installed,
// `runs` times each; prints the medians and the viewer's ratio to each peer.
void reportWindowMapped(const std::string& self, const QString& dictionary, int runs) {
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::printf("window mapped: no X server to watch (run under xvfb-run)\n");
        xcb_disconnect(x);
        return;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    struct Program {
        std::string name;
        std::vector<std::string> command;
    };
    std::vector<Program> programs = {
        {"slovar",
         {QFileInfo(QString::fromStdString(self)).absolutePath().toStdString() + "/slovar", dictionary.toStdString()}}};
    for (const char* peer : {"qstardict", "goldendict"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(peer));
        if (path.isEmpty())
            std::printf("window mapped: %s is not installed, skipped\n", peer);
        else
            programs.push_back({peer, {path.toStdString()}});
    }
    std::vector<Mapped> medians;
    std::vector<std::string> names;
    for (Program& program : programs) {
        std::vector<double> wall, cpu;
        for (int r = 0; r < runs; ++r)
            if (const std::optional<Mapped> m = timeToMap(x, program.command)) {
                wall.push_back(m->wallMs);
                cpu.push_back(m->cpuMs);
            }
        if (wall.empty()) {
            std::printf("window mapped: %s mapped no window in 30 s, skipped\n", program.name.c_str());
            continue;
        }
        names.push_back(program.name);
        medians.push_back({median(wall), median(cpu)});
    }
    xcb_disconnect(x);
    if (medians.empty() || names.front() != "slovar")
        return;
    std::printf("start-up to the main window mapped, median of %d runs:\n", runs);
    std::printf("  %-11s %9s %9s   %s\n", "program", "wall ms", "CPU ms", "slovar / it (wall, CPU)");
    for (std::size_t i = 0; i < medians.size(); ++i)
        std::printf("  %-11s %9.1f %9.1f   %.2f, %.2f\n", names[i].c_str(), medians[i].wallMs, medians[i].cpuMs,
                    medians.front().wallMs / medians[i].wallMs, medians.front().cpuMs / medians[i].cpuMs);
}

#endif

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
    std::printf(
        "median: splash %.1f ms (<= 150), main window %.1f ms (<= 400), keystroke %.2f ms (<= 16), RSS %.1f MB (<= "
        "100)\n",
        median(splash), median(mainShown), median(key), median(rss) / 1024.0);
#ifdef SLOVAR_REPORT_XCB
    reportWindowMapped(argv[0], dir.path(), runs);
#endif
    return 0;
}
