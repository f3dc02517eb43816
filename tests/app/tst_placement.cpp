// Where the windows stand on the screen the offscreen platform was given
// (1024 x 768, 800 x 600 or 640 x 480; see the JSON files of the build).
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "app/errorbox.h"
#include "tests/app/fixtures.h"
#include "app/mainwindow.h"
#include "tests/app/mainwindowprobe.h"
#include "app/infowindow.h"
#include "app/imagebutton.h"
#include "app/splashform.h"

using namespace slovar;

namespace {
// Handed to setErrorBoxHook as the receiver of error boxes; it drops both strings, so nothing
// waits for a user during the test.
void ignoreBox(const QString&, const QString&) {}
}  // namespace

// The placement formulas are tested twice: as plain functions of a screen size, for sizes this
// machine need not have, and then against the positions that real windows take on the current
// screen.
class TestPlacement : public QObject {
    Q_OBJECT
private slots:
    void formulas_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QPoint>("splash");
        QTest::addColumn<QPoint>("skinPanel");
        QTest::addColumn<QPoint>("infoWindow");
        // clang-format off
        QTest::newRow("1024x768") << QSize(1024, 768) << QPoint(312, 239) << QPoint(110, 110) << QPoint(287, 246);
        // Each coordinate is half of screen minus window. The splash is 400 x 290, so (800 - 400)
        // / 2 = 200 and (600 - 290) / 2 = 155. The skin panel is 803 x 547, so -3 / 2 gives -1,
        // because integer division drops the fraction toward zero.
        QTest::newRow("800x600") << QSize(800, 600) << QPoint(200, 155) << QPoint(-1, 26) << QPoint(175, 162);
        QTest::newRow("640x480") << QSize(640, 480) << QPoint(120, 95) << QPoint(-81, -33) << QPoint(95, 102);
        // The splash and the information window stop at 0 when the screen is too small, which
        // keeps their top left corner visible. The skin panel is not held back: (300 - 803) / 2 =
        // -251.
        QTest::newRow("smaller than the splash") << QSize(300, 200) << QPoint(0, 0) << QPoint(-251, -173) << QPoint(0, 0);
        QTest::newRow("odd sizes halve toward zero") << QSize(1025, 769) << QPoint(312, 239) << QPoint(111, 111) << QPoint(287, 246);
        QTest::newRow("no screen size") << QSize(0, 0) << QPoint(0, 0) << QPoint(-401, -273) << QPoint(0, 0);
        // clang-format on
    }
    void formulas() {
        QFETCH(QSize, screen);
        QFETCH(QPoint, splash);
        QFETCH(QPoint, skinPanel);
        QFETCH(QPoint, infoWindow);
        QCOMPARE(SplashForm::placement(screen), splash);
        QCOMPARE(MainWindow::skinPanelPlacement(screen), skinPanel);
        QCOMPARE(InfoWindow::firstPlacement(screen), infoWindow);
    }

    // The real windows on this platform's screen.
    void windowsOnThisScreen() {
        setErrorBoxHook(ignoreBox);
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        qInfo("screen %dx%d", screen.width(), screen.height());
        auto* splash = new SplashForm;
        splash->showAndPaint();
        QCOMPARE(splash->pos(), SplashForm::placement(screen));
        QCOMPARE(splash->size(), QSize(400, 290));

        test::ContentFolder content;
        // The index goes to disk before the window is built on this folder.
        content.writeIndexFiles(test::numberedLines(3));
        MainWindow form(content.appDir());
        MainWindowPrivate& in = inside(form);
        QCOMPARE(form.size(), screen);
        QCOMPARE(in.skinPanel->pos(), MainWindow::skinPanelPlacement(screen));
        form.showMaximized();
        // Showing the main window must end the splash: current() has to be null by now.
        QVERIFY(!SplashForm::current());

        QPoint infoPos;
        // Queued before the click, because infoPos is compared as soon as the emit below returns.
        // The callback therefore has to run inside the click's handler, while the information
        // window is open. It reads the position first and then presses OK, which lets the handler
        // finish.
        QTimer::singleShot(0, [&] {
            infoPos = in.infoWindow->pos();
            emit in.infoWindow->okButton->clicked();
        });
        emit in.infoButton->clicked();
        QCOMPARE(infoPos, InfoWindow::firstPlacement(screen));
        setErrorBoxHook(nullptr);
    }
};

QTEST_MAIN(TestPlacement)
#include "tst_placement.moc"
