// Big pages in the viewer widget: the first screen of a page of 100 MB while
// the rest is built from the event loop, and a big page laid out anew at
// another zoom, width or font a slice at a time, keeping the reader's line,
// the selection and any edit.
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QtTest>
#include <string>

#include "pages/pageload.h"
#include "pages/richdocument.h"
#include "app/richedit.h"
#include "pages/rtfreader.h"

using slovar::RichDocument;
using slovar::RichEdit;

namespace {

// A page of articles written as a word processor writes them (Cyrillic as
// \'hh escapes), of about `bytes` bytes; the last one's headword is ЯРМАРКА.
std::string articlePage(std::size_t bytes) {
    // "СЛОВО n, ср. Толкование слова." in Windows-1251 escapes.
    const std::string head = "\\'d1\\'cb\\'ce\\'c2\\'ce";
    const std::string body =
        "\\'d2\\'ee\\'eb\\'ea\\'ee\\'e2\\'e0\\'ed\\'e8\\'e5 \\'f1\\'eb\\'ee\\'e2\\'e0, \\'e8 \\'e5\\'f9\\'b8.";
    std::string page = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fcharset204 Arial;}}\\uc1\\pard\\f0\\fs20 ";
    page.reserve(bytes + 256);
    for (int n = 1; page.size() < bytes; ++n)
        page += "\\pard\\fi-284\\li284{\\b " + head + " " + std::to_string(n) + "}, {\\i \\'f1\\'f0.} " + body + " " +
                body + "\\par\r\n";
    page += "{\\b \\'df\\'d0\\'cc\\'c0\\'d0\\'ca\\'c0} " + body + "}";
    return page;
}

// A page that is one paragraph of words, some of them \'hh escapes, some
// bold, about `bytes` long; its format (centred) is set only at its end, and
// a short paragraph ending in "КОНЕЦ" follows.
std::string oneParagraphPage(std::size_t bytes) {
    std::string page = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fcharset204 Arial;}}\\pard ";
    page.reserve(bytes + 256);
    for (int n = 1; page.size() < bytes; ++n)
        page += "word" + std::to_string(n) + (n % 7 == 0 ? " {\\b \\'f1\\'eb\\'ee\\'e2\\'ee} " : " ");
    page += "\\qc\\par\\pard \\'ca\\'ce\\'cd\\'c5\\'d6}";
    return page;
}

void writePage(const QTemporaryDir& dir, const char* name, const std::string& page) {
    QFile file(dir.filePath(QString::fromLatin1(name)));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(page.data(), static_cast<qint64>(page.size()));
}

QString firstArticle() { return QStringLiteral("СЛОВО 1, ср. Толкование слова, и ещё. Толкование слова, и ещё."); }

// A page of `count` articles, one a paragraph, as the reader gives it.
RichDocument articles(int count) {
    RichDocument doc;
    for (int i = 0; i < count; ++i) {
        slovar::Paragraph& p = doc.paragraphs.emplace_back();
        slovar::TextRun head{QStringLiteral("СЛОВО%1").arg(i).toStdU16String(), {}};
        head.format.bold = true;
        p.runs.push_back(head);
        p.runs.push_back({QStringLiteral(" — толкование слова номер %1, с примерами.").arg(i).toStdU16String(), {}});
    }
    return doc;
}

// Counts the turns of the event loop, a timer's shot each.
struct LoopTurns {
    QTimer timer;
    int turns = 0;
    LoopTurns() {
        QObject::connect(&timer, &QTimer::timeout, [this] { ++turns; });
        timer.start(1);
    }
};

}  // namespace

