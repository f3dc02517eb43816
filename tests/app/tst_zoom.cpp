// The zoom of the main window: the steps, the sizes and places at each, the
// pictures drawn from their 2x drawings, hit-testing of shaped buttons, the
// keys, the screen's limit and the setting kept between runs. Run on a
// 1920 x 1080 screen and on a 1024 x 768 one (the JSON files of the build).
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include "app/articlesearchwindow.h"
#include "app/balloonhint.h"
#include "app/errorbox.h"
#include "app/finddialog.h"
#include "tests/app/fixtures.h"
#include "app/imagebutton.h"
#include "app/infowindow.h"
#include "app/mainwindow.h"
#include "tests/app/mainwindowprobe.h"
#include "app/picture.h"
#include "app/richedit.h"
#include "app/zoom.h"

using namespace slovar;
using slovar::test::ContentFolder;

namespace {

void ignoreBox(const QString&, const QString&) {}

// The largest step the test screens offer: the skin's drawn part (770 x 534)
// times the zoom must lie on the screen.
qreal largestZoom() {
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    if (screen == QSize(1920, 1080))
        return 2.0;
    if (screen == QSize(1024, 768))
        return 1.25;
    return 0;
}

QImage pixmapImage(const QLabel* label) { return label->pixmap().toImage().convertToFormat(QImage::Format_RGB32); }

}  // namespace

class TestZoom : public QObject {
    Q_OBJECT
    QTemporaryDir settingsDir;
    QTemporaryDir cacheDir;  // the search window's full-text index
    ContentFolder content;

private slots:
    void initTestCase() {
        // The user's own settings are never read or written here.
        QVERIFY(settingsDir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        qputenv("XDG_CACHE_HOME", cacheDir.path().toUtf8());
        setErrorBoxHook(ignoreBox);
        QVERIFY2(largestZoom() > 0, "a screen this test knows");
        content.writeIndex({{"АБАЖУР", "АБАЖУР", "0010"}, {"АБАЖУРЧИК-ОЧЕНЬ-ДЛИННОЕ-СЛОВО", "АБАЖУРЧИК", "0010"}});
        content.writePage("0010.rtf", "{\\rtf1\\ansi {\\fs24 Page} one\\par}");
    }

    // Each step scales every place and size, fonts and rows, the page's text,
    // the information window and the hint; the skin is drawn from its 2x
    // drawing at every step above 1.
    void steps_data() {
        QTest::addColumn<qreal>("zoom");
        QTest::addColumn<QSize>("skinPanel");
        QTest::addColumn<QRect>("pageView");
        QTest::addColumn<QRect>("letterButton");  // Я on the alphabet panel
        QTest::addColumn<int>("fontPixels");
        QTest::addColumn<int>("rowHeight");
        QTest::addColumn<QSize>("infoWindow");
        // clang-format off
        QTest::newRow("1x") << 1.0 << QSize(803, 547) << QRect(78, 58, 641, 321) << QRect(204, 60, 23, 23) << 11 << 13 << QSize(450, 276);
        QTest::newRow("1.25x") << 1.25 << QSize(1004, 684) << QRect(98, 73, 801, 401) << QRect(255, 75, 29, 29) << 14 << 16 << QSize(563, 345);
        QTest::newRow("1.5x") << 1.5 << QSize(1205, 821) << QRect(117, 87, 962, 482) << QRect(306, 90, 35, 35) << 17 << 20 << QSize(675, 414);
        QTest::newRow("1.75x") << 1.75 << QSize(1405, 957) << QRect(137, 102, 1121, 561) << QRect(357, 105, 40, 40) << 19 << 23 << QSize(788, 483);
        QTest::newRow("2x") << 2.0 << QSize(1606, 1094) << QRect(156, 116, 1282, 642) << QRect(408, 120, 46, 46) << 22 << 26 << QSize(900, 552);
        // clang-format on
    }
    void steps() {
        QFETCH(qreal, zoom);
        QFETCH(QSize, skinPanel);
        QFETCH(QRect, pageView);
        QFETCH(QRect, letterButton);
        QFETCH(int, fontPixels);
        QFETCH(int, rowHeight);
        QFETCH(QSize, infoWindow);
        if (zoom > largestZoom())
            QSKIP("the step does not fit this screen");
        MainWindow form(content.appDir());
        MainWindowPrivate& in = inside(form);
        form.show();
        const qreal pageHeightAt1x = in.pageView->document()->documentLayout()->documentSize().height();
        QVERIFY(form.setZoom(zoom));
        QCOMPARE(form.zoom(), zoom);
        QCOMPARE(in.skinPanel->size(), skinPanel);
        QCOMPARE(in.pageView->geometry(), pageView);
        QCOMPARE(in.letterButtons[29]->geometry(), letterButton);
        QCOMPARE(in.letterButtons[29]->zoom(), zoom);
        QCOMPARE(in.searchBox->font().pixelSize(), fontPixels);
        QCOMPARE(in.pageView->font().pixelSize(), fontPixels);
        in.searchBox->setText(QStringLiteral("А"));
        QCOMPARE(in.searchHitList->sizeHintForRow(0), rowHeight);
        QCOMPARE(in.infoWindow->size(), infoWindow);
        QCOMPARE(in.hint->zoom(), zoom);
        // The page's text grows with the window: the same lines, taller.
        const qreal pageHeight = in.pageView->document()->documentLayout()->documentSize().height();
        QVERIFY2(qAbs(pageHeight - pageHeightAt1x * zoom) <= 2 * zoom, qPrintable(QString::number(pageHeight)));

        // Crisp: at 2x the skin is its 2x drawing pixel for pixel; between
        // 1x and 2x it is the 2x drawing scaled down, never the 1x one scaled up.
        QImage sharp = sharpPicture(QStringLiteral("skin")).convertToFormat(QImage::Format_RGB32);
        sharp.setDevicePixelRatio(1.0);  // its pixels, compared one for one
        const QImage shown = pixmapImage(in.skinPicture);
        QCOMPARE(shown.size(), QSize(qRound(800 * zoom), qRound(544 * zoom)));
        QCOMPARE(shown.devicePixelRatio(), 1.0);
        if (zoom == 2.0)
            QCOMPARE(shown, sharp);
        else if (zoom > 1.0)
            QCOMPARE(shown, sharp.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_RGB32));
        const ZoomedPicture skin(picture(QStringLiteral("skin")), sharpPicture(QStringLiteral("skin")));
        QCOMPARE(skin.source(zoom, 1.0).devicePixelRatio(), zoom > 1.0 ? 2.0 : 1.0);
        QCOMPARE(skin.source(1.0, 2.0).devicePixelRatio(), 2.0);  // a screen of two pixels per pixel
    }

