// The main window's page handlers over a small dictionary folder: page load,
// the alphabet buttons, paging, and opening a found word from either list.
#include <QApplication>
#include <QItemSelectionModel>
#include <QListView>
#include <QTextCursor>
#include <QtTest>
#include <memory>

#include "app/errorbox.h"
#include "app/mainwindow.h"
#include "tests/app/mainwindowprobe.h"
#include "app/hitlistmodel.h"
#include "app/imagebutton.h"
#include "app/richedit.h"
#include "tests/viewer/viewerfixture.h"

using namespace viewertest;
using slovar::MainWindow;
using slovar::inside;

namespace {

// 255 letters, then a letter the page does not have after them.
const QString kLong255 = QString(200, QChar(u'б')) + QString(55, QChar(u'в'));
// 300 characters, 255 of them in the page. The whole text cannot be found there, as the page goes
// on with "ж", so a match proves that the search uses the first 255.
const QString kLongDisplay = kLong255 + QString(45, QChar(u'ц'));

// The values are positions in the list init() gives to setIndex(), so both have to be changed
// together: kKot is 1, the second entry there.
enum Entry : std::uint32_t { kAba, kKot, kDom, kLong, kMissing, kNoPage, kFair, kEntries };

// Collects what the window reports through the error box hook. Errors of handlers called directly
// by a test are taken with errorOf() instead.
QStringList captured;
void captureError(const QString&, const QString& text) { captured << text; }

// Hits of the entries of the one volume, as a search returns them.
slovar::SearchResult hits(std::initializer_list<std::uint32_t> entries) {
    // The order of the entries is kept and becomes the order of the rows, so hits({kAba, kKot,
    // kDom}) puts kKot in row 1. An empty list gives a result without hits.
    slovar::SearchResult result;
    for (const std::uint32_t entry : entries)
        result.hits.push_back(slovar::Hit{0, entry});
    return result;
}

// The page's text as the viewer reports it, with CR LF between paragraphs whatever the file used.
QString shown(const MainWindow& form) { return QString::fromStdU16String(inside(form).pageView->viewerText()); }

}  // namespace

// Each test gets its own folder and window from init(). A test then calls a page handler or fills
// a hit list and opens a row, and compares the session's current page with the text, selection and
// focus in the viewer. These are checked separately because they can part: after a failed load the
// session already names the new page, while the viewer is empty or, when paging, still shows the
// old text.
class PagesTest : public QObject {
    Q_OBJECT

private:
    // Has to outlive form_, which loads its pages from this folder; the order of the two members
    // and cleanup() both see to that.
    std::unique_ptr<ViewerDictionaryFolder> folder_;
    std::unique_ptr<MainWindow> form_;
    // The window's controls and session.
    slovar::MainWindowPrivate& in() const { return inside(*form_); }

    QString path(const char* name) const { return folder_->dataPath(QString::fromLatin1(name)); }

private slots:
    // Files come first, then the index, the hook and the window, which already loads page 0010
    // when it starts. The numbers in the tests depend on the texts here, so a changed word or
    // comma shifts the expected offsets.
    void init() {
        folder_ = std::make_unique<ViewerDictionaryFolder>();
        folder_->addPage(QStringLiteral("0010.rtf"), {QStringLiteral("АБА — река."), QStringLiteral("Второй абзац.")});
        // "Первая строка" takes 13 characters and the break two, so the second paragraph starts at
        // 15. "кот" occurs at 16 inside "Скотина" and stands alone first at 25.
        folder_->addPage(QStringLiteral("0020.rtf"),
                         {QStringLiteral("Первая строка"), QStringLiteral("Скотина и кот; кот.")});
        // Has "Дом" and "ДОМА" but no "дом" in small letters, so opening that entry loads the page
        // and selects nothing.
        folder_->addPage(QStringLiteral("0030.rtf"), {QStringLiteral("Дом стоит."), QStringLiteral("ДОМА нет.")});
        // "Начало. " is eight characters long, so the run of 255 letters starts at 8.
        folder_->addPage(QStringLiteral("0040.rtf"), {QStringLiteral("Начало. ") + kLong255 + QStringLiteral("ж")});
        folder_->addPage(QStringLiteral("0061.rtf"), {QStringLiteral("Ёж.")});
        // Not an RTF page and not in the index: it is reached by paging and comes last in the
        // listing.
        folder_->addTextPage(QStringLiteral("notes.txt"), QStringLiteral("Заметки"));
        // Entry order must match the Entry values. Opening a word looks for the first text of an
        // entry; the third is the page number, to which ".rtf" is added. No file is made here for
        // 9999, 0050 or the empty number.
        folder_->setIndex({
            {QStringLiteral("АБА"), QStringLiteral("АБА"), QStringLiteral("0010")},
            {QStringLiteral("кот"), QStringLiteral("КОТ"), QStringLiteral("0020")},
            {QStringLiteral("дом"), QStringLiteral("ДОМ"), QStringLiteral("0030")},
            {kLongDisplay, QString(), QStringLiteral("0040")},
            {QStringLiteral("слово"), QStringLiteral("СЛОВО"), QStringLiteral("9999")},
            {QStringLiteral("пусто"), QString(), QString()},
            {QStringLiteral("ЯРМАРКА"), QStringLiteral("ЯРМАРКА"), QStringLiteral("0050")},
        });
        captured.clear();
        // Set before the window is built, so that errors of the first page load are caught too;
        // firstPageIsShownWithTheWindow() relies on this to show there were none.
        slovar::setErrorBoxHook(captureError);
        form_ = std::make_unique<MainWindow>(folder_->appDir());
        form_->show();
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }

