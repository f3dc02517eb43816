// The viewer widget alone: viewer offsets through the widget, scrolling a
// selection into view, and a selection that shows only with the focus.
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include "pages/richdocument.h"
#include "app/richedit.h"
#include "pages/rtfreader.h"
#include "pages/qt/textdocumentbuilder.h"

using slovar::RichDocument;
using slovar::RichEdit;

namespace {

RichDocument documentOf(const QStringList& paragraphs) {
    RichDocument doc;
    for (const QString& text : paragraphs) {
        slovar::Paragraph p;
        if (!text.isEmpty())
            p.runs.push_back({text.toStdU16String(), {}});
        doc.paragraphs.push_back(std::move(p));
    }
    return doc;
}

QStringList numberedLines(int count) {
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("Строка номер %1").arg(i);
    return lines;
}

// Words with spaces, about length characters, none of them with "ЯРМАРКА".
QString wordsOf(int length) {
    QString text;
    for (int i = 0; text.size() < length; ++i)
        text += QStringLiteral("слово%1 ").arg(i % 97);
    return text;
}

// A page as the viewer's text (CR LF breaks): short lines, a paragraph long
// enough to be shown as several blocks, two as long without a space (one of
// stressed letters), and an empty paragraph.
// Its lengths follow the longest block (limit) of the page's kind.
QString pageWithLongParagraphs(int limit = slovar::kPlainPageBlockLimit) {
    QString stressed;
    for (int i = 0; i < limit / 2 + 405; ++i)
        stressed += QStringLiteral("а\u0301");
    return QStringLiteral("Начало\u00a0страницы\r\n") + wordsOf(limit * 5 / 2) + QStringLiteral("\r\n\r\n") +
           QString(limit * 5 / 4, QChar(u'ж')) + QStringLiteral("\r\nж") + stressed +
           QStringLiteral("\r\nКонец ЯРМАРКА");
}

// The same as a plain page, and as rich text whose long paragraphs come as a
// bold and a plain run, and as one run among paragraphs of one run each.
RichDocument plainPageOf(const QString& text) {
    RichDocument doc;
    doc.plainPage = text.toStdU16String();
    return doc;
}

RichDocument richPageOf(const QString& text) {
    const QStringList paragraphs = text.split(QStringLiteral("\r\n"));
    RichDocument doc = documentOf(paragraphs);
    slovar::Paragraph& first = doc.paragraphs[1];
    first.format.leftIndentTwips = 300;
    // The bold run goes past the first cut.
    const std::size_t boldLength = slovar::kRichPageBlockLimit * 5 / 8;
    slovar::TextRun bold{first.runs[0].text.substr(0, boldLength), {}};
    bold.format.bold = true;
    first.runs[0].text.erase(0, boldLength);
    first.runs.insert(first.runs.begin(), bold);
    return doc;
}

// Viewer offset of the start of paragraph i in a document of such lines.
int viewerStartOf(const QStringList& lines, int i) {
    int offset = 0;
    for (int k = 0; k < i; ++k)
        offset += lines[k].size() + 2;
    return offset;
}

}  // namespace

class RichEditTest : public QObject {
    Q_OBJECT

private:
    const QStringList paragraphs_{QStringLiteral("Первая строка"), QString(), QStringLiteral("Вторая — длиннее"),
                                  QStringLiteral("Конец")};

private slots:
    void viewerTextJoinsParagraphsWithCrLf() {
        RichEdit edit;
        edit.showDocument(documentOf(paragraphs_));
        QCOMPARE(QString::fromStdU16String(edit.viewerText()),
                 QStringLiteral("Первая строка\r\n\r\nВторая — длиннее\r\nКонец"));
    }

