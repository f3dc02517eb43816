// Find in the page shown: the main window's find dialog and onFindNext.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QtTest>
#include <memory>

#include "app/errorbox.h"
#include "app/finddialog.h"
#include "app/mainwindow.h"
#include "tests/app/mainwindowprobe.h"
#include "app/hitlistmodel.h"
#include "app/infobox.h"
#include "app/richedit.h"
#include "tests/viewer/viewerfixture.h"

using namespace viewertest;
using slovar::FindDialog;
using slovar::MainWindow;
using slovar::inside;

namespace {
// Filled through captureError() while the hook is set. It lives at file scope and outlasts a
// single test function, so init() clears it first and then requires it to be still empty once the
// window is up.
QStringList errors;
void captureError(const QString&, const QString& text) { errors << text; }
}  // namespace

// Qt Test calls init() before each private slot and cleanup() after it, so a test starts with a
// fresh folder, a fresh window on page 0010 and an empty message list. The tests drive the dialog
// through its child widgets, looked up by object name, and read the outcome from the page's
// selection, the focus and information_. Renaming a child widget therefore breaks the lookups
// here.
class FindTest : public QObject {
    Q_OBJECT

private:
    // Declared before form_, so that even without cleanup() the window is destroyed before the
    // folder it reads from.
    std::unique_ptr<ViewerDictionaryFolder> folder_;
    std::unique_ptr<MainWindow> form_;
    // The window's controls and session.
    slovar::MainWindowPrivate& in() const { return inside(*form_); }
    // Texts the information hook receives in place of a message box. With the hook set, a failed
    // search returns at once instead of waiting for a click.
    QStringList information_;

    // Goes through the window's own handler and hands back the dialog the window keeps, so a
    // second call yields the same pointer and the dialog's earlier state.
    FindDialog* openDialog() {
        form_->onFindInPage();
        return in().findDialog;
    }
    // Presses "Find Next" as the user does.
    void findNext() { in().findDialog->findChild<QPushButton*>(QStringLiteral("findNext"))->click(); }
    // Types text into whatever holds the focus, as the keyboard does.
    static void type(const QString& text) {
        // The focus widget is looked up again for each character, so the text follows the focus if
        // it moves. A window has to be active beforehand, because focusWidget() is null when
        // nothing has the focus. The key code is unknown on purpose: the character travels in the
        // event's text.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // Start and length in the page's text, where a paragraph break counts as two characters. "Кот
    // и кот," fills 0 to 9 and the break 10 and 11, so "КОТ" starts at 12, and "котёл" at 12 + 5 =
    // 17.
    std::pair<int, int> selection() const { return {in().pageView->selStart(), in().pageView->selLength()}; }
    // The direction shown (Down, unless the user chose Up) and the user's choice of it.
    static bool searchesDown(const FindDialog* dialog) {
        // The two radio buttons exclude each other, so Down being unchecked is taken to mean Up.
        return dialog->findChild<QRadioButton*>(QStringLiteral("directionDown"))->isChecked();
    }
    // Clicks the button instead of setting its state, so the choice takes the same path as the
    // user's.
    static void chooseDirection(FindDialog* dialog, bool up) {
        dialog->findChild<QRadioButton*>(up ? QStringLiteral("directionUp") : QStringLiteral("directionDown"))->click();
    }

private slots:
    // The order matters: the window's constructor needs the folder's path, and the hooks have to
    // be in place before it runs so that a start-up error lands in the list instead of a box. If a
    // check fails here, Qt Test skips the test function.
    void init() {
        folder_ = std::make_unique<ViewerDictionaryFolder>();
        // "Кот и кот,\r\nКОТ; котёл.": Кот 0, кот 6, КОТ 12, котёл 17.
        folder_->addPage(QStringLiteral("0010.rtf"), {QStringLiteral("Кот и кот,"), QStringLiteral("КОТ; котёл.")});
        // Holds "кот" inside longer words and nowhere alone, for the whole-word test that must
        // find nothing.
        folder_->addPage(QStringLiteral("0020.rtf"), {QStringLiteral("Котёл и котлета.")});
        // Entry 0 of volume 0, which theSearchStartsAtTheEndOfTheSelection() opens as Hit{0, 0}.
        // Its first text, "кот", is what gets selected in page 0010.
        folder_->setIndex({{QStringLiteral("кот"), QStringLiteral("КОТ"), QStringLiteral("0010")}});
        errors.clear();
        information_.clear();
        slovar::setErrorBoxHook(captureError);
        // The lambda holds this object's pointer, so cleanup() takes the hook away again after
        // each test.
        slovar::setInformationHook([this](const QString& text) { information_ << text; });
        form_ = std::make_unique<MainWindow>(folder_->appDir());
        form_->show();
        form_->activateWindow();
        // Several tests compare the focus widget, which is meaningful when one of the
        // application's windows is active.
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QVERIFY(errors.isEmpty());
    }

    // The window goes first, while its folder and the hooks still exist, so that nothing it does
    // on closing meets a deleted folder or opens a real box.
    void cleanup() {
        form_.reset();
        folder_.reset();
        slovar::setErrorBoxHook(nullptr);
        slovar::setInformationHook({});
    }

    // --- the dialog ---

    void theDialogOpensOnceOverTheMainWindow() {
        FindDialog* dialog = openDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->parentWidget(), form_.get());
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->isModal());
        QVERIFY(dialog->findText().isEmpty());
        QVERIFY(searchesDown(dialog));
        QVERIFY(!dialog->wholeWord());
        QVERIFY(!dialog->matchCase());