    // Destroys the window before its folder, and removes the hook last so that it still covers the
    // window's closing.
    void cleanup() {
        form_.reset();
        folder_.reset();
        slovar::setErrorBoxHook(nullptr);
    }

    // --- page load, first page, alphabet ---

    void firstPageIsShownWithTheWindow() {
        QVERIFY(captured.isEmpty());
        QCOMPARE(in().session.currentPage(), std::string("0010.rtf"));
        QCOMPARE(shown(*form_), QStringLiteral("АБА — река.\r\nВторой абзац."));
    }

    void letterButtonsLoadTheirPages() {
        // The pages go in steps of ten except for 0061, the seventh button's, which is squeezed in
        // after 0060. From there on the number is ten times the index: button 29 loads 0290.
        const char* const pages[30] = {"0010", "0020", "0030", "0040", "0050", "0060", "0061", "0070", "0080", "0090",
                                       "0100", "0110", "0120", "0130", "0140", "0150", "0160", "0170", "0180", "0190",
                                       "0200", "0210", "0220", "0230", "0240", "0250", "0260", "0270", "0280", "0290"};
        for (int i = 0; i < 30; ++i) {
            const std::string file = std::string(pages[i]) + ".rtf";
            const QString error = errorOf([&] { form_->onLetter(i); });
            // Holds for missing files as well: the session takes the new page name even when the
            // load fails.
            QCOMPARE(in().session.currentPage(), file);
            const bool present = QFile::exists(folder_->dataPath(QString::fromStdString(file)));
            // An error is expected exactly when the file is absent. Of the thirty pages, init()
            // makes 0010, 0020, 0030, 0040 and 0061.
            QCOMPARE(error.isEmpty(), present);
        }
        form_->onLetter(6);  // Ё
        QCOMPARE(shown(*form_), QStringLiteral("Ёж."));
    }

    void missingAlphabetPageEmptiesTheViewer() {
        // Through the button and the default error box: the full path, a full stop.
        emit in().letterButtons[29]->clicked();
        // The click goes through the signal, so the message reaches the hook, with a full stop
        // added. Where the handler is called directly, as in pagingDoesNotEmptyTheViewer(), the
        // text has none.
        QCOMPARE(captured, QStringList{QStringLiteral("Cannot open file ") + path("0290.rtf") + "."});
        QCOMPARE(in().session.currentPage(), std::string("0290.rtf"));
        QVERIFY(in().pageView->viewerText().empty());
    }

    // --- paging ---

