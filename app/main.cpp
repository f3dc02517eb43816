// Start-up: the splash window first, then the main window (whose creation
// reads the word index), the information window, and the message loop.
#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/accessibility.h"
#include "app/commandline.h"
#include "app/mainwindow.h"
#include "app/splashform.h"
#include "app/windowidentity.h"
#include "app/zoom.h"
#include "base/memorytuning.h"

namespace {

bool variableSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// While the platform plugin starts, its messages are held back: when no
// display answers, Qt would print several lines and abort with a core dump;
// the viewer says so in one line and exits with 1 instead. Once the
// application object stands, what was held goes to Qt's own handler.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
QtMessageHandler qtHandler = nullptr;
QList<HeldMessage>* held = nullptr;

QByteArray displayName() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (variableSet(name))
            return QByteArray(std::getenv(name));
    return QByteArray();
}

void startupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // A display that does not answer is the usual cause; any other (a
        // plugin that cannot load) is named by the plugin's last message.
        const bool noAnswer = std::any_of(held->cbegin(), held->cend(), [](const HeldMessage& m) {
            return m.text.contains(QLatin1String("could not connect to display"));
        });
        if (noAnswer || held->isEmpty())
            std::fprintf(stderr, "slovar: cannot open the display %s; run it on a desktop or under xvfb-run\n",
                         displayName().constData());
        else
            std::fprintf(stderr, "slovar: cannot open the display %s: %s\n", displayName().constData(),
                         held->constLast().text.toLocal8Bit().constData());
        std::_Exit(1);
    }
    held->append({type, QByteArray(context.category ? context.category : ""), text});
}

void releaseHeldMessages() {
    qInstallMessageHandler(qtHandler);
    for (const HeldMessage& message : *held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qtHandler(message.type, context, message.text);
    }
    delete held;
    held = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    slovar::takeBigBlocksFromTheSystem();
    // The usage line needs no display.
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--help" || argument == "-help" || argument == "-h") {
            std::printf("%s\n", slovar::usageLine().toLocal8Bit().constData());
            return 0;
        }
    }
    // Without a display Qt would abort with a core dump; say it plainly instead.
    if (!variableSet("QT_QPA_PLATFORM") && !variableSet("DISPLAY") && !variableSet("WAYLAND_DISPLAY")) {
        std::fputs("slovar: no display found; run it on a desktop or under xvfb-run\n", stderr);
        return 1;
    }

    const QByteArray platform =
        slovar::preferredPlatform(qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"));
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);

    held = new QList<HeldMessage>;
    qtHandler = qInstallMessageHandler(startupMessage);
    QApplication application(argc, argv);  // takes Qt's own options out of argv
    releaseHeldMessages();

    const slovar::StartupArguments arguments = slovar::parseStartupArguments(application.arguments());
    if (!arguments.error.isEmpty()) {
        std::fprintf(stderr, "slovar: %s\n%s\n", arguments.error.toLocal8Bit().constData(),
                     slovar::usageLine().toLocal8Bit().constData());
        return 2;
    }
    slovar::installAccessibility();
    slovar::setWindowIdentity();

    auto* splash = new slovar::SplashForm;  // destroyed by MainWindow's first show
    splash->showAndPaint();

    slovar::MainWindow window(arguments.appDir);  // creates InfoWindow at its end
    // The zoom of the last run, or the largest step under it that fits this screen.
    // (1x always fits.)
    qreal zoom = slovar::zoom::saved();
    while (!window.setZoom(zoom))
        zoom = slovar::zoom::smaller(zoom);
    QObject::connect(&window, &slovar::MainWindow::zoomChanged, &window, [](qreal zoom) { slovar::zoom::save(zoom); });
    window.showMaximized();
    return application.exec();
}