        // Centred across the screen, a third of the way down.
        const QRect screen = form_->screen()->geometry();
        // The frame with its title bar is what gets centred, so frameGeometry() is compared and
        // not geometry().
        const QRect frame = dialog->frameGeometry();
        // On a screen 1920 wide starting at 0, a frame 400 wide goes to (1920 - 400) / 2 = 760.
        QCOMPARE(frame.x(), screen.x() + (screen.width() - frame.width()) / 2);
        // On a screen 1080 high, a frame 200 high goes to (1080 - 200) / 3 = 293, leaving about
        // twice as much room below as above.
        QCOMPARE(frame.y(), screen.y() + (screen.height() - frame.height()) / 3);

        // Text, options and place stay from one opening to the next.
        dialog->setFindText(QStringLiteral("кот"));
        dialog->setWholeWord(true);
        dialog->setMatchCase(true);
        chooseDirection(dialog, true);
        dialog->move(10, 20);
        // Cancel hides the dialog without deleting it, so the pointer stays valid and the next
        // opening can return the same object with its settings.
        dialog->findChild<QPushButton*>(QStringLiteral("cancel"))->click();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(openDialog(), dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->findText(), QStringLiteral("кот"));
        QVERIFY(dialog->wholeWord() && dialog->matchCase() && !searchesDown(dialog));
        QCOMPARE(dialog->pos(), QPoint(10, 20));
    }

    // Ctrl+F opens or raises the dialog, F3 finds the next occurrence from the
    // main window or the dialog, Escape closes the dialog; F3 with no text to
    // find opens the dialog.
    void keys() {
        // Nothing has opened the dialog yet, so there is no text to find and F3 has to bring it
        // up. The pointer is therefore read after the key press.
        QTest::keyClick(in().pageView, Qt::Key_F3);
        FindDialog* dialog = in().findDialog;
        QVERIFY(dialog && dialog->isVisible());
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        // The dialog had been opened over the main window, so the test makes the main window
        // active again before it sends the next keys to the page.
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));

        QTest::keyClick(in().pageView, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(dialog->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        dialog->setFindText(QStringLiteral("кот"));
        QTest::keyClick(dialog, Qt::Key_F3);  // from the dialog
        QCOMPARE(selection(), std::make_pair(0, 3));
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));  // the match activates the viewer
        QTest::keyClick(in().pageView, Qt::Key_F3);       // from the main window
        // The search goes on from the end of the first match, 0 + 3 = 3, and so reaches the small
        // "кот" at 6.
        QCOMPARE(selection(), std::make_pair(6, 3));
        QTest::keyClick(in().pageView, Qt::Key_F, Qt::ControlModifier);  // raises the open dialog
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QCOMPARE(dialog->findText(), QStringLiteral("кот"));
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        QVERIFY(information_.isEmpty());
    }

    // Ctrl+F on the open dialog puts the focus in its text field with the
    // text selected, whatever held the focus in it before (Find Next), so
    // what is typed replaces the text; Escape in the page, where a match
    // leaves the focus, closes the dialog.
    void ctrlFTypesIntoTheFieldAndEscapeInThePageCloses() {
        // The window manager activates what asks for it; offscreen, the test does.
        auto activate = [](QWidget* window) {
            QApplication::setActiveWindow(window);
            QVERIFY(QTest::qWaitForWindowActive(window));
        };
        // The steps build on each other: type and find, so that the button has the dialog's focus
        // and the page then gets the activation; reopen with Ctrl+F and type over the old text;
        // then close from the page.
        FindDialog* dialog = openDialog();
        activate(dialog);
        type(QStringLiteral("кот"));
        QCOMPARE(dialog->findText(), QStringLiteral("кот"));
        auto* findNextButton = dialog->findChild<QPushButton*>(QStringLiteral("findNext"));
        QTest::mouseClick(findNextButton, Qt::LeftButton);  // takes the dialog's focus
        QCOMPARE(selection(), std::make_pair(0, 3));
        activate(form_.get());
        QCOMPARE(QApplication::focusWidget(), in().pageView);

        QTest::keyClick(in().pageView, Qt::Key_F, Qt::ControlModifier);
        activate(dialog);
        // If Ctrl+F had not selected the old text, typing would have added to it and given
        // "коткотёл" or the like.
        type(QStringLiteral("котёл"));
        QCOMPARE(dialog->findText(), QStringLiteral("котёл"));
        // Return in the text field acts as Find Next. The search starts at 3, behind the first
        // match, and the one "котёл" in the page is at 17.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(selection(), std::make_pair(17, 5));

        activate(form_.get());
        QTest::keyClick(in().pageView, Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(selection(), std::make_pair(17, 5));  // the page keeps its selection
        QVERIFY(information_.isEmpty());
    }

    // The dialog speaks the user's language, as the platform's own does:
    // Russian under a Russian locale, English otherwise.
    void theDialogSpeaksTheUserLanguage_data() {
        QTest::addColumn<QString>("locale");
        // The order of the words is fixed by theDialogSpeaksTheUserLanguage(), which collects the
        // title first and then the children in its own name list. An ampersand marks the letter of
        // the keyboard shortcut.
        QTest::addColumn<QStringList>("words");  // title, label, choices, group, buttons
        QTest::newRow("English") << "en_GB" << QStringList{"Find",        "Fi&nd what:", "Match &whole word only",
                                                           "Match &case", "Direction",   "&Up",
                                                           "&Down",       "&Find Next",  "Cancel"};
        QTest::newRow("C") << "C" << QStringList{"Find",        "Fi&nd what:", "Match &whole word only",
                                                 "Match &case", "Direction",   "&Up",
                                                 "&Down",       "&Find Next",  "Cancel"};
        QTest::newRow("Russian") << "ru_RU"
                                 << QStringList{"Поиск",       "&Искать:", "Слова &целиком", "С учётом &регистра",
                                                "Направление", "&Вверх",   "В&низ",          "Найти далее",
                                                "Отмена"};
    }
    void theDialogSpeaksTheUserLanguage() {
        QFETCH(QString, locale);
        QFETCH(QStringList, words);
        // A default-constructed QLocale is the current default. It is put back straight after the
        // dialog is built, ahead of the comparisons, because a failing QCOMPARE leaves the
        // function and would otherwise carry the foreign locale into later tests.
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        // A separate dialog, not the window's own: the wording is settled while the constructor
        // runs, so the locale has to be set before this line.
        FindDialog dialog(form_.get());
        QLocale::setDefault(before);
        // Labels and buttons have a text, a group box has a title. A name that matches no child
        // gives an empty string, so a missing widget shows up as a difference in the list.
        auto textOf = [&dialog](const char* name) -> QString {
            QObject* child = dialog.findChild<QObject*>(QString::fromLatin1(name));
            if (auto* label = qobject_cast<QLabel*>(child))
                return label->text();
            if (auto* button = qobject_cast<QAbstractButton*>(child))
                return button->text();
            if (auto* group = qobject_cast<QGroupBox*>(child))
                return group->title();
            return QString();
        };
        QStringList shown{dialog.windowTitle()};
        // One title and these eight names give the nine words of a data row, in the same order.
        for (const char* name : {"findWhatLabel", "matchWholeWord", "matchCase", "direction", "directionUp",
                                 "directionDown", "findNext", "cancel"})
            shown << textOf(name);
        QCOMPARE(shown, words);
        // Screen readers should hear the caption without its shortcut mark, so the ampersand is
        // taken out before comparing.
        QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("cancel"))->accessibleName(),
                 QString(words.last()).remove(QLatin1Char('&')));
    }

    void theDialogOffersEveryChoiceAndFindNextOnlyForAText() {
        FindDialog* dialog = openDialog();
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("findWhat"));
        auto* next = dialog->findChild<QPushButton*>(QStringLiteral("findNext"));
        QVERIFY(edit && next);
        QVERIFY(!next->isEnabled());
        QTest::keyClicks(edit, QStringLiteral("a"));
        QVERIFY(next->isEnabled());
        edit->clear();
        QVERIFY(!next->isEnabled());
        // The field cuts a text of 300 characters to 255. The text left behind also keeps Find
        // Next enabled for the caption check below, which accepts enabled buttons only.
        edit->setText(QString(300, QChar(u'я')));
        QCOMPARE(dialog->findText().size(), 255);

        const QStringList captions{"Match whole word only", "Match case", "Up", "Down", "Find Next", "Cancel"};
        for (const QString& caption : captions) {
            bool found = false;
            // Accessible names are compared, since the visible captions carry ampersands. A button
            // counts when it is shown in the dialog and can be pressed.
            for (auto* button : dialog->findChildren<QAbstractButton*>())
                found |= button->accessibleName() == caption && button->isVisibleTo(dialog) && button->isEnabled();
            QVERIFY2(found, qPrintable(caption));
        }
        // findChildren() goes down through all levels, so a widget added to the dialog later needs
        // both an object name and an accessible name. The failure message gives the class when the
        // object name is missing, and the object name otherwise.
        for (QWidget* child : dialog->findChildren<QWidget*>()) {
            QVERIFY2(!child->objectName().isEmpty(), child->metaObject()->className());
            QVERIFY2(!child->accessibleName().isEmpty(), qPrintable(child->objectName()));
        }
    }

    // --- the search ---

    void findNextStepsThroughTheOccurrences_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QList<int>>("starts");
        // clang-format off
        QTest::newRow("any case") << QStringLiteral("кот") << false << false << false << QList<int>{0, 6, 12, 17};
        // The same starts as the row before, although Up is chosen: the search runs forward either
        // way.
        QTest::newRow("direction up is not read") << QStringLiteral("кот") << false << false << true
                                                  << QList<int>{0, 6, 12, 17};
        // 17 drops out, because there "кот" is followed by the letters "ёл".
        QTest::newRow("whole word") << QStringLiteral("кот") << true << false << false << QList<int>{0, 6, 12};
        QTest::newRow("match case, capitals") << QStringLiteral("КОТ") << false << true << false << QList<int>{12};
        // 0 drops out for its capital "К" and 12 for being all capitals. The start of "котёл" at
        // 17 counts, since whole words are not asked for.
        QTest::newRow("match case, small") << QStringLiteral("кот") << false << true << false << QList<int>{6, 17};
        QTest::newRow("ё is a letter") << QStringLiteral("КОТЁЛ") << true << false << false << QList<int>{17};
        // The comma belongs to the text sought, so the match is four characters long, from 6 to 9,
        // and the paragraph break follows it.
        QTest::newRow("punctuation ends a word") << QStringLiteral("кот,") << true << false << false
                                                  << QList<int>{6};
        // clang-format on
    }
    void findNextStepsThroughTheOccurrences() {
        QFETCH(QString, what);
        QFETCH(bool, wholeWord);
        QFETCH(bool, matchCase);
        QFETCH(bool, up);
        QFETCH(QList<int>, starts);
        FindDialog* dialog = openDialog();
        dialog->setFindText(what);
        dialog->setWholeWord(wholeWord);
        dialog->setMatchCase(matchCase);
        chooseDirection(dialog, up);
        // Each press starts from the selection the press before left, so the starts must come in
        // rising order with none left out.
        for (int start : starts) {
            findNext();
            QCOMPARE(selection(), std::make_pair(start, static_cast<int>(what.size())));
            QCOMPARE(QApplication::focusWidget(), in().pageView);
            QVERIFY(dialog->isVisible());
        }
        QVERIFY(information_.isEmpty());
        // No wrap-around: the message, and the last match stays selected.
        findNext();
        // A second press repeats the message: a failed search leaves the selection where it was,
        // so it starts from the same place and fails again.
        findNext();
        QCOMPARE(information_.size(), 2);
        QCOMPARE(selection(), std::make_pair(starts.last(), static_cast<int>(what.size())));
    }

    void wholeWordSkipsAWordInsideLongerOnes() {
        slovar::MainWindowProbe::loadPage(*form_, "0020.rtf");
        FindDialog* dialog = openDialog();
        dialog->setFindText(QStringLiteral("кот"));
        dialog->setWholeWord(true);
        findNext();
        QCOMPARE(information_.size(), 1);
        // Neither "Котёл" nor "котлета" is accepted, so the selection is still the empty one at
        // the start of the freshly loaded page.
        QCOMPARE(selection(), std::make_pair(0, 0));
    }

    void notFoundShowsTheMessageAndChangesNothing() {
        in().pageView->setFocus();
        // Selects the small "кот", so that a selection dropped or moved by the failed search would
        // be noticed.
        in().pageView->setSelection(6, 3);
        FindDialog* dialog = openDialog();
        dialog->setFindText(QStringLiteral("пёс"));
        QWidget* focus = QApplication::focusWidget();
        findNext();
        QCOMPARE(information_, QStringList{QStringLiteral("Слово \"пёс\"не найдено\r")});
        QCOMPARE(selection(), std::make_pair(6, 3));
        // findNext() presses the button with click(), which does not move the focus, so a change
        // here could come only from the search.
        QCOMPARE(QApplication::focusWidget(), focus);
        QVERIFY(dialog->isVisible());
    }

    void theSearchStartsAtTheEndOfTheSelection() {
        FindDialog* dialog = openDialog();
        dialog->setFindText(QStringLiteral("кот"));
        // The user clicks inside "КОТ": the caret is where the search starts.
        in().pageView->setSelection(13, 0);
        findNext();
        // The caret at 13 is already past the start of "КОТ" at 12, so that word cannot match and
        // "котёл" is next.
        QCOMPARE(selection(), std::make_pair(17, 3));
        // After a found word has been opened, its selected occurrence is skipped.
        in().searchHits->setResult(slovar::SearchResult{{slovar::Hit{0, 0}}, {}});
        // No row is selected, so the first hit is opened. That loads page 0010 anew and looks for
        // "кот" in its own case, which passes over the "Кот" at 0.
        form_->onSearchHitOpened();
        QCOMPARE(selection(), std::make_pair(6, 3));
        findNext();
        // The search starts at 6 + 3 = 9 and, with case ignored again, takes the capitals at 12.
        QCOMPARE(selection(), std::make_pair(12, 3));
    }

    void anEmptyViewerFindsNothing() {
        // The load has to fail and report it; the viewer is then left without text, which is the
        // state the search is tried in.
        QVERIFY(!errorOf([&] { slovar::MainWindowProbe::loadPage(*form_, "9999.rtf"); }).isEmpty());
        FindDialog* dialog = openDialog();
        dialog->setFindText(QStringLiteral("кот"));
        findNext();
        QCOMPARE(information_, QStringList{QStringLiteral("Слово \"кот\"не найдено\r")});
    }

    void theRealBoxIsAnInformationBox() {
        // Without the hook the window shows its real message box, so this test has to answer it.
        slovar::setInformationHook({});
        FindDialog* dialog = openDialog();
        dialog->setFindText(QStringLiteral("пёс"));
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttons = 0;
        // The box runs an event loop of its own inside findNext(), which does not return until the
        // box is closed. The timer is therefore queued first and fires within that loop. Its
        // captured locals stay alive, because findNext() is called from this same function.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = static_cast<int>(box->buttons().size());
            // Ends the box's event loop. The values are copied out beforehand and compared after
            // findNext() has returned.
            box->button(QMessageBox::Ok)->click();
        });
        findNext();
        QCOMPARE(title, QStringLiteral("Information"));
        QCOMPARE(text, QStringLiteral("Слово \"пёс\"не найдено\r"));
        QCOMPARE(icon, QMessageBox::Information);
        QCOMPARE(buttons, 1);
    }
};

QTEST_MAIN(FindTest)
#include "find_test.moc"