    void pagingStepsThroughTheListingAndClamps() {
        // From 0010, five steps reach the end of the six files. The listing holds the files that
        // exist, so 0040 is followed by 0061. The sixth step stays on notes.txt.
        const std::vector<std::string> forward = {"0020.rtf", "0030.rtf",  "0040.rtf",
                                                  "0061.rtf", "notes.txt", "notes.txt"};
        for (const std::string& expected : forward) {
            form_->onPageForward();
            QCOMPARE(in().session.currentPage(), expected);
        }
        QCOMPARE(shown(*form_), QStringLiteral("Заметки"));
        // The same way back, with the last step staying on the first page.
        const std::vector<std::string> back = {"0061.rtf", "0040.rtf", "0030.rtf", "0020.rtf", "0010.rtf", "0010.rtf"};
        for (const std::string& expected : back) {
            form_->onPageBack();
            QCOMPARE(in().session.currentPage(), expected);
        }
        QCOMPARE(shown(*form_), QStringLiteral("АБА — река.\r\nВторой абзац."));
    }

    void pagingAtTheEndsReloadsThePage() {
        // Typed text is never kept: a reload brings the file's text back.
        QTextCursor(in().pageView->document()).insertText(QStringLiteral("ввод "));
        // Already on the first page, so the index stays at 0, yet the file is loaded again and the
        // typed text is gone.
        form_->onPageBack();
        QCOMPARE(in().session.currentPage(), std::string("0010.rtf"));
        QCOMPARE(shown(*form_), QStringLiteral("АБА — река.\r\nВторой абзац."));

        slovar::MainWindowProbe::loadPage(*form_, "notes.txt");
        QTextCursor(in().pageView->document()).insertText(QStringLiteral("ввод "));
        form_->onPageForward();
        QCOMPARE(shown(*form_), QStringLiteral("Заметки"));
    }

    void pagingDoesNotEmptyTheViewer() {
        // The next page disappears after the listing was taken.
        QVERIFY(QFile::remove(path("0020.rtf")));
        QCOMPARE(errorOf([&] { form_->onPageForward(); }), QStringLiteral("Cannot open file ") + path("0020.rtf"));
        // The session has moved on to the page that failed, though the text shown is still the old
        // one.
        QCOMPARE(in().session.currentPage(), std::string("0020.rtf"));
        // Unlike a letter button or a found word, a failed step through the pages keeps the text
        // on screen.
        QCOMPARE(shown(*form_), QStringLiteral("АБА — река.\r\nВторой абзац."));
    }

    void pagingAnEmptyListingFails() {
        // Uses a folder and a window of its own, since the fixture's listing is never empty.
        ViewerDictionaryFolder empty;
        empty.setIndex({{QStringLiteral("АБА"), QStringLiteral("АБА"), QStringLiteral("0010")}});
        // The folder has to exist but hold no files, so that the listing is empty, with n = 0.
        empty.makeFolder("data");
        MainWindow form(empty.appDir());
        form.show();  // the first page is not there: the viewer stays empty
        // Forward clamps to n - 1, which is -1; back clamps to 0.
        const std::pair<void (MainWindow::*)(), QString> cases[] = {
            {&MainWindow::onPageForward, QStringLiteral("List index out of bounds (-1)")},
            {&MainWindow::onPageBack, QStringLiteral("List index out of bounds (0)")}};
        // The error comes up before a page is chosen, so the session keeps 0010.rtf from the
        // window's start and the viewer stays empty.
        for (const auto& [handler, message] : cases) {
            QCOMPARE(errorOf([&] { (form.*handler)(); }), message);
            QCOMPARE(inside(form).session.currentPage(), std::string("0010.rtf"));
            QCOMPARE(shown(form), QString());
        }
    }

    // --- opening a found word ---

