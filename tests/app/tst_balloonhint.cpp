// Balloon hint measures: window size from the text, wrap width, and the four
// placements tried in order around the mouse.
#include <QApplication>
#include <QTest>

#include "app/balloonhint.h"

using namespace slovar;
using balloon::Placement;

// Lets QTest carry a Placement in a data column and QFETCH read it back.
Q_DECLARE_METATYPE(Placement)

class TestBalloonHint : public QObject {
    Q_OBJECT
private slots:
    // The expected window is the text plus 29 in width and 24 in height, the width counted as at
    // least 46: 120 + 29 = 149 and 13 + 24 = 37.
    void windowSize_data() {
        QTest::addColumn<QSize>("text");
        QTest::addColumn<QSize>("window");
        // clang-format off
        QTest::newRow("wide text") << QSize(120, 13) << QSize(149, 37);
        QTest::newRow("text exactly 46 wide") << QSize(46, 13) << QSize(75, 37);
        // 20 is raised to 46 before the margin is added, so this row expects the same 75 as the
        // one above.
        QTest::newRow("narrow text counts as 46") << QSize(20, 13) << QSize(75, 37);
        QTest::newRow("two wrapped lines") << QSize(256, 26) << QSize(285, 50);
        // clang-format on
    }
    void windowSize() {
        QFETCH(QSize, text);
        QFETCH(QSize, window);
        QCOMPARE(balloon::windowSize(text), window);
    }

    void wrapWidth() {
        QCOMPARE(balloon::wrapWidth(QSize(1024, 768)), 256);
        // A quarter of the screen width, rounded down: 801 / 4 = 200.25 gives 200.
        QCOMPARE(balloon::wrapWidth(QSize(801, 600)), 200);
    }

    void placement_data() {
        QTest::addColumn<QPoint>("mouse");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<Placement>("expected");
        QTest::addColumn<QRect>("rect");
        // One corner of the balloon lies at the mouse. Above right of (500, 400) the 100 by 40
        // balloon starts at y = 400 - 40 = 360; below left of (500, 10) it starts at x = 500 - 100
        // = 400.
        const QSize s(100, 40);
        // clang-format off
        QTest::newRow("room everywhere: above right") << QPoint(500, 400) << s << Placement::AboveRight << QRect(500, 360, 100, 40);
        QTest::newRow("near the top: below left") << QPoint(500, 10) << s << Placement::BelowLeft << QRect(400, 10, 100, 40);
        QTest::newRow("near the right edge: below left") << QPoint(1000, 400) << s << Placement::BelowLeft << QRect(900, 400, 100, 40);
        QTest::newRow("top right corner: below left") << QPoint(1020, 5) << s << Placement::BelowLeft << QRect(920, 5, 100, 40);
        QTest::newRow("top left corner: below right") << QPoint(30, 5) << s << Placement::BelowRight << QRect(30, 5, 100, 40);
        // Three placements fail before this one: both on the right would reach x = 1100 on a
        // screen 1024 wide, and below left would reach y = 800 on one 768 high.
        QTest::newRow("bottom right corner: above left") << QPoint(1000, 760) << s << Placement::AboveLeft << QRect(900, 720, 100, 40);
        // Touching the edges still fits: 924 + 100 = 1024 and 40 - 40 = 0.
        QTest::newRow("exactly fits above right") << QPoint(924, 40) << s << Placement::AboveRight << QRect(924, 0, 100, 40);
        // The rectangle is not moved back onto the screen: 10 - 2000 = -1990 and 10 - 40 = -30.
        QTest::newRow("nothing fits: the last tried") << QPoint(10, 10) << QSize(2000, 40) << Placement::AboveLeft << QRect(-1990, -30, 2000, 40);
        // clang-format on
    }
    void placement() {
        QFETCH(QPoint, mouse);
        QFETCH(QSize, size);
        QFETCH(Placement, expected);
        QFETCH(QRect, rect);
        const QRect screen(0, 0, 1024, 768);
        const Placement chosen = balloon::choose(mouse, size, screen);
        QCOMPARE(chosen, expected);
        QCOMPARE(balloon::rectFor(chosen, mouse, size), rect);
    }

    // The widget: its size follows the measured text and it keeps the
    // placement it chose.
    void shownBalloon() {
        BalloonHint hint;
        hint.showHint(QStringLiteral("Поиск слов для кроссворда с неизвестными буквами"), QPoint(300, 300));
        QVERIFY(hint.isVisible());
        const QFontMetrics metrics(hint.font());
        const QScreen* screen = QGuiApplication::primaryScreen();
        // Repeats the measurement with the widget's own font, so the expected size does not depend
        // on the fonts installed. The height of 100000 leaves the width as the only limit.
        const QRect text =
            metrics.boundingRect(QRect(0, 0, screen->geometry().width() / 4, 100000), Qt::TextWordWrap, hint.text());
        QCOMPARE(hint.size(), balloon::windowSize(text.size()));
        QVERIFY(text.height() > metrics.height());  // the long hint wraps
        QCOMPARE(hint.placement(), Placement::AboveRight);
        // QRect's bottom is y + height - 1, so a balloon that ends at the mouse's y of 300 reports
        // 299.
        QCOMPARE(hint.geometry().bottomLeft(), QPoint(300, 299));
    }

    // Resting on a control with a hint shows the balloon after half a second
    // and hides it again after two and a half; Qt's own tooltip is eaten.
    void timing() {
        QWidget window;
        window.resize(200, 200);
        auto* control = new QWidget(&window);
        control->setGeometry(50, 50, 40, 40);
        control->setToolTip(QStringLiteral("Свернуть"));
        window.show();
        BalloonHint hint;
        hint.attach(control);
        // The event is sent by hand, so the test needs no real pointer over the control.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(control, &enter);
        QVERIFY(!hint.isVisible());
        // The timeouts here are upper bounds with slack for a slow machine; the check passes as
        // soon as the balloon shows.
        QTRY_VERIFY_WITH_TIMEOUT(hint.isVisible(), 2000);
        QCOMPARE(hint.text(), QStringLiteral("Свернуть"));
        QTRY_VERIFY_WITH_TIMEOUT(!hint.isVisible(), 4000);
        // Sent once the balloon has hidden again, to check that a tooltip request does not bring
        // it back.
        QHelpEvent tip(QEvent::ToolTip, QPoint(5, 5), control->mapToGlobal(QPoint(5, 5)));
        QVERIFY(!QApplication::sendEvent(control, &tip) || tip.isAccepted());
        QTest::qWait(300);
        QVERIFY(!hint.isVisible());
    }
};

QTEST_MAIN(TestBalloonHint)
#include "tst_balloonhint.moc"
