// The viewer's command line: at most one folder, made absolute with its
// trailing '/'; none means the executable's folder. And the platform it asks
// Qt for in a Wayland session.
#include <QDir>
#include <QTest>

#include "app/commandline.h"

using namespace slovar;

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void arguments_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("appDir");
        QTest::addColumn<bool>("help");
        QTest::addColumn<bool>("error");
        const QString here = QDir::currentPath();
        // clang-format off
        QTest::newRow("none: the executable's folder") << QStringList{} << QString() << false << false;
        QTest::newRow("absolute") << QStringList{"/srv/dict"} << "/srv/dict/" << false << false;
        QTest::newRow("trailing separator kept once") << QStringList{"/srv/dict/"} << "/srv/dict/" << false << false;
        QTest::newRow("relative, made absolute") << QStringList{"dict/../words"} << here + "/words/" << false << false;
        QTest::newRow("missing folder taken as it is") << QStringList{"no such folder"} << here + "/no such folder/" << false << false;
        QTest::newRow("root") << QStringList{"/"} << "/" << false << false;
        QTest::newRow("a folder named like an option, after --") << QStringList{"--", "-dict"} << here + "/-dict/" << false << false;
        QTest::newRow("--help") << QStringList{"--help"} << QString() << true << false;
        QTest::newRow("-h") << QStringList{"-h"} << QString() << true << false;
        QTest::newRow("two folders") << QStringList{"a", "b"} << QString() << false << true;
        QTest::newRow("unknown option") << QStringList{"-x"} << QString() << false << true;
        // clang-format on
    }
    void arguments() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, appDir);
        QFETCH(bool, help);
        QFETCH(bool, error);
        arguments.prepend(QStringLiteral("/opt/slovar/slovar"));
        const StartupArguments parsed = parseStartupArguments(arguments);
        QCOMPARE(parsed.appDir, appDir);
        QCOMPARE(parsed.help, help);
        QCOMPARE(!parsed.error.isEmpty(), error);
    }

    // X11 is preferred in a Wayland session that offers it; the user's own
    // choice stands, and where only one of the two is there Qt chooses.
    void platform_data() {
        QTest::addColumn<QByteArray>("qpaPlatform");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("waylandDisplay");
        QTest::addColumn<QByteArray>("chosen");
        // clang-format off
        QTest::newRow("Wayland session with XWayland") << QByteArray() << QByteArray(":0") << QByteArray("wayland-0") << QByteArray("xcb");
        QTest::newRow("the user's choice") << QByteArray("wayland") << QByteArray(":0") << QByteArray("wayland-0") << QByteArray();
        QTest::newRow("only Wayland") << QByteArray() << QByteArray() << QByteArray("wayland-0") << QByteArray();
        QTest::newRow("only X11") << QByteArray() << QByteArray(":0") << QByteArray() << QByteArray();
        // clang-format on
    }
    void platform() {
        QFETCH(QByteArray, qpaPlatform);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, waylandDisplay);
        QFETCH(QByteArray, chosen);
        QCOMPARE(preferredPlatform(qpaPlatform, display, waylandDisplay), chosen);
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