    void selectionInViewerOffsets_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("selected");  // as the document holds it
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        const QChar br(QChar::ParagraphSeparator);
        // clang-format off
        QTest::newRow("first paragraph") << 0 << 6 << QStringLiteral("Первая") << 0 << 6;
        QTest::newRow("after two breaks") << 17 << 6 << QStringLiteral("Вторая") << 17 << 6;
        QTest::newRow("across breaks") << 7 << 12
                                       << (QStringLiteral("строка") + br + br + QStringLiteral("Вт"))
                                       << 7 << 12;
        QTest::newRow("last paragraph") << 35 << 5 << QStringLiteral("Конец") << 35 << 5;
        QTest::newRow("past the end") << 35 << 100 << QStringLiteral("Конец") << 35 << 5;
        QTest::newRow("caret only") << 23 << 0 << QString() << 23 << 0;
        // clang-format on
    }
    void selectionInViewerOffsets() {
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, selected);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        RichEdit edit;
        edit.resize(400, 200);
        edit.showDocument(documentOf(paragraphs_));
        edit.setSelection(start, length);
        QCOMPARE(edit.textCursor().selectedText(), selected);
        QCOMPARE(edit.selStart(), selStart);
        QCOMPARE(edit.selLength(), selLength);
        // The selection's text read back through viewerText is the same text.
        const auto text = QString::fromStdU16String(edit.viewerText());
        QCOMPARE(text.mid(edit.selStart(), edit.selLength()).replace(QStringLiteral("\r\n"), br()), selected);
    }

    void typedTextMovesTheOffsets() {
        RichEdit edit;
        edit.showDocument(documentOf(paragraphs_));
        QCOMPARE(static_cast<int>(edit.viewerText().size()), 40);
        // The user types a new paragraph at the start of the page.
        QTextCursor cursor(edit.document());
        cursor.insertText(QStringLiteral("Новое"));
        cursor.insertBlock();
        QCOMPARE(QString::fromStdU16String(edit.viewerText()).left(22), QStringLiteral("Новое\r\nПервая строка\r\n"));
        edit.setSelection(7 + 17, 6);
        QCOMPARE(edit.textCursor().selectedText(), QStringLiteral("Вторая"));
    }

    // A paragraph of thousands of characters is shown as several blocks; the
    // viewer's text and offsets still see one paragraph.
    void longParagraphsKeepTheirOffsets_data() {
        QTest::addColumn<bool>("plain");
        QTest::newRow("plain page") << true;
        QTest::newRow("rich page") << false;
    }
    void longParagraphsKeepTheirOffsets() {
        QFETCH(bool, plain);
        const int limit = plain ? slovar::kPlainPageBlockLimit : slovar::kRichPageBlockLimit;
        const QString text = pageWithLongParagraphs(limit);
        RichEdit edit;
        edit.resize(400, 200);
        edit.showDocument(plain ? plainPageOf(text) : richPageOf(text));
        QCOMPARE(QString::fromStdU16String(edit.viewerText()), text);
        QTRY_VERIFY(edit.pageComplete());  // the rest comes in the background
        QVERIFY(edit.document()->blockCount() > 6);
        for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next())
            QVERIFY(block.length() <= limit + 1);

        // Selections across every block edge inside a paragraph, read back in
        // viewer offsets.
        int edges = 0;
        for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
            if (!slovar::continuesParagraph(block))
                continue;
            ++edges;
            QVERIFY(!block.text().front().isMark());  // a stress mark stays with its letter
            QTextCursor at(edit.document());
            at.setPosition(block.position());
            edit.setTextCursor(at);
            const int edge = edit.selStart();
            edit.setSelection(edge - 3, 6);
            QCOMPARE(edit.selStart(), edge - 3);
            QCOMPARE(edit.selLength(), 6);
            QCOMPARE(edit.textCursor().selectedText().remove(br()), text.mid(edge - 3, 6));
        }
        QVERIFY(edges >= 6);
        const int fair = static_cast<int>(text.indexOf(QStringLiteral("ЯРМАРКА")));
        edit.setSelection(fair, 7);
        QCOMPARE(edit.textCursor().selectedText(), QStringLiteral("ЯРМАРКА"));
        QCOMPARE(edit.selStart(), fair);
    }

    // A plain page's text is taken as the viewer's text without reading the
    // blocks back: it must be what the blocks hold, for every byte.
    void plainPageTextIsWhatTheBlocksHold() {
        std::string bytes;
        for (int b = 0; b < 256; ++b)
            bytes.push_back(static_cast<char>(b));
        bytes += "\r\n\r\rend\n";
        RichEdit edit;
        edit.showDocument(slovar::readPage(bytes));
        QString fromBlocks;
        for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next())
            fromBlocks += (block == edit.document()->begin() ? QString() : QStringLiteral("\r\n")) + block.text();
        QCOMPARE(QString::fromStdU16String(edit.viewerText()), fromBlocks);
    }

    // Edits inside a long paragraph: a break typed or pasted there is a
    // paragraph break, the paragraph's later blocks still follow each other
    // without one, and deleting the cut between two blocks leaves the text
    // as it was.
    void editsInALongParagraph_data() {
        QTest::addColumn<int>("block");     // a block of the long paragraph
        QTest::addColumn<QString>("edit");  // typed 10 characters into it; "<" deletes back from its start
        QTest::addColumn<int>("removed");   // or typed over this many characters around its start
        // clang-format off
        QTest::newRow("break in the first block") << 1 << QStringLiteral("\n") << 0;
        QTest::newRow("break in a later block") << 2 << QStringLiteral("\n") << 0;
        QTest::newRow("paste of lines") << 2 << QStringLiteral("раз\nдва\nтри") << 0;
        QTest::newRow("cut after the first block deleted") << 2 << QStringLiteral("<") << 0;
        QTest::newRow("cut between later blocks deleted") << 3 << QStringLiteral("<") << 0;
        QTest::newRow("cut and the character before it deleted") << 2 << QStringLiteral("<<") << 0;
        QTest::newRow("typed over a cut") << 2 << QStringLiteral("X") << 20;
        QTest::newRow("break typed over a cut") << 3 << QStringLiteral("X\nY") << 20;
        // clang-format on
    }
    void editsInALongParagraph() {
        QFETCH(int, block);
        QFETCH(QString, edit);
        QFETCH(int, removed);
        const QString text = pageWithLongParagraphs();
        RichEdit viewer;
        viewer.showDocument(plainPageOf(text));
        QTRY_VERIFY(viewer.pageComplete());
        for (int b : {2, 3})
            QVERIFY(slovar::continuesParagraph(viewer.document()->findBlockByNumber(b)));
        const int start = viewer.document()->findBlockByNumber(block).position();
        QTextCursor cursor(viewer.document());
        QString expected = text;
        if (edit.startsWith(u'<')) {
            cursor.setPosition(start);
            viewer.setTextCursor(cursor);
            const int at = viewer.selStart();
            for (qsizetype i = 0; i < edit.size(); ++i)
                cursor.deletePreviousChar();
            expected.remove(at - (edit.size() - 1), edit.size() - 1);
        } else {
            cursor.setPosition(removed ? start - removed / 2 : start + 10);
            cursor.setPosition(cursor.position() + removed, QTextCursor::KeepAnchor);
            viewer.setTextCursor(cursor);
            expected.replace(viewer.selStart(), viewer.selLength(),
                             QString(edit).replace(u'\n', QStringLiteral("\r\n")));
            cursor.insertText(edit);
        }
        QCOMPARE(QString::fromStdU16String(viewer.viewerText()), expected);
        const int fair = static_cast<int>(expected.indexOf(QStringLiteral("ЯРМАРКА")));
        viewer.setSelection(fair, 7);
        QCOMPARE(viewer.textCursor().selectedText(), QStringLiteral("ЯРМАРКА"));
    }

    // Copied, a long paragraph is one line again; other breaks stay breaks,
    // and a no-break space is a space, as in any copy from the viewer.
    void copyJoinsALongParagraph() {
        const QString text = pageWithLongParagraphs();
        RichEdit viewer;
        viewer.showDocument(plainPageOf(text));
        viewer.setSelection(2, static_cast<int>(text.size()) - 10);
        viewer.copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), text.mid(2, text.size() - 10)
                                                           .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                                           .replace(QChar::Nbsp, u' '));
    }

    // Ctrl+V or Shift+Insert with nothing on the clipboard (which comes as
    // data of no format) pastes nothing, where the edit's own paste fell
    // over; text on it pastes as ever.
    void pasteOfAnEmptyClipboardIsNoPaste_data() {
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("expected");
        // clang-format off
        QTest::newRow("empty, Ctrl+V") << true << QKeySequence(Qt::CTRL | Qt::Key_V) << QStringLiteral("Первая");
        QTest::newRow("empty, Shift+Insert") << true << QKeySequence(Qt::SHIFT | Qt::Key_Insert)
                                             << QStringLiteral("Первая");
        QTest::newRow("text, Ctrl+V") << false << QKeySequence(Qt::CTRL | Qt::Key_V)
                                      << QStringLiteral("вставкаПервая");
        QTest::newRow("text, Shift+Insert") << false << QKeySequence(Qt::SHIFT | Qt::Key_Insert)
                                            << QStringLiteral("вставкаПервая");
        // clang-format on
    }
    void pasteOfAnEmptyClipboardIsNoPaste() {
        QFETCH(bool, empty);
        QFETCH(QKeySequence, keys);
        QFETCH(QString, expected);
        RichEdit edit;
        edit.showDocument(documentOf({QStringLiteral("Первая")}));
        if (empty)
            QGuiApplication::clipboard()->setMimeData(new QMimeData);
        else
            QGuiApplication::clipboard()->setText(QStringLiteral("вставка"));
        QTest::keySequence(&edit, keys);
        QCOMPARE(QString::fromStdU16String(edit.viewerText()), expected);
    }

    // A page of 100 MB in one line without a space (NUL bytes) shows its
    // first screen at once; the rest is laid out in slices while the event
    // loop goes on, and every viewer offset is known from the start.
    void aHugePageShowsItsTopAndLeavesTheEventLoopTurning() {
        constexpr int kLength = 100 << 20;
        RichEdit edit;
        edit.resize(641, 321);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        RichDocument page;
        page.plainPage = std::u16string(kLength, u'\0');
        edit.showDocument(std::move(page));
        edit.viewport()->repaint();
        QVERIFY(edit.document()->begin().layout()->lineCount() > 0);
        const int blocks = edit.document()->blockCount();

        bool turned = false;
        QTimer::singleShot(0, &edit, [&turned] { turned = true; });
        QTRY_VERIFY(turned);
        QTRY_VERIFY(edit.document()->blockCount() > blocks);
        QVERIFY(!edit.pageComplete());
        QVERIFY(edit.document()->lastBlock().previous().layout()->lineCount() > 0);

        QCOMPARE(static_cast<int>(edit.viewerText().size()), kLength);
        edit.setSelection(kLength - 5, 5);
        QCOMPARE(edit.selStart(), kLength - 5);
        QCOMPARE(edit.textCursor().selectedText(), QString(5, QChar(u'\0')));
    }

    // A selection far into a page shows at once with the part of the page
    // around it; the rest comes in the background, in front of it and after
    // it, while the selection and the view stay on it.
    void aSelectionFarIntoAPageShowsFirst_data() {
        QTest::addColumn<bool>("plain");
        QTest::newRow("plain page") << true;
        QTest::newRow("rich page") << false;
    }
    void aSelectionFarIntoAPageShowsFirst() {
        QFETCH(bool, plain);
        const QStringList lines = numberedLines(20000);
        const int line = 15000;
        const int target = viewerStartOf(lines, line);
        RichEdit edit;
        edit.resize(400, 200);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        edit.showDocument(plain ? plainPageOf(lines.join(QStringLiteral("\r\n"))) : documentOf(lines));
        edit.setFocus();
        edit.setSelection(target, lines[line].size());
        QVERIFY(!edit.pageComplete());
        QVERIFY(edit.document()->blockCount() < lines.size() / 10);
        QCOMPARE(edit.textCursor().selectedText(), lines[line]);
        QCOMPARE(edit.selStart(), target);
        QTextCursor start(edit.document());
        start.setPosition(edit.textCursor().selectionStart());
        const QRect shown = edit.cursorRect(start);
        QVERIFY(edit.viewport()->rect().contains(shown));

        QTRY_VERIFY_WITH_TIMEOUT(edit.pageComplete(), 60000);
        QCOMPARE(edit.document()->blockCount(), lines.size());
        QCOMPARE(edit.document()->begin().text(), lines.first());
        QVERIFY(edit.document()->lastBlock().layout()->lineCount() > 0);
        QCOMPARE(QString::fromStdU16String(edit.viewerText()), lines.join(QStringLiteral("\r\n")));
        QCOMPARE(edit.textCursor().selectedText(), lines[line]);
        QCOMPARE(edit.selStart(), target);
        start.setPosition(edit.textCursor().selectionStart());
        QCOMPARE(edit.cursorRect(start), shown);
    }

    void showDocumentStartsAtTheTop() {
        RichEdit edit;
        edit.resize(300, 150);
        edit.show();
        const QStringList lines = numberedLines(300);
        edit.showDocument(documentOf(lines));
        edit.setSelection(viewerStartOf(lines, 290), 5);
        QVERIFY(edit.verticalScrollBar()->value() > 0);
        edit.showDocument(documentOf(lines));
        QCOMPARE(edit.selStart(), 0);
        QCOMPARE(edit.selLength(), 0);
        QCOMPARE(edit.verticalScrollBar()->value(), 0);
        edit.clearPage();
        QVERIFY(edit.viewerText().empty());
    }

    // Where the reader was, as topOffset tells it, brings the page back to
    // the same scroll: at the top of the page (below the document's margin
    // and a first paragraph's space before it) as far down.
    void scrollToTheTopOffsetRestoresTheView_data() {
        QTest::addColumn<int>("spaceBeforeTwips");  // of the first paragraph
        QTest::newRow("plain") << 0;
        QTest::newRow("space before the first paragraph") << 240;
    }
    void scrollToTheTopOffsetRestoresTheView() {
        QFETCH(int, spaceBeforeTwips);
        RichEdit edit;
        edit.resize(300, 150);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        const QStringList lines = numberedLines(300);
        RichDocument page = documentOf(lines);
        page.paragraphs[0].format.spaceBeforeTwips = spaceBeforeTwips;
        edit.showDocument(page);
        edit.completePage();
        QScrollBar* bar = edit.verticalScrollBar();
        for (const int line : {0, 120}) {
            edit.scrollToOffset(viewerStartOf(lines, line));
            if (line == 0)
                bar->setValue(0);  // the page as it first shows
            const int scroll = bar->value();
            const int top = edit.topOffset();
            QCOMPARE(top, viewerStartOf(lines, line));
            bar->setValue(bar->maximum() / 2);
            edit.scrollToOffset(top);
            QCOMPARE(bar->value(), scroll);
        }
    }

    void setSelectionScrollsIntoView() {
        RichEdit edit;
        edit.resize(300, 150);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        const QStringList lines = numberedLines(300);
        edit.showDocument(documentOf(lines));

        // A short selection far down is wholly in view.
        edit.setSelection(viewerStartOf(lines, 250), lines[250].size());
        QTextCursor start(edit.document()), end(edit.document());
        start.setPosition(edit.textCursor().selectionStart());
        end.setPosition(edit.textCursor().selectionEnd());
        QVERIFY(edit.viewport()->rect().contains(edit.cursorRect(start)));
        QVERIFY(edit.viewport()->rect().contains(edit.cursorRect(end)));
        // ... and stands in the upper part, with the lines after it in view.
        QVERIFY(edit.cursorRect(start).top() < edit.viewport()->height() / 2);

        // A selection already on screen does not move the page.
        const int scrolled = edit.verticalScrollBar()->value();
        edit.setSelection(viewerStartOf(lines, 251), lines[251].size());
        QCOMPARE(edit.verticalScrollBar()->value(), scrolled);

        // A selection taller than the viewer shows its start.
        edit.setSelection(viewerStartOf(lines, 20), viewerStartOf(lines, 200) - viewerStartOf(lines, 20));
        start.setPosition(edit.textCursor().selectionStart());
        QVERIFY(edit.viewport()->rect().contains(edit.cursorRect(start)));
        QCOMPARE(edit.selStart(), viewerStartOf(lines, 20));
    }

    void selectionShowsOnlyWithFocus() {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* edit = new RichEdit;
        auto* other = new QLineEdit;
        layout->addWidget(edit);
        layout->addWidget(other);
        window.resize(300, 200);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->showDocument(documentOf(paragraphs_));

        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        edit->setSelection(0, 0);
        const QImage plain = edit->viewport()->grab().toImage();
        edit->setSelection(0, 13);
        QCOMPARE(edit->viewport()->grab().toImage(), plain);
        QCOMPARE(edit->selLength(), 13);  // kept, only not drawn

        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        QVERIFY(edit->viewport()->grab().toImage() != plain);
    }

private:
    static QString br() { return QString(QChar::ParagraphSeparator); }
};

QTEST_MAIN(RichEditTest)
#include "richedit_test.moc"