    void openingAWordSelectsItsFirstOccurrence_data() {
        // Qt Test checks the type of the data against the column at run time, so the enum values
        // are cast to uint in the rows.
        QTest::addColumn<uint>("entry");
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<QString>("selected");
        QTest::newRow("at offset 0") << uint(kAba) << QStringLiteral("0010.rtf") << 0 << QStringLiteral("АБА");
        // "кот" first occurs inside "Скотина", after a paragraph break of two;
        // the first "кот" that stands alone comes after it.
        // clang-format off
        QTest::newRow("whole word after a longer one") << uint(kKot) << QStringLiteral("0020.rtf") << 25 << QStringLiteral("кот");
        // Not finding the word is no error: the page is shown with the caret at 0 and an empty
        // selection.
        QTest::newRow("only in another case") << uint(kDom) << QStringLiteral("0030.rtf") << 0 << QString();
        // The selection is 255 characters long, although the entry's text has 300.
        QTest::newRow("first 255 characters") << uint(kLong) << QStringLiteral("0040.rtf") << 8 << kLong255;
        // clang-format on
    }
    void openingAWordSelectsItsFirstOccurrence() {
        QFETCH(uint, entry);
        QFETCH(QString, page);
        QFETCH(int, selStart);
        QFETCH(QString, selected);
        form_->onSearchMode();
        in().searchHits->setResult(slovar::SearchResult{{slovar::Hit{0, entry}}, {}});
        // Puts the focus in the list first, so that finding it in the viewer afterwards shows that
        // opening the word moved it.
        in().searchHitList->setFocus();
        form_->onSearchHitOpened();
        QCOMPARE(QString::fromStdString(in().session.currentPage()), page);
        // Also holds for "дом", where nothing gets selected: a loaded page is enough to move the
        // focus.
        QCOMPARE(QApplication::focusWidget(), in().pageView);
        QCOMPARE(in().pageView->selStart(), selStart);
        QCOMPARE(in().pageView->selLength(), static_cast<int>(selected.size()));
        QCOMPARE(in().pageView->textCursor().selectedText(), selected);
        // The word kept by the session is cut to 255 as well, which matters for the row with 300
        // characters.
        QVERIFY(in().session.heldWord().size() <= 255);
    }

    // A plain page with breaks of every kind and a line of 30,000 characters
    // (which the viewer shows in blocks) before the word: the word is found,
    // selected and scrolled into view at the offset of the page's text.
    void openingAWordAtTheEndOfABigPlainPage() {
        const char* const breaks[] = {"\r\n", "\n", "\r"};
        QByteArray bytes;
        QString expected;
        for (int i = 0; i < 3000; ++i) {
            const QString line = QStringLiteral("строка %1").arg(i);
            bytes += toCp1251(line) + breaks[i % 3];
            expected += line + QStringLiteral("\r\n");
        }
        QString longLine;
        // Adds numbered words until the line has at least 30,000 characters, so the exact length
        // depends on where the last word ends.
        for (int i = 0; longLine.size() < 30000; ++i)
            longLine += QStringLiteral("слово%1 ").arg(i);
        longLine += QStringLiteral("ЯРМАРКА.");
        bytes += toCp1251(longLine);
        expected += longLine;
        // Plain bytes under an .rtf name, so the page has to be recognised as plain text by its
        // content. The name is the page of the entry kFair.
        folder_->writePage("0050.rtf", bytes.toStdString());

        form_->onSearchMode();
        in().searchHits->setResult(hits({kFair}));
        in().searchHitList->setFocus();
        form_->onSearchHitOpened();
        QCOMPARE(shown(*form_), expected);
        slovar::RichEdit* viewer = in().pageView;
        // The offset is counted in the page's text, with two characters for each break. Positions
        // in the Qt document count a break as one, so the cursor's own position would not match
        // here.
        QCOMPARE(viewer->selStart(), static_cast<int>(expected.indexOf(QStringLiteral("ЯРМАРКА"))));
        QCOMPARE(viewer->textCursor().selectedText(), QStringLiteral("ЯРМАРКА"));
        QTextCursor start(viewer->document());
        // For the place on screen the document's own position is needed, so it is taken from the
        // viewer's cursor and not from selStart().
        start.setPosition(viewer->textCursor().selectionStart());
        // cursorRect() is in viewport coordinates, so the start of the word is visible when the
        // viewport's rectangle contains it.
        QVERIFY(viewer->viewport()->rect().contains(viewer->cursorRect(start)));
    }

    void theRowIsTheSelectedOneElseTheFirst() {
        form_->onSearchMode();
        in().searchHits->setResult(hits({kAba, kKot, kDom}));
        QListView* list = in().searchHitList;
        // Row 1 is kKot. It is selected through the selection model, without a click or key press
        // that could open it.
        list->selectionModel()->select(in().searchHits->index(1), QItemSelectionModel::ClearAndSelect);
        form_->onSearchHitOpened();
        QCOMPARE(in().session.currentPage(), std::string("0020.rtf"));
        // With no row selected, the handler falls back to row 0, which is kAba on page 0010.
        list->selectionModel()->clearSelection();
        form_->onSearchHitOpened();
        QCOMPARE(in().session.currentPage(), std::string("0010.rtf"));
        QCOMPARE(in().pageView->textCursor().selectedText(), QStringLiteral("АБА"));
    }

