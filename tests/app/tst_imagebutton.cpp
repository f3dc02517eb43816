// The image button's mouse rules, driven by mouse sequences.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include "app/accessibility.h"
#include "app/imagebutton.h"

using slovar::ImageButton;

namespace {

// Builds a small ImageButton, feeds it synthetic mouse events and checks which face shows, how
// many clicks are emitted and whether a press is held. Stage supplies the window, the button and a
// second window; activate() chooses which window is active, play() turns a short text into events
// through send(), and the tests then read the button's state and a signal spy. A window has to be
// activated before a sequence is played, because the mouse-over face depends on it. The four
// colours differ, so a grabbed pixel tells what was painted there.
constexpr QRgb kKey = qRgb(231, 101, 26);
constexpr QRgb kNormal = qRgb(200, 0, 0);
constexpr QRgb kOver = qRgb(0, 0, 200);
constexpr QRgb kGround = qRgb(0, 200, 0);

// A face 28 x 18 on a 30 x 20 button, with a 5 x 5 block of key colour at its top left.
QImage face(QRgb colour) {
    // The format has no alpha, so the key colour is an ordinary opaque colour here.
    QImage image(28, 18, QImage::Format_RGB32);
    image.fill(colour);
    // Key pixels have x and y from 0 to 4, so (2,2) is on the key colour and (10,10) on the face.
    // The image ends at x 27 and y 17, which puts (28,5) and (29,19) inside the button's 30 x 20
    // rectangle but beyond the face.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            image.setPixel(x, y, kKey);
    return image;
}

struct Stage {
    QWidget window;
    QWidget other;  // a second window to take the activation
    // Owned by window, its parent, which deletes it; Stage must not.
    ImageButton* button;
    Stage() {
        QPalette palette = window.palette();
        // With this palette and the automatic fill the window paints its ground in kGround, which
        // is what paintsFaceAndGround() looks for beyond the face.
        palette.setColor(QPalette::Window, QColor(kGround));
        window.setPalette(palette);
        window.setAutoFillBackground(true);
        window.resize(100, 80);
        button = new ImageButton(QStringLiteral("pageForwardButton"), face(kNormal), face(kOver), kKey, &window);
        button->setGeometry(10, 10, 30, 20);
        window.show();
        other.resize(50, 50);
        other.move(300, 300);
    }
    void activate(QWidget* w) {
        w->show();
        // activateWindow() is a request to the window system that may be granted later.
        // setActiveWindow() changes Qt's own record at once, so a test can check isActiveWindow()
        // straight after.
        w->activateWindow();
        QApplication::setActiveWindow(w);
    }
};

void send(QWidget* target, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint pos) {
    // The event carries the position both in the target's coordinates and on the screen.
    // sendEvent() delivers it before returning, so it may live on the stack and the button's state
    // can be read right after the call.
    QMouseEvent event(type, pos, target->mapToGlobal(pos), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Runs a sequence like "m10,10 p10,10 r10,10": m move, p/r left press and
// release, P/R right press and release, d left double-click press, h move with
// the left button held.
void play(ImageButton* button, const QString& sequence) {
    // Kept across the steps, so each event reports the buttons that earlier steps left down.
    Qt::MouseButtons held;
    for (const QString& step : sequence.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList xy = step.mid(1).split(QLatin1Char(','));
        // "p10,10" gives (10,10). A coordinate that is left out becomes 0, because value() returns
        // an empty string past the end.
        const QPoint pos(xy.value(0).toInt(), xy.value(1).toInt());
        // clang-format off
        switch (step.at(0).toLatin1()) {
        case 'm': send(button, QEvent::MouseMove, Qt::NoButton, held, pos); break;
        // Sends the same as m: the held buttons come from an earlier p, d or P, and h just makes a
        // dragging sequence easier to read.
        case 'h': send(button, QEvent::MouseMove, Qt::NoButton, held, pos); break;
        // As in Qt's own events, a press already counts its button among those held, and a release
        // no longer does. So held changes before the event is sent.
        case 'p': held |= Qt::LeftButton; send(button, QEvent::MouseButtonPress, Qt::LeftButton, held, pos); break;
        case 'd': held |= Qt::LeftButton; send(button, QEvent::MouseButtonDblClick, Qt::LeftButton, held, pos); break;
        case 'r': held &= ~Qt::MouseButtons(Qt::LeftButton); send(button, QEvent::MouseButtonRelease, Qt::LeftButton, held, pos); break;
        case 'P': held |= Qt::RightButton; send(button, QEvent::MouseButtonPress, Qt::RightButton, held, pos); break;
        case 'R': held &= ~Qt::MouseButtons(Qt::RightButton); send(button, QEvent::MouseButtonRelease, Qt::RightButton, held, pos); break;
        default: qFatal("bad step %s", qPrintable(step));
        }
        // clang-format on
    }
}

}  // namespace

// Each test that needs a button builds its own window, so no hover or held state passes from one
// test or row to the next.
class TestImageButton : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { slovar::installAccessibility(); }

    void mouseRules_data() {
        // The active column picks which Stage window is activated before the sequence. The last
        // three columns describe the button after the last step, not along the way.
        QTest::addColumn<QString>("sequence");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("overFace");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<bool>("held");

        // clang-format off
        QTest::newRow("move onto the face") << "m10,10" << true << true << 0 << false;
        QTest::newRow("move onto a key-colour pixel") << "m2,2" << true << false << 0 << false;
        QTest::newRow("move into the rectangle beyond the face") << "m29,19" << true << false << 0 << false;
        QTest::newRow("move on, then off onto the key colour") << "m10,10 m2,2" << true << false << 0 << false;
        QTest::newRow("move on, then beyond the face") << "m10,10 m28,5" << true << false << 0 << false;
        QTest::newRow("click") << "m10,10 p10,10 r10,10" << true << true << 1 << false;
        QTest::newRow("press shows the normal face") << "m10,10 p10,10" << true << false << 0 << true;
        // Moving back to (10,10) with the button down does not bring the mouse-over face back;
        // that waits for the release.
        QTest::newRow("held press ignores moves") << "p10,10 h2,2 h10,10" << true << false << 0 << true;
        QTest::newRow("press on the key colour does nothing") << "p2,2 r2,2" << true << false << 0 << false;
        QTest::newRow("press beyond the face does nothing") << "p29,19 r29,19" << true << false << 0 << false;
        QTest::newRow("release outside the rectangle") << "p10,10 h50,50 r50,50" << true << false << 0 << false;
        // A press needs the face, but a release needs just the rectangle: (2,2) is a key-colour
        // pixel, yet the click counts and the mouse-over face shows.
        QTest::newRow("release on a key-colour pixel inside") << "p10,10 r2,2" << true << true << 1 << false;
        QTest::newRow("release in the rectangle beyond the face") << "p10,10 r29,19" << true << true << 1 << false;
        QTest::newRow("right button does nothing") << "P10,10 R10,10" << true << false << 0 << false;
        QTest::newRow("right button keeps the mouse-over face") << "m10,10 P10,10 R10,10" << true << true << 0 << false;
        QTest::newRow("release without a press") << "r10,10" << true << false << 0 << false;
        // Qt sends the second press of a double-click as its own event type. It has to act like a
        // plain press, or the second release would give no click.
        QTest::newRow("double-click clicks twice") << "p10,10 r10,10 d10,10 r10,10" << true << true << 2 << false;
        QTest::newRow("inactive window: no mouse-over face") << "m10,10" << false << false << 0 << false;
        // Activation governs the mouse-over face, not the click, which is still emitted once.
        QTest::newRow("inactive window: click keeps the face") << "p10,10 r10,10" << false << false << 1 << false;
        // clang-format on
    }

    void mouseRules() {
        QFETCH(QString, sequence);
        QFETCH(bool, active);
        QFETCH(bool, overFace);
        QFETCH(int, clicks);
        QFETCH(bool, held);

        Stage stage;
        stage.activate(active ? &stage.window : &stage.other);
        // Checks the precondition first, so a failed activation is not mistaken for a wrong mouse
        // rule.
        QCOMPARE(stage.button->isActiveWindow(), active);
        // The spy records from its creation on, so it has to exist before the sequence is played.
        QSignalSpy clicked(stage.button, &ImageButton::clicked);
        play(stage.button, sequence);
        QCOMPARE(stage.button->overFaceShown(), overFace);
        QCOMPARE(clicked.count(), clicks);
        QCOMPARE(stage.button->isHeld(), held);
    }

    // The point test uses the face shown: a mouse-over face with a different
    // key-colour area decides while it shows.
    void pointTestUsesTheFaceShown() {
        QWidget window;
        QImage over = face(kOver);
        // Pixel (15,10) is key colour in the mouse-over face alone. The same point is therefore on
        // the button while the normal face shows, and off it once the move to (10,10) has changed
        // the face.
        over.setPixel(15, 10, kKey);
        auto* button = new ImageButton(QStringLiteral("b"), face(kNormal), over, kKey, &window);
        button->setGeometry(0, 0, 30, 20);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(button->isOnButton(QPoint(15, 10)));
        play(button, QStringLiteral("m10,10"));
        QVERIFY(!button->isOnButton(QPoint(15, 10)));
        play(button, QStringLiteral("m15,10"));
        QVERIFY(!button->overFaceShown());
    }

    // The pointer may leave so fast that no move reaches the button: the
    // 100 ms re-test brings the normal face back, also when another window
    // of ours (not modal) became active before it (a click on the find
    // button right after leaving a letter button opens the find dialog).
    void retestRestoresTheNormalFace_data() {
        QTest::addColumn<bool>("otherWindowOpens");
        QTest::newRow("pointer left") << false;
        QTest::newRow("pointer left, another window opened") << true;
    }
    void retestRestoresTheNormalFace() {
        QFETCH(bool, otherWindowOpens);
        Stage stage;
        stage.activate(&stage.window);
        // The re-test looks at the real pointer, which a sent event does not move. Without this
        // the face would go back during the wait below.
        QCursor::setPos(stage.button->mapToGlobal(QPoint(10, 10)));
        play(stage.button, QStringLiteral("m10,10"));
        QVERIFY(stage.button->overFaceShown());
        QTest::qWait(3 * ImageButton::kRetestMs);
        QVERIFY(stage.button->overFaceShown());  // still on the button
        QCursor::setPos(QPoint(900, 900));
        if (otherWindowOpens) {
            stage.activate(&stage.other);
            QVERIFY(!stage.window.isActiveWindow());
        }
        // Polls while running the event loop, which the re-test's timer needs in order to fire.
        QTRY_VERIFY(!stage.button->overFaceShown());
        QVERIFY(!stage.button->isHeld());
    }

    // Face at its own size at the top left, the rest in the parent's colour.
    void paintsFaceAndGround() {
        Stage stage;
        stage.activate(&stage.window);
        // RGB_MASK removes the alpha byte in the comparisons below, since the grabbed image may
        // store it differently from the constants.
        const QImage shot = stage.button->grab().toImage();
        QCOMPARE(shot.pixel(10, 10) & RGB_MASK, kNormal & RGB_MASK);
        QCOMPARE(shot.pixel(1, 1) & RGB_MASK, kKey & RGB_MASK);  // key pixels are drawn
        QCOMPARE(shot.pixel(29, 19) & RGB_MASK, kGround & RGB_MASK);
        QCOMPARE(shot.pixel(28, 5) & RGB_MASK, kGround & RGB_MASK);
        play(stage.button, QStringLiteral("m10,10"));
        QCOMPARE(stage.button->grab().toImage().pixel(10, 10) & RGB_MASK, kOver & RGB_MASK);
    }

    void takesNoFocus() {
        Stage stage;
        QCOMPARE(stage.button->focusPolicy(), Qt::NoFocus);
    }

    void accessibleAsPushButton() {
        Stage stage;
        stage.button->setAccessibleName(QStringLiteral("Листать вперед"));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(stage.button);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Листать вперед"));
        QAccessibleActionInterface* actions = iface->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        QSignalSpy clicked(stage.button, &ImageButton::clicked);
        // The press action stands for a whole click: one signal without any mouse event.
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(clicked.count(), 1);
    }
};

QTEST_MAIN(TestImageButton)
#include "tst_imagebutton.moc"