class BigPageTest : public QObject {
    Q_OBJECT

private slots:
    // A page of 100 MB shows its first screen, and the window goes on
    // answering while the rest is built; a word at its very end opens at once.
    void firstScreenOf100MBPage() {
        QTemporaryDir dir;
        {
            QFile file(dir.filePath(QStringLiteral("huge.rtf")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            const std::string page = articlePage((std::size_t{100} << 20) - 4096);
            file.write(page.data(), static_cast<qint64>(page.size()));
        }
        RichEdit edit;
        edit.resize(600, 400);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        edit.showDocument(slovar::loadPageFile(dir.path().toStdString() + "/", "huge.rtf"));
        edit.viewport()->repaint();

        // The first screen: the page's first article at the top.
        QCOMPARE(edit.document()->begin().text(), firstArticle());
        QCOMPARE(edit.cursorForPosition(QPoint(2, 2)).block().text(), firstArticle());
        QVERIFY(!edit.pageComplete());
        const std::u16string& text = edit.viewerText();
        QVERIFY(text.size() > 20'000'000);

        // The loop turns while the rest of the page is built.
        LoopTurns loop;
        const int heldBefore = edit.document()->characterCount();
        QTRY_VERIFY(loop.turns >= 20);
        QVERIFY(edit.document()->characterCount() > heldBefore);
        QVERIFY(!edit.pageComplete());

        // The last article's headword, opened as a hit is.
        const int fair = static_cast<int>(QString::fromStdU16String(text).lastIndexOf(QStringLiteral("ЯРМАРКА")));
        QVERIFY(fair > 0);
        edit.setSelection(fair, 7);
        QCOMPARE(edit.textCursor().selectedText(), QStringLiteral("ЯРМАРКА"));
        QCOMPARE(edit.selStart(), fair);
        edit.clearPage();
    }

    // A page of one long paragraph shows its first screen from the start of
    // the paragraph while the rest is read and built; the window goes on
    // answering, and the page is in the end as the reader reads it whole:
    // the same text, the paragraph's format, a word at its end opened
    // selected.
    void onePageLongParagraph() {
        QTemporaryDir dir;
        const std::string bytes = oneParagraphPage(std::size_t{24} << 20);
        writePage(dir, "paragraph.rtf", bytes);
        const std::u16string whole = slovar::readRichText(bytes).plainText();
        RichEdit edit;
        edit.resize(600, 400);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        LoopTurns loop;
        edit.showDocument(slovar::loadPageFile(dir.path().toStdString() + "/", "paragraph.rtf"));
        edit.viewport()->repaint();
        QVERIFY(!edit.pageComplete());
        QVERIFY(edit.document()->characterCount() < 100'000);
        QVERIFY(edit.document()->begin().text().startsWith(QStringLiteral("word1 word2 word3")));
        QVERIFY(edit.cursorForPosition(QPoint(2, 2)).block() == edit.document()->begin());
        // Selection and the line in view work on what is shown meanwhile.
        edit.setSelection(6, 5);
        QCOMPARE(edit.textCursor().selectedText(), QStringLiteral("word2"));
        QCOMPARE(edit.topOffset(), 0);

        QTRY_VERIFY_WITH_TIMEOUT(edit.pageComplete(), 60000);
        QVERIFY(loop.turns > 20);
        QCOMPARE(edit.viewerText().size(), whole.size());
        QVERIFY(edit.viewerText() == whole);
        QCOMPARE(edit.document()->begin().blockFormat().alignment(), Qt::AlignHCenter);
        QCOMPARE(edit.selStart(), 6);
        QCOMPARE(edit.selLength(), 5);
        const int last = static_cast<int>(whole.size()) - 5;
        edit.setSelection(last, 5);
        QCOMPARE(edit.textCursor().selectedText(), QStringLiteral("КОНЕЦ"));
        QCOMPARE(edit.textCursor().block().blockFormat().alignment(), Qt::AlignLeft);
    }

    // A plain page of one long line, and one of lines ending in CR LF, a lone
    // CR or a lone LF, is shown from its first part while the rest is read,
    // and is in the end the same text.
    void plainPageReadInTheBackground_data() {
        QTest::addColumn<bool>("lines");
        QTest::newRow("one line") << false;
        QTest::newRow("lines") << true;
    }
    void plainPageReadInTheBackground() {
        QFETCH(bool, lines);
        QTemporaryDir dir;
        std::string bytes;
        const char* const ends[] = {"\r\n", "\r", "\n"};
        for (int n = 1; bytes.size() < (std::size_t{12} << 20); ++n)
            bytes += "\xf1\xeb\xee\xe2\xee" + std::to_string(n) + (lines && n % 9 == 0 ? ends[n % 3] : " ");
        bytes += "\xca\xce\xcd\xc5\xd6";
        writePage(dir, "plain.txt", bytes);
        const std::u16string whole = *slovar::readPage(bytes).plainPage;
        RichEdit edit;
        edit.resize(600, 400);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        RichDocument page = slovar::loadPageFile(dir.path().toStdString() + "/", "plain.txt");
        QVERIFY(page.rest);
        QVERIFY(page.plainPage->size() < whole.size() / 4);
        edit.showDocument(std::move(page));
        QVERIFY(edit.document()->begin().text().startsWith(QStringLiteral("слово1 слово2")));
        QTRY_VERIFY_WITH_TIMEOUT(edit.pageComplete(), 60000);
        QVERIFY(edit.viewerText() == whole);
        QCOMPARE(QString::fromStdU16String(edit.viewerText()).right(5), QStringLiteral("КОНЕЦ"));
        edit.setSelection(static_cast<int>(whole.size()) - 5, 5);
        QCOMPARE(edit.textCursor().selectedText(), QStringLiteral("КОНЕЦ"));
        // The text from the blocks themselves, as an edit would have it.
        QTextCursor end(edit.document());
        end.movePosition(QTextCursor::End);
        end.insertText(QStringLiteral("!"));
        QVERIFY(edit.viewerText() == whole + u"!");
    }

    // A word far down a page still being read is opened selected at once:
    // the viewer waits for the page, and the text and offsets are the whole
    // page's.
    void wordBeyondWhatIsReadOpensSelected() {
        QTemporaryDir dir;
        writePage(dir, "huge.rtf", articlePage(std::size_t{16} << 20));
        RichEdit edit;
        edit.resize(600, 400);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        RichDocument page = slovar::loadPageFile(dir.path().toStdString() + "/", "huge.rtf");
        QVERIFY(page.rest);
        const std::u16string whole = page.plainText();
        const int fair = static_cast<int>(QString::fromStdU16String(whole).lastIndexOf(QStringLiteral("ЯРМАРКА")));
        QVERIFY(fair > 0);
        // Shown before it is read, and opened at once.
        edit.showDocument(slovar::loadPageFile(dir.path().toStdString() + "/", "huge.rtf"));
        edit.setSelection(fair, 7);
        QCOMPARE(edit.textCursor().selectedText(), QStringLiteral("ЯРМАРКА"));
        QCOMPARE(edit.selStart(), fair);
        QVERIFY(edit.viewerText() == whole);
        // Shown once read, as an opened hit is.
        edit.showDocument(std::move(page));
        edit.setSelection(fair, 7);
        QCOMPARE(edit.textCursor().selectedText(), QStringLiteral("ЯРМАРКА"));
        QTRY_VERIFY_WITH_TIMEOUT(edit.pageComplete(), 60000);
        QCOMPARE(edit.selStart(), fair);
        QVERIFY(edit.viewerText() == whole);
    }

    // A big page shown whole and laid out anew keeps the line read, the
    // selection and an edit, and is copied a slice at a time.
    void layingOutAnewKeepsThePlace_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("zoom") << QStringLiteral("zoom");
        QTest::newRow("width") << QStringLiteral("width");
        QTest::newRow("font") << QStringLiteral("font");
    }
    void layingOutAnewKeepsThePlace() {
        QFETCH(QString, change);
        RichEdit edit;
        edit.resize(500, 300);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        edit.showDocument(articles(20000));
        edit.completePage();
        // An edit at the top, a selection deep in the page and the reader
        // halfway down.
        QTextCursor top(edit.document());
        top.insertText(QStringLiteral("Моя заметка. "));
        const QString before = QString::fromStdU16String(edit.viewerText());
        const int word = static_cast<int>(before.indexOf(QStringLiteral("СЛОВО15000")));
        const int line = static_cast<int>(before.indexOf(QStringLiteral("СЛОВО10000")));
        edit.setSelection(word, 10);
        edit.scrollToOffset(line);
        QCOMPARE(edit.topOffset(), line);

        if (change == QStringLiteral("zoom")) {
            edit.setZoom(1.5, line);
        } else if (change == QStringLiteral("width")) {
            edit.resize(650, 300);
        } else {
            QFont larger = edit.font();
            larger.setPointSizeF(larger.pointSizeF() * 1.5);
            edit.setFont(larger);
        }
        // A window of the copy at first, with the reader's line at the top.
        QVERIFY(!edit.pageComplete());
        QVERIFY(edit.document()->characterCount() < before.size() / 10);
        QCOMPARE(edit.topOffset(), line);
        QCOMPARE(edit.selStart(), word);
        QCOMPARE(edit.selLength(), 10);

        LoopTurns loop;
        QTRY_VERIFY_WITH_TIMEOUT(edit.pageComplete(), 60000);
        QVERIFY(loop.turns > 5);
        QCOMPARE(QString::fromStdU16String(edit.viewerText()), before);
        QCOMPARE(edit.textCursor().selectedText(), QStringLiteral("СЛОВО15000"));
        QCOMPARE(edit.selStart(), word);
        QCOMPARE(edit.topOffset(), line);
        // The copy keeps the formats: the headwords are still bold.
        QTextCursor at(edit.document());
        at.setPosition(edit.document()->findBlockByNumber(5).position() + 2);
        QVERIFY(at.charFormat().fontWeight() == QFont::Bold);
    }
};

QTEST_MAIN(BigPageTest)
#include "bigpage_test.moc"