    void theCrosswordListTakesTheDisplayText() {
        // The crossword form is "КОТ", which the page does not hold; "кот" it does.
        form_->onCrosswordMode();
        in().crosswordHits->setResult(hits({kDom, kKot}));
        // Row 1 is again kKot; row 0 is a different word on another page, so taking the wrong row
        // would show.
        in().crosswordHitList->selectionModel()->select(in().crosswordHits->index(1),
                                                          QItemSelectionModel::ClearAndSelect);
        form_->onCrosswordHitOpened();
        QCOMPARE(in().session.currentPage(), std::string("0020.rtf"));
        QCOMPARE(in().pageView->selStart(), 25);  // the first "кот" standing alone
        QCOMPARE(in().pageView->textCursor().selectedText(), QStringLiteral("кот"));
    }

    void openingThePageShownReloadsIt() {
        form_->onSearchMode();
        in().searchHits->setResult(hits({kKot}));
        form_->onSearchHitOpened();
        // A new cursor stands at the start of the document, so this puts a lone "кот" at 0. Had
        // the page not been loaded again, that one would have been selected instead of the one at
        // 25.
        QTextCursor(in().pageView->document()).insertText(QStringLiteral("кот "));
        form_->onSearchHitOpened();
        QCOMPARE(shown(*form_), QStringLiteral("Первая строка\r\nСкотина и кот; кот."));
        QCOMPARE(in().pageView->selStart(), 25);
    }

    void aMissingPageLeavesTheFocusInTheList_data() {
        QTest::addColumn<uint>("entry");
        QTest::addColumn<QString>("file");
        // clang-format off
        QTest::newRow("no such page") << uint(kMissing) << QStringLiteral("9999.rtf");
        // The extension is added to an empty number too, so the file asked for is just ".rtf".
        QTest::newRow("empty page number") << uint(kNoPage) << QStringLiteral(".rtf");
        // clang-format on
    }
    void aMissingPageLeavesTheFocusInTheList() {
        QFETCH(uint, entry);
        QFETCH(QString, file);
        form_->onSearchMode();
        in().searchHits->setResult(slovar::SearchResult{{slovar::Hit{0, entry}}, {}});
        in().searchHitList->setFocus();
        // Waits for the focus to arrive, so that the check after the failed load compares with a
        // known start.
        QTRY_COMPARE(QApplication::focusWidget(), in().searchHitList);
        QCOMPARE(errorOf([&] { form_->onSearchHitOpened(); }),
                 QStringLiteral("Cannot open file ") + folder_->dataPath(file));
        QCOMPARE(QString::fromStdString(in().session.currentPage()), file);
        // A failed load from a hit list empties the viewer, as it does for a letter button.
        QVERIFY(in().pageView->viewerText().empty());
        // The focus moves to the viewer only after a successful load, so here the user stays in
        // the list.
        QCOMPARE(QApplication::focusWidget(), in().searchHitList);
        QCOMPARE(in().pageView->selLength(), 0);
    }

    void anEmptyListChangesNothing() {
        form_->onCrosswordMode();
        in().crosswordHits->setResult(hits({}));
        in().crosswordHitList->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), in().crosswordHitList);
        // No row is selected, so row 0 is tried, and in an empty list that index is out of bounds.
        // The error comes before a page is loaded, so page, text and focus stay as they were.
        QCOMPARE(errorOf([&] { form_->onCrosswordHitOpened(); }), QStringLiteral("List index out of bounds (0)"));
        QCOMPARE(in().session.currentPage(), std::string("0010.rtf"));
        QCOMPARE(shown(*form_), QStringLiteral("АБА — река.\r\nВторой абзац."));
        QCOMPARE(QApplication::focusWidget(), in().crosswordHitList);
    }
};

// Builds main() around the class and runs its private slots; the moc output included below belongs
// to the Q_OBJECT class in this .cpp file.
QTEST_MAIN(PagesTest)
#include "pages_test.moc"