    // Back at 1x after any zoom, the window is what it was: every control in
    // its place and every pixel of the skin panel the same.
    void backTo1xIsAsBefore() {
        MainWindow form(content.appDir());
        MainWindowPrivate& in = inside(form);
        form.show();
        in.searchBox->setText(QStringLiteral("А"));
        const QImage before = in.skinPanel->grab().toImage();
        const QFont font = in.searchBox->font();
        QVERIFY(form.setZoom(largestZoom()));
        QVERIFY(form.setZoom(1.0));
        QCOMPARE(in.skinPanel->geometry().topLeft(),
                 MainWindow::skinPanelPlacement(QGuiApplication::primaryScreen()->geometry().size()));
        QCOMPARE(in.searchBox->font(), font);
        QCOMPARE(in.pageView->document()->documentLayout()->paintDevice(), nullptr);
        QCOMPARE(in.skinPanel->grab().toImage(), before);
    }

    // A shaped button reacts where its 1x face is not the key colour, at
    // the same places of the face at any zoom.
    void hitTestingScales() {
        MainWindow form(content.appDir());
        QVERIFY(form.setZoom(1.25));
        ImageButton* letter = inside(form).letterButtons[0];  // А: a round face on a white key
        QVERIFY(!letter->isOnButton(QPoint(0, 0)));   // the corner, white
        QVERIFY(letter->isOnButton(QPoint(15, 15)));  // the middle of the face
        QVERIFY(!letter->isOnButton(QPoint(letter->width(), 15)));
        // Every point of the zoomed button answers as its face's own pixel does.
        const QImage face = letter->shownFace();
        for (int y = 0; y < letter->height(); ++y) {
            for (int x = 0; x < letter->width(); ++x) {
                const QPoint at(static_cast<int>(x / 1.25), static_cast<int>(y / 1.25));
                QCOMPARE(letter->isOnButton(QPoint(x, y)), (face.pixel(at) & RGB_MASK) != 0xffffff);
            }
        }
    }

