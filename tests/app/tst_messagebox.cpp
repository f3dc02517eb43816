// Message boxes stay within the screen whatever their text, and Ctrl+C
// copies the full text.
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

#include "app/messagebox.h"

using namespace slovar;

// Each row takes a box through the whole path: fitToScreen, show, measure the frame, press the
// copy keys. Shown and copied text are checked separately, since shortening changes the first and
// must leave the second whole.
class TestMessageBox : public QObject {
    Q_OBJECT
private slots:
    void fitsTheScreen_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shortened");
        const QString name = QString(100 * 1024, QLatin1Char('w')) + QStringLiteral(".rtf");
        // clang-format off
        QTest::newRow("short") << QStringLiteral("File not found.") << false;
        // One unbroken run of 102400 letters has no space to wrap at, so wrapping at words cannot
        // bring the width down. The next row has 20000 such places and is too tall instead.
        QTest::newRow("100 KB page name") << QStringLiteral("Cannot open file ") + name << true;
        QTest::newRow("long words") << QStringLiteral("слово ").repeated(20000) << true;
        QTest::newRow("many lines") << QStringLiteral("line\n").repeated(500) + QStringLiteral("end") << true;
        QTest::newRow("not-found text of 255 characters")
            << QStringLiteral("Слово \"") + QString(255, QChar(0x416)) + QStringLiteral("\"не найдено\r") << true;
        // clang-format on
    }
    void fitsTheScreen() {
        QFETCH(QString, text);
        QFETCH(bool, shortened);
        QMessageBox box(QMessageBox::Critical, QStringLiteral("slovar"), text, QMessageBox::Ok);
        // With Qt's default the format is guessed, and a text that looks like markup would be laid
        // out as rich text.
        box.setTextFormat(Qt::PlainText);
        fitToScreen(box);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(box.frameGeometry().width() <= screen.width(),
                 qPrintable(QString::number(box.frameGeometry().width())));
        QVERIFY2(box.frameGeometry().height() <= screen.height(),
                 qPrintable(QString::number(box.frameGeometry().height())));
        // Checked both ways: the short text must come out untouched, the long ones must differ.
        QCOMPARE(box.text() != text, shortened);
        if (shortened) {
            // The cut lies in the middle. The page name keeps "Canno" at the start and "rtf" at
            // the end, with an ellipsis (U+2026) in between.
            QVERIFY(box.text().contains(QChar(0x2026)));
            QVERIFY(box.text().startsWith(text.left(5)));
            QVERIFY(box.text().endsWith(text.right(3)));
        }
        // Emptied first, so that a match further down comes from the key press and not from an
        // earlier row.
        QGuiApplication::clipboard()->clear();
        box.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        QTest::keySequence(QApplication::focusWidget() ? QApplication::focusWidget() : &box, QKeySequence::Copy);
        if (shortened)
            QCOMPARE(QGuiApplication::clipboard()->text(), text);
    }
};

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