    // Ctrl+= and Ctrl++ zoom in, Ctrl+- out, Ctrl+0 back to 1x; a step that
    // would not fit the screen is not offered, and each change is told.
    void keys() {
        MainWindow form(content.appDir());
        MainWindowPrivate& in = inside(form);
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QList<qreal> told;
        connect(&form, &MainWindow::zoomChanged, this, [&](qreal zoom) { told << zoom; });
        auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form, key, modifiers);
            return form.zoom();
        };
        in.pageView->setFocus();
        QCOMPARE(press(Qt::Key_Equal), 1.25);
        qreal zoom = 1.25;
        while (zoom < largestZoom())
            zoom = press(Qt::Key_Plus);
        QCOMPARE(zoom, largestZoom());
        QCOMPARE(press(Qt::Key_Equal), largestZoom());  // no further
        QCOMPARE(press(Qt::Key_Minus), zoom::smaller(largestZoom()));
        in.searchBox->setFocus();  // the edit boxes pass them on
        QCOMPARE(press(Qt::Key_0), 1.0);
        QCOMPARE(press(Qt::Key_Minus), 1.0);  // no step below 1x
        QList<qreal> expected;
        for (qreal step = 1.25; step <= largestZoom(); step += 0.25)
            expected << step;
        expected << zoom::smaller(largestZoom());
        if (expected.last() != 1.0)
            expected << 1.0;
        QCOMPARE(told, expected);
        QVERIFY(!form.setZoom(1.1));  // not a step
        QVERIFY(!form.setZoom(largestZoom() + 0.25));
    }

    // The find dialog and the dictionary search window follow the window's
    // zoom: one open before a step, one opened after it, and both back at 1x.
    void searchWindowsFollow() {
        MainWindow form(content.appDir());
        MainWindowPrivate& in = inside(form);
        form.show();
        form.onFindInPage();
        FindDialog* find = in.findDialog;
        const QSize findAt1x = find->size();
        const QFont findFontAt1x = find->font();
        const qreal zoom = largestZoom();
        QVERIFY(form.setZoom(zoom));
        form.onArticleSearch();
        ArticleSearchWindow* search = in.articleSearchWindow;
        search->waitForIndexing();
        QCOMPARE(find->font(), zoom::scaledFont(findFontAt1x, zoom));
        QCOMPARE(find->findChild<QLineEdit*>(QStringLiteral("findWhat"))->font(), find->font());
        QVERIFY(find->width() > findAt1x.width() && find->height() > findAt1x.height());
        QCOMPARE(search->size(), zoom::scaled(QSize(520, 380), zoom));
        QCOMPARE(search->wordsBox->font().pixelSize(), zoom::scaled(11, zoom));
        const QRect hitListZoomed = search->hitList->geometry();
        QVERIFY(form.setZoom(1.0));
        QCOMPARE(find->size(), findAt1x);
        QCOMPARE(search->size(), QSize(520, 380));
        QCOMPARE(search->wordsBox->font().pixelSize(), 11);
        QCOMPARE(hitListZoomed, zoom::scaled(search->hitList->geometry(), zoom));
    }

    // A hint at a zoom is the 1x balloon, every measure times the zoom (a
    // text too short to be wrapped).
    void hint() {
        BalloonHint hint;
        const QPoint mouse(600, 500);
        hint.showHint(QStringLiteral("Закрыть"), mouse);
        const QSize at1x = hint.size();
        for (const qreal zoom : {1.25, 2.0}) {
            hint.setZoom(zoom);
            hint.showHint(QStringLiteral("Закрыть"), mouse);
            QCOMPARE(hint.size(), zoom::scaled(at1x, zoom));
            QCOMPARE(hint.geometry().bottomLeft(), mouse - QPoint(0, 1));  // the pointer's tip at the mouse
        }
    }

    // The zoom of the last run: the viewer's one setting, "zoom" of
    // organisation and application "slovar"; 1 without it.
    void setting() {
        QSettings settings(QStringLiteral("slovar"), QStringLiteral("slovar"));
        settings.remove(QStringLiteral("zoom"));
        settings.sync();
        QCOMPARE(zoom::saved(), 1.0);
        zoom::save(1.75);
        QCOMPARE(zoom::saved(), 1.75);
        QVERIFY(QFile::exists(settingsDir.filePath(QStringLiteral("slovar/slovar.conf"))));
        settings.setValue(QStringLiteral("zoom"), QStringLiteral("huge"));
        settings.sync();
        QCOMPARE(zoom::saved(), 1.0);
        settings.setValue(QStringLiteral("zoom"), 3.5);
        settings.sync();
        QCOMPARE(zoom::saved(), 1.0);
    }
};

QTEST_MAIN(TestZoom)
#include "tst_zoom.moc"
