// The main window: layout, modes, searches, start-up progress and errors,
// and the information window.
#include <QAbstractItemModel>
#include <QFileInfo>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QScreen>
#include <QScrollBar>

#include "app/errorbox.h"
#include "base/errors.h"
#include "app/finddialog.h"
#include "tests/app/fixtures.h"
#include "app/mainwindow.h"
#include "tests/app/mainwindowprobe.h"
#include "app/infowindow.h"
#include "app/hitlistmodel.h"
#include "app/imagebutton.h"
#include "app/progressfill.h"
#include "app/richedit.h"
#include "app/splashform.h"
#include "index/layout/swapjournal.h"

using namespace slovar;
using slovar::test::ContentFolder;

namespace {

// Opens a MainWindow on a temporary ContentFolder and checks its controls, keys, searches,
// history, start-up and information window. Tests write their index and pages before the window is
// built, because it reads them while it is constructed, and then reach its inner controls through
// inside(). Mode buttons are mostly driven by emitting clicked(), while the key tests send real
// key events and so need an active window. Error messages go through captureBox() into the shared
// list boxes, emptied before each test row. Where a call blocks in a modal window, a zero timer
// queued beforehand does the checks and closes it.
struct CapturedBox {
    QString caption;
    QString text;
};
// Shared by all tests: captureBox() appends in the order the messages are told, and init() empties
// it.
QList<CapturedBox> boxes;
// Stands in for the error dialog, so a message is recorded and the test runs on instead of waiting
// for someone to press OK.
void captureBox(const QString& caption, const QString& text) { boxes.append({caption, text}); }

// The display text of each row in the model's order, so a comparison checks order and duplicates
// too. A model without rows gives an empty list.
QStringList rows(const QAbstractItemModel* model) {
    QStringList out;
    for (int i = 0; i < model->rowCount(); ++i)
        out << model->index(i, 0).data().toString();
    return out;
}

// A small index: display text, crossword form, page.
std::vector<test::IndexEntry> smallIndex() {
    // The order matters, as searches list their hits in it. The six entries include a repeated
    // headword on two pages, two spellings that share a crossword form, and БАР after the longer
    // БАРАБАН that begins with it. Four entries begin with Б.
    return {{"АБАЖУР", "АБАЖУР", "0010"},   {"Абажур", "АБАЖУР", "0011"}, {"БАРАБАН", "БАРАБАН", "0020"},
            {"БАРАБАН", "БАРАБАН", "0021"}, {"БАР", "БАР", "0022"},       {"БУРАН", "БУРАН", "0023"}};
}

}  // namespace

// Qt Test runs the private slots as tests; a slot whose name ends in _data supplies the rows for
// the slot it is named after.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    // Runs before each row as well as each test, so a count of boxes covers that row alone.
    void init() {
        boxes.clear();
        setErrorBoxHook(captureBox);
    }
    void cleanup() {
        setErrorBoxHook(nullptr);
        // Removes a splash that a test left behind, for instance by stopping before its window was
        // shown, so the next test does not find it. With no splash this deletes a null pointer,
        // which does nothing.
        delete SplashForm::current();
    }

    // Geometry is relative to the parent named in the row. The shown column is the control's own
    // flag: searchBox counts as shown although its panel starts hidden.
    void layout_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("accessibleName");
        // clang-format off
        QTest::newRow("skinPanel") << "skinPanel" << "MainWindow"
                                 << QRect(MainWindow::skinPanelPlacement(QGuiApplication::primaryScreen()->geometry().size()), QSize(803, 547))
                                 << true << "Словарь";
        QTest::newRow("skinPicture") << "skinPicture" << "skinPanel" << QRect(0, 0, 800, 544) << true << "Обложка словаря";
        QTest::newRow("pageBackButton") << "pageBackButton" << "skinPanel" << QRect(316, 376, 47, 35) << true << "Листать назад";
        QTest::newRow("findInPageButton") << "findInPageButton" << "skinPanel" << QRect(360, 376, 79, 35) << true << "Искать в загруженном тексте";
        QTest::newRow("pageForwardButton") << "pageForwardButton" << "skinPanel" << QRect(438, 376, 47, 35) << true << "Листать вперед";
        QTest::newRow("minimizeButton") << "minimizeButton" << "skinPanel" << QRect(732, 78, 55, 21) << true << "Свернуть";
        QTest::newRow("closeButton") << "closeButton" << "skinPanel" << QRect(732, 110, 55, 21) << true << "Закрыть";
        QTest::newRow("crosswordFindButton") << "crosswordFindButton" << "skinPanel" << QRect(378, 470, 45, 47) << false << "Найти слова";
        QTest::newRow("alphabetButton") << "alphabetButton" << "skinPanel" << QRect(426, 424, 93, 45) << true << "Алфавит";
        QTest::newRow("crosswordButton") << "crosswordButton" << "skinPanel" << QRect(518, 424, 97, 45) << true << "Поиск слов для кроссворда с неизвестными буквами";
        QTest::newRow("searchButton") << "searchButton" << "skinPanel" << QRect(426, 468, 95, 45) << true << "Поиск слов в базе данных";
        QTest::newRow("infoButton") << "infoButton" << "skinPanel" << QRect(518, 468, 97, 43) << true << "Информация о словаре";
        QTest::newRow("pageView") << "pageView" << "skinPanel" << QRect(78, 58, 641, 321) << true << "Страница словаря";
        QTest::newRow("searchPanel") << "searchPanel" << "skinPanel" << QRect(202, 428, 203, 87) << false << "Поиск слов";
        QTest::newRow("crosswordPanel") << "crosswordPanel" << "skinPanel" << QRect(202, 422, 141, 95) << false << "Кроссворд";
        QTest::newRow("alphabetPanel") << "alphabetPanel" << "skinPanel" << QRect(192, 428, 231, 85) << true << "Алфавит";
        QTest::newRow("searchBox") << "searchBox" << "searchPanel" << QRect(4, 0, 193, 19) << true << "Поиск слов в базе данных";
        QTest::newRow("searchHitList") << "searchHitList" << "searchPanel" << QRect(4, 24, 193, 61) << true << "Найденные слова";
        QTest::newRow("patternBox") << "patternBox" << "crosswordPanel" << QRect(6, 6, 129, 19) << true << "Шаблон слова для кроссворда";
        QTest::newRow("crosswordHitList") << "crosswordHitList" << "crosswordPanel" << QRect(6, 30, 129, 61) << true << "Слова для кроссворда";
        QTest::newRow("А") << "letterButtonА" << "alphabetPanel" << QRect(0, 8, 25, 25) << true << "А";
        QTest::newRow("Ё") << "letterButtonЁ" << "alphabetPanel" << QRect(138, 8, 23, 23) << true << "Ё";
        QTest::newRow("Р") << "letterButtonР" << "alphabetPanel" << QRect(160, 34, 23, 21) << true << "Р";
        QTest::newRow("Ш") << "letterButtonШ" << "alphabetPanel" << QRect(114, 60, 23, 23) << true << "Ш";
        QTest::newRow("Ю") << "letterButtonЮ" << "alphabetPanel" << QRect(182, 60, 21, 23) << true << "Ю";
        QTest::newRow("Я") << "letterButtonЯ" << "alphabetPanel" << QRect(204, 60, 23, 23) << true << "Я";
        // clang-format on
    }
    void layout() {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        QFETCH(bool, shown);
        QFETCH(QString, accessibleName);
        ContentFolder content;
        content.writeIndex(smallIndex());
        MainWindow form(content.appDir());
        auto* widget = form.findChild<QWidget*>(name);
        QVERIFY(widget);
        QCOMPARE(widget->parentWidget()->objectName(), parent);
        QCOMPARE(widget->geometry(), geometry);
        // The window is not shown in this test, so isVisible() would be false for every control.
        // isHidden() tells whether the control itself was hidden.
        QCOMPARE(!widget->isHidden(), shown);
        QCOMPARE(widget->accessibleName(), accessibleName);
        if (auto* button = qobject_cast<ImageButton*>(widget))
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    }

    // Letter buttons in panel order, row by row; the later controls lie above.
    void letterOrderAndStacking() {
        ContentFolder content;
        MainWindow form(content.appDir());
        MainWindowPrivate& in = inside(form);
        // Thirty letters: the alphabet without Ъ, Ы and Ь. The position in this string is the
        // index into letterButtons, so index 1 is Б, the number history() passes to onLetter().
        const QString letters = QStringLiteral("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЭЮЯ");
        for (int i = 0; i < 30; ++i)
            QCOMPARE(in.letterButtons[i]->accessibleName(), QString(letters[i]));
        // Qt paints siblings in the order of the child list, so a later child lies above an
        // earlier one where they overlap.
        const QObjectList& children = in.skinPanel->children();
        auto at = [&](QObject* o) { return children.indexOf(o); };
        QVERIFY(at(in.skinPicture) < at(in.pageBackButton));
        QVERIFY(at(in.infoButton) < at(in.pageView));
        QVERIFY(at(in.pageView) < at(in.searchPanel));
        QVERIFY(at(in.crosswordPanel) < at(in.alphabetPanel));
    }

    void tabOrder() {
        ContentFolder content;
        MainWindow form(content.appDir());
        MainWindowPrivate& in = inside(form);
        QWidget* chain[] = {in.pageView, in.searchBox, in.searchHitList, in.patternBox, in.crosswordHitList};
        // Five controls give four neighbouring pairs to check, from (0,1) to (3,4).
        for (int i = 0; i + 1 < 5; ++i) {
            QWidget* next = chain[i]->nextInFocusChain();
            // Qt's focus chain also holds widgets that take no focus, such as the image buttons,
            // so they are stepped over to reach the next control the Tab key could stop at.
            while (next->focusPolicy() == Qt::NoFocus)
                next = next->nextInFocusChain();
            QCOMPARE(next, chain[i + 1]);
        }
    }

    // The Tab key walks the chain, skipping the controls of hidden panels.
    void tabKeySkipsHidden_data() {
        QTest::addColumn<QString>("mode");
        // The walk begins with the control focused at the start and ends where it wraps round. In
        // alphabet mode the page is the one stop, so a single Tab leads back to it.
        QTest::addColumn<QStringList>("walk");
        // clang-format off
        QTest::newRow("alphabet") << "1" << QStringList{"pageView", "pageView"};
        QTest::newRow("crossword") << "2" << QStringList{"pageView", "patternBox", "crosswordHitList", "pageView"};
        QTest::newRow("search") << "3" << QStringList{"pageView", "searchBox", "searchHitList", "pageView"};
        // clang-format on
    }
    void tabKeySkipsHidden() {
        QFETCH(QString, mode);
        QFETCH(QStringList, walk);
        ContentFolder content;
        MainWindow form(content.appDir());
        MainWindowPrivate& in = inside(form);
        form.show();
        // Keyboard focus belongs to the active window; without an active form focusWidget() would
        // not name its controls.
        QApplication::setActiveWindow(&form);
        emit(mode == QLatin1String("1")   ? in.alphabetButton
             : mode == QLatin1String("2") ? in.crosswordButton
                                          : in.searchButton)
            ->clicked();
        in.pageView->setFocus();
        // The start is the first entry, so a walk of four names takes three presses of Tab.
        QStringList seen{QApplication::focusWidget()->objectName()};
        for (int i = 1; i < walk.size(); ++i) {
            // Sent to whatever has the focus now, so each press continues from where the last one
            // led.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            seen << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
        }
        QCOMPARE(seen, walk);
    }

    void fontAndRows() {
        ContentFolder content;
        content.writeIndex(smallIndex());
        MainWindow form(content.appDir());
        MainWindowPrivate& in = inside(form);
        QCOMPARE(form.font().pixelSize(), 11);
        QVERIFY(form.font().families().contains(QStringLiteral("DejaVu Sans")));
        // A row has to exist before its height can be measured, so a search comes first. The 13
        // pixels checked here are also what doubleClickAnywhere() builds its click positions on.
        in.searchBox->setText(QStringLiteral("Б"));
        QCOMPARE(in.searchHitList->sizeHintForRow(0), 13);
        QVERIFY(in.searchHitList->uniformItemSizes());
    }

    // The modes change only which panels show.
    void modes_data() {
        QTest::addColumn<QString>("clicks");  // modes clicked in turn: 1 alphabet, 2 crossword, 3 search
        QTest::addColumn<QString>("shown");   // the panels of modes 1, 2, 3 and the find ball shown
        // clang-format off
        QTest::newRow("at start") << "" << "1";
        QTest::newRow("crossword") << "2" << "2 ball";
        QTest::newRow("headword search") << "3" << "3";
        QTest::newRow("alphabet again") << "2 1" << "1";
        QTest::newRow("crossword twice") << "2 2" << "2 ball";
        QTest::newRow("crossword then search") << "2 3" << "3";
        QTest::newRow("search then crossword") << "3 2" << "2 ball";
        QTest::newRow("search then alphabet") << "3 1" << "1";
        // clang-format on
    }
    void modes() {
        QFETCH(QString, clicks);
        QFETCH(QString, shown);
        ContentFolder content;
        MainWindow form(content.appDir());
        MainWindowPrivate& in = inside(form);
        // At the start the clicks text is empty, and SkipEmptyParts turns it into no clicks
        // instead of one with an empty name.
        for (const QString& c : clicks.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            ImageButton* button = c == QLatin1String("1")   ? in.alphabetButton
                                  : c == QLatin1String("2") ? in.crosswordButton
                                                            : in.searchButton;
            // Emitting the signal runs the mode handler without the mouse rules or an active
            // window, so the form need not be shown.
            emit button->clicked();
        }
        // The expectation names what is shown, and what it leaves out must be hidden: "2 ball"
        // also requires the panels of modes 1 and 3 to be hidden.
        const QStringList expected = shown.split(QLatin1Char(' '));
        QCOMPARE(!in.alphabetPanel->isHidden(), expected.contains(QLatin1String("1")));
        QCOMPARE(!in.crosswordPanel->isHidden(), expected.contains(QLatin1String("2")));
        QCOMPARE(!in.searchPanel->isHidden(), expected.contains(QLatin1String("3")));
        QCOMPARE(!in.crosswordFindButton->isHidden(), expected.contains(QLatin1String("ball")));
    }

    // No mode handler moves the keyboard focus: a control that stays shown
    // keeps it, and one that is hidden does not hand it to another control.
    void modesMoveNoFocus_data() {
        // These rows are about the buttons. The keys Alt+1, Alt+2 and Alt+3 do move the focus, as
        // focusKeys() checks.
        QTest::addColumn<QString>("setup");    // mode button clicked first
        QTest::addColumn<QString>("focused");  // control given the focus
        QTest::addColumn<QString>("click");    // mode button clicked then
        QTest::addColumn<QString>("after");    // control with the focus after ("" none)
        // clang-format off
        QTest::newRow("viewer, to crossword") << "1" << "pageView" << "2" << "pageView";
        QTest::newRow("viewer, to search") << "2" << "pageView" << "3" << "pageView";
        QTest::newRow("search edit, to crossword") << "3" << "searchBox" << "2" << "";
        QTest::newRow("search list, to crossword") << "3" << "searchHitList" << "2" << "";
        QTest::newRow("crossword edit, to search") << "2" << "patternBox" << "3" << "";
        QTest::newRow("crossword list, to alphabet") << "2" << "crosswordHitList" << "1" << "";
        QTest::newRow("search edit, same mode") << "3" << "searchBox" << "3" << "searchBox";
        // clang-format on
    }
    void modesMoveNoFocus() {
        QFETCH(QString, setup);
        QFETCH(QString, focused);
        QFETCH(QString, click);
        QFETCH(QString, after);
        ContentFolder content;
        MainWindow form(content.appDir());
        MainWindowPrivate& in = inside(form);
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(form.isActiveWindow());
        auto button = [&](const QString& c) {
            return c == QLatin1String("1")   ? in.alphabetButton
                   : c == QLatin1String("2") ? in.crosswordButton
                                             : in.searchButton;
        };
        // The setup mode comes first because a control in a hidden panel cannot take the focus.
        emit button(setup)->clicked();
        form.findChild<QWidget*>(focused)->setFocus();
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);
        emit button(click)->clicked();
        // Null when the control that had the focus was hidden, which the rows write as an empty
        // name.
        QWidget* now = QApplication::focusWidget();
        QCOMPARE(now ? now->objectName() : QString(), after);
    }

    // Hidden panels keep what was typed, found and selected.
    void modesKeepContents() {
        ContentFolder content;
        content.writeIndex(smallIndex());
        MainWindow form(content.appDir());
        MainWindowPrivate& in = inside(form);
        emit in.crosswordButton->clicked();
        // Each + stands for one letter, so the pattern has seven places and fits БАРАБАН, which is
        // in the index twice.
        in.patternBox->setText(QStringLiteral("б+р+б+н"));
        emit in.crosswordFindButton->clicked();
        // The second hit is chosen, since row 0 could also come from a list that was filled again
        // and set to its start.
        in.crosswordHitList->setCurrentIndex(in.crosswordHits->index(1));
        emit in.searchButton->clicked();
        in.searchBox->setText(QStringLiteral("бар"));
        // Going through the alphabet mode hides both of the other panels, so each has been hidden
        // once before its contents are compared.
        emit in.alphabetButton->clicked();
        emit in.crosswordButton->clicked();
        QCOMPARE(in.patternBox->text(), QStringLiteral("б+р+б+н"));
        QCOMPARE(rows(in.crosswordHits), QStringList({"БАРАБАН", "БАРАБАН"}));
        QCOMPARE(in.crosswordHitList->currentIndex().row(), 1);
        emit in.searchButton->clicked();
        QCOMPARE(in.searchBox->text(), QStringLiteral("бар"));
        QCOMPARE(rows(in.searchHits), QStringList({"БАРАБАН", "БАРАБАН", "БАР"}));
    }

    void headwordSearch_data() {
        // The hits and pages columns run in parallel: entry n of pages belongs to entry n of hits.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("hits");
        QTest::addColumn<QStringList>("pages");
        // clang-format off
        QTest::newRow("lower case folds") << "аб" << QStringList{"АБАЖУР"} << QStringList{"0010"};
        QTest::newRow("duplicates keep their pages") << "БАРАБ" << QStringList{"БАРАБАН", "БАРАБАН"} << QStringList{"0020", "0021"};
        // A search matches the beginning of the headword and keeps the order of the index, so БАР
        // itself comes after the two longer words.
        QTest::newRow("equal text is found") << "БАР" << QStringList{"БАРАБАН", "БАРАБАН", "БАР"} << QStringList{"0020", "0021", "0022"};
        QTest::newRow("longer than every text") << "БАРАБАНЩ" << QStringList{} << QStringList{};
        // A word form lists its headwords first, marked (the Russian word list knows the plural).
        QTest::newRow("a form of a headword") << "барабаны" << QStringList{"БАРАБАН ← барабаны", "БАРАБАН ← барабаны"} << QStringList{"0020", "0021"};
        QTest::newRow("character outside the code page") << "Б€\u4e2d" << QStringList{} << QStringList{};
        // The space is searched for like any other character, not trimmed away.
        QTest::newRow("trailing space") << "БАР " << QStringList{} << QStringList{};
        QTest::newRow("empty") << "" << QStringList{} << QStringList{};
        // clang-format on
    }
    void headwordSearch() {
        QFETCH(QString, typed);
        QFETCH(QStringList, hits);
        QFETCH(QStringList, pages);
        ContentFolder content;
        content.writeIndex(smallIndex());
        MainWindow form(content.appDir());
        MainWindowPrivate& in = inside(form);
        in.searchBox->setFocus();
        // This gives four hits, so the rows that expect none also prove that the old ones were
        // removed.
        in.searchBox->setText(QStringLiteral("Б"));  // earlier hits are replaced
        in.searchBox->setText(typed);
        QCOMPARE(rows(in.searchHits), hits);
        QStringList pageRows;
        for (int i = 0; i < in.searchHits->count(); ++i)
            pageRows << QString::fromLatin1(in.searchHits->text(i, Column::PageNumber));
        QCOMPARE(pageRows, pages);
        // A new result starts with no row selected, even though rows were just inserted.
        QVERIFY(!in.searchHitList->selectionModel()->hasSelection());
        // One past the last row must throw. With no hits that is row 0, the case behind the
        // message "List index out of bounds (0)" in the double-click and Enter tests.
        QVERIFY_THROWS_EXCEPTION(ListIndexError, in.searchHits->text(int(hits.size()), Column::PageNumber));
    }

    void crosswordSearch() {
        ContentFolder content;
        content.writeIndex(smallIndex());
        MainWindow form(content.appDir());
        MainWindowPrivate& in = inside(form);
        emit in.crosswordButton->clicked();
        // Three unknown letters, so the length alone decides: БАР is the one word of three
        // letters.
        in.patternBox->setText(QStringLiteral("+++"));
        QCOMPARE(rows(in.crosswordHits), QStringList());  // no search while typing
        emit in.crosswordFindButton->clicked();
        QCOMPARE(rows(in.crosswordHits), QStringList({"БАР"}));
        // Five places with Б, Р and Н fixed fit БУРАН. The lower-case pattern is folded like a
        // typed headword.
        in.patternBox->setText(QStringLiteral("б+р+н"));
        emit in.crosswordFindButton->clicked();
        QCOMPARE(rows(in.crosswordHits), QStringList({"БУРАН"}));
        QCOMPARE(QString::fromLatin1(in.crosswordHits->text(0, Column::PageNumber)), QStringLiteral("0023"));
        // Unlike the search box, where clearing the text empties the list, an empty pattern leaves
        // the last result in place.
        in.patternBox->clear();
        emit in.crosswordFindButton->clicked();  // an empty pattern keeps the hits
        QCOMPARE(rows(in.crosswordHits), QStringList({"БУРАН"}));
    }

    // The edit boxes hold any length of text; Qt's own limit would cut it.
    void editBoxesHaveNoLengthLimit() {
        ContentFolder content;
        content.writeIndex(smallIndex());
        MainWindow form(content.appDir());
        MainWindowPrivate& in = inside(form);
        // Longer than the 32767 characters QLineEdit allows by default, so a box with that limit
        // would return less text than it was given.
        const QString longText(40000, QLatin1Char('+'));
        for (QLineEdit* edit : {in.searchBox, in.patternBox}) {
            edit->setText(longText);
            QCOMPARE(edit->text().size(), longText.size());
        }
    }

    // A double-click anywhere in a result list runs its handler, below the
    // last row too; the row under the pointer is selected first.
    void doubleClickAnywhere() {
        ContentFolder content;
        content.writeIndex(smallIndex());
        MainWindow form(content.appDir());
        MainWindowPrivate& in = inside(form);
        form.resize(1024, 768);
        form.show();
        emit in.searchButton->clicked();
        // An item view handles the mouse in its viewport, so the events go there and the positions
        // count from its top left.
        QWidget* viewport = in.searchHitList->viewport();
        QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(20, 40));  // empty list
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("List index out of bounds (0)"));

        in.searchBox->setText(QStringLiteral("БАР"));
        // With rows 13 pixels high, y is 19, inside the second row (13 to 25). That is the second
        // БАРАБАН, whose page is 0021.
        QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(20, 13 + 6));
        QCOMPARE(in.searchHitList->currentIndex().row(), 1);
        QCOMPARE(in.session.currentPage(), std::string("0021.rtf"));
        // Here y is 45, and the three rows end at 38. No row is hit, so the selection stays and
        // its page is opened again.
        QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(20, 3 * 13 + 6));  // below the rows
        QCOMPARE(in.session.currentPage(), std::string("0021.rtf"));                         // the selected row again
        // A single click at y 32 selects the third row, БАР. The double-click below the rows then
        // opens 0022, which shows that the handler goes by the selection and not by the row it
        // opened last.
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(20, 2 * 13 + 6));
        QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(20, 3 * 13 + 6));
        QCOMPARE(in.session.currentPage(), std::string("0022.rtf"));
    }

    // Keys for the modes, paging and the letters; the edit boxes and the
    // page keep their own keys. State: shown panel, page shown, text typed.
    void keys_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("keys");
        // The state is the panel's mode number, the page and the text in the search box, separated
        // by spaces. An empty box therefore leaves a space at the end.
        QTest::addColumn<QString>("state");
        // clang-format off
        QTest::newRow("crossword mode") << "pageView" << "Alt+2" << "2 0010.rtf ";
        QTest::newRow("headword-search mode") << "pageView" << "Alt+3" << "3 0010.rtf ";
        QTest::newRow("alphabet mode again") << "pageView" << "Alt+2, Alt+1" << "1 0010.rtf ";
        // Paging follows the pages present in the folder: the step from 0010 leads to 0020
        // although the index also names 0011.
        QTest::newRow("page forward") << "pageView" << "Ctrl+PgDown" << "1 0020.rtf ";
        QTest::newRow("page forward and back") << "pageView" << "Ctrl+PgDown, Ctrl+PgUp" << "1 0010.rtf ";
        // The first headword under Б is БАРАБАН, on page 0020.
        QTest::newRow("a letter's page") << "pageView" << "Alt+Б" << "1 0020.rtf ";
        QTest::newRow("paging from the search box") << "searchBox" << "Ctrl+PgDown" << "3 0020.rtf ";
        QTest::newRow("mode keys type nothing") << "searchBox" << "Alt+2, Alt+3" << "3 0010.rtf ";
        // Б is typed, Home puts the cursor before it, Del removes it and А takes its place. Had
        // the window taken Home or Del for itself, Б would still be there.
        QTest::newRow("the search box keeps its keys") << "searchBox" << "Б, Home, Del, А, End" << "3 0010.rtf А";
        QTest::newRow("the page keeps its keys") << "pageView" << "PgDown, Ctrl+End, Home" << "1 0010.rtf ";
        // Tab moves from the box to the list, Home makes the first hit current and Return opens
        // it.
        QTest::newRow("Enter opens a headword hit") << "searchBox" << "Б, Tab, Home, Return" << "3 0020.rtf Б";
        // The first Return searches for the pattern. Tab then reaches the list, where Home and the
        // keypad's Enter open the one hit, БАР on page 0022.
        QTest::newRow("Enter searches the pattern and opens a hit") << "patternBox" << "Б, А, Р, Return, Tab, Home, Enter"
                                                                    << "2 0022.rtf ";
        // clang-format on
    }
    void keys() {
        QFETCH(QString, focus);
        QFETCH(QString, keys);
        QFETCH(QString, state);
        ContentFolder content;
        content.writeIndex(smallIndex());
        content.writePage("0020.rtf", "{\\rtf1\\ansi Page two\\par}");
        content.writePage("0022.rtf", "{\\rtf1\\ansi Page three\\par}");
        MainWindow form(content.appDir());
        MainWindowPrivate& in = inside(form);
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // The mode is switched before the focus is set, because the box lies in a panel that is
        // hidden at the start.
        if (focus == QLatin1String("searchBox"))
            emit in.searchButton->clicked();
        if (focus == QLatin1String("patternBox"))
            emit in.crosswordButton->clicked();
        form.findChild<QWidget*>(focus)->setFocus();
        for (const QString& key : keys.split(QStringLiteral(", "))) {
            // Sent with their text, as a keyboard does; QTest knows no Cyrillic keys.
            const QKeyCombination combination = QKeySequence(key)[0];
            // Keys with Ctrl or Alt carry no text. Thus Alt+2 sends none, Б sends "Б", and Home
            // sends none because its name is longer than one character.
            const bool typing = !(combination.keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier));
            const QString text = typing && key.size() == 1 ? key : QString();
            // The focused control is looked up again for every key, so the keys after a Tab go to
            // the control it reached.
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), combination.key(), text,
                                combination.keyboardModifiers());
        }
        // One panel shows at a time, so if it is neither the alphabet nor the crossword panel it
        // must be that of the headword search.
        const QString panel = !in.alphabetPanel->isHidden() ? "1" : !in.crosswordPanel->isHidden() ? "2" : "3";
        QCOMPARE(panel + ' ' + QString::fromStdString(in.session.currentPage()) + ' ' + in.searchBox->text(),
                 state);
        QVERIFY(boxes.isEmpty());
    }

    // No key of the main window acts while a modal message is open, even
    // when the focus stayed behind it (a window manager may leave it there):
    // Enter on an empty list, pressed again and again, stacked one error box
    // on another.
    void keysWaitForAModalMessage() {
        ContentFolder content;
        content.writeIndex(smallIndex());
        MainWindow form(content.appDir());
        MainWindowPrivate& in = inside(form);
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        emit in.searchButton->clicked();
        // With no hits, Enter in the list reports an index error. That gives the test a visible
        // sign of whether the key acted.
        in.searchBox->setText(QStringLiteral("ЩЩЩ"));  // no hits
        in.searchHitList->setFocus();
        QMessageBox message(QMessageBox::Critical, QStringLiteral("tst_mainwindow"), QStringLiteral("Message"),
                            QMessageBox::Ok, &form);
        message.setModal(true);
        // show() returns at once where exec() would wait, so the test can send keys while the
        // message is open.
        message.show();
        // Puts the activation and the focus back behind the message on purpose. The two
        // comparisons below confirm that state before a key is sent.
        QApplication::setActiveWindow(&form);
        in.searchHitList->setFocus();
        QCOMPARE(QApplication::activeModalWidget(), &message);
        QCOMPARE(QApplication::focusWidget(), in.searchHitList);
        QTest::sendKeyEvent(QTest::Click, in.searchHitList, Qt::Key_Return, QString(), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Click, in.searchHitList, Qt::Key_F, QString(), Qt::ControlModifier);
        QVERIFY(boxes.isEmpty());
        // The find dialog may be null here, which also means that Ctrl+F did not open it.
        QVERIFY(in.findDialog == nullptr || !in.findDialog->isVisible());
        message.accept();
        // The same key to the same list now gives exactly one box, so it was the open message that
        // held it back before.
        QTest::sendKeyEvent(QTest::Click, in.searchHitList, Qt::Key_Return, QString(), Qt::NoModifier);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("List index out of bounds (0)"));
    }

    // The progress steps reached while MainWindow is created.
    void progressSteps_data() {
        // The negative values choose what is taken away after an index of five lines has been
        // written.
        QTest::addColumn<int>("lines");  // lines per index file; -1: text.cd missing; -2: data/ missing
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("error");
        // clang-format off
        QTest::newRow("10,000 lines") << 10000 << 40 << "";
        // One line more than 10,000 takes the bar a step further, from 40 to 70, and one more than
        // 20,000 takes it to 100. So the limits themselves still belong to the lower step.
        QTest::newRow("10,001 lines") << 10001 << 70 << "";
        QTest::newRow("20,001 lines") << 20001 << 100 << "";
        QTest::newRow("text.cd missing") << -1 << 10 << "File not found.";
        QTest::newRow("data folder missing") << -2 << 10 << "Invalid filename.";
        // clang-format on
    }
    void progressSteps() {
        QFETCH(int, lines);
        QFETCH(int, position);
        QFETCH(QString, error);
        ContentFolder content;
        // The files are written in full first and then removed, so an error row lacks just the one
        // thing it is about.
        content.writeIndexFiles(test::numberedLines(lines < 0 ? 5 : lines));
        if (lines == -1)
            content.remove(test::kTextCd);
        if (lines == -2)
            content.remove("data");
        // On the heap because the window's first show deletes it. The pointer must not be used
        // after form.show() below.
        auto* splash = new SplashForm;
        QCOMPARE(splash->progressBar->position(), 0);
        MainWindow form(content.appDir());
        MainWindowPrivate& in = inside(form);
        // Read before the window is shown, while the splash still exists. A failed load leaves the
        // bar at 10.
        QCOMPARE(splash->progressBar->position(), position);
        QCOMPARE(boxes.size(), error.isEmpty() ? 0 : 1);
        if (!error.isEmpty()) {
            QCOMPARE(boxes[0].text, error);
            // The caption is the name of this test program.
            QCOMPARE(boxes[0].caption, QStringLiteral("tst_mainwindow"));
        }
        QCOMPARE(in.session.folder(), content.appDir().toStdString());  // set before the listing fails
        QVERIFY(in.infoWindow);                                         // creation went on
        form.show();
        QVERIFY(!SplashForm::current());  // the first show destroys the splash
    }

    // The real box: message with its full stop, title as caption, error icon, one OK.
    void errorBox() {
        // Without the hook guarded() opens the real message box, which cleanup() would otherwise
        // have no need to expect.
        setErrorBoxHook(nullptr);
        QString text, caption;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        // The box runs its own event loop inside guarded(), so the timer has to be queued first.
        // It fires in that loop, copies what the box shows and closes it, and guarded() can then
        // return.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            text = box->text();
            caption = box->windowTitle();
            icon = box->icon();
            buttons = box->standardButtons();
            box->accept();
        });
        // guarded() runs the function and turns an exception into a message. The number in IoError
        // selects the text: 2 gives "File not found." and errorTexts() checks 5.
        guarded(nullptr, [] { throw IoError(2); });
        QCOMPARE(text, QStringLiteral("File not found."));
        QCOMPARE(caption, QStringLiteral("tst_mainwindow"));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    void errorTexts() {
        guarded(nullptr, [] { throw ListIndexError(3); });
        guarded(nullptr, [] { throw IoError(5); });
        // A function that does not throw is simply run: it sets after to 1 and adds no third box.
        int after = 0;
        guarded(nullptr, [&] { after = 1; });
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes[0].text, QStringLiteral("List index out of bounds (3)"));
        QCOMPARE(boxes[1].text, QStringLiteral("File access denied."));
        QCOMPARE(after, 1);
    }

    // InfoWindow: centred the first time, then where it was left; dragged with any
    // button; closed as cancelled by its button, only hidden.
    void informationWindow() {
        ContentFolder content;
        MainWindow form(content.appDir());
        MainWindowPrivate& in = inside(form);
        form.show();
        InfoWindow* info = in.infoWindow;
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        QPoint firstPos;
        int result = -1;
        // showModalWindow() returns when the window closes, so everything done while it is open
        // sits in this callback, queued beforehand.
        QTimer::singleShot(0, [&] {
            QVERIFY(info->isVisible());
            QVERIFY(info->isModal());
            firstPos = info->pos();
            // Drag with the right button by (30, 20).
            auto send = [&](QEvent::Type type, Qt::MouseButton b, Qt::MouseButtons held, QPoint local, QPoint global) {
                QMouseEvent e(type, local, global, b, held, Qt::NoModifier);
                QApplication::sendEvent(info, &e);
            };
            // The press has a position inside the window and the same point on the screen. The
            // move changes both by (30,20), and the window must follow by that amount.
            const QPoint g = info->mapToGlobal(QPoint(60, 100));
            send(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, QPoint(60, 100), g);
            send(QEvent::MouseMove, Qt::NoButton, Qt::RightButton, QPoint(90, 120), g + QPoint(30, 20));
            send(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, QPoint(90, 120), g + QPoint(30, 20));
            // Closes the window; without it the modal call would not return.
            emit info->okButton->clicked();
        });
        result = info->showModalWindow();
        QCOMPARE(firstPos, InfoWindow::firstPlacement(screen));
        QCOMPARE(result, int(QDialog::Rejected));
        QVERIFY(info->isHidden());
        // Closing just hides the window, so it is the same object with its position kept, ready
        // for the second opening.
        QCOMPARE(info->pos(), firstPos + QPoint(30, 20));
        QPoint secondPos;
        QTimer::singleShot(0, [&] {
            // Taken while the window is open for the second time: it stays where the drag left it
            // and is not centred again.
            secondPos = info->pos();
            info->onOk();
        });
        emit in.infoButton->clicked();
        QCOMPARE(secondPos, firstPos + QPoint(30, 20));
        QCOMPARE(info->okButton->geometry(), QRect(178, 206, 103, 45));
        QCOMPARE(info->okButton->accessibleName(), QStringLiteral("Ок"));
    }

    // Clicked with the mouse, infoButton shows its mouse-over face and opens
    // the modal InfoWindow; while InfoWindow is open no button of the main window may
    // keep a mouse-over face, and moves over them change nothing.
    void noMouseOverFaceWhileInformationWindowOpen() {
        ContentFolder content;
        MainWindow form(content.appDir());
        MainWindowPrivate& in = inside(form);
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(form.isActiveWindow());
        auto send = [](QWidget* target, QEvent::Type type, Qt::MouseButton b, Qt::MouseButtons held, QPoint local) {
            QMouseEvent e(type, local, target->mapToGlobal(local), b, held, Qt::NoModifier);
            QApplication::sendEvent(target, &e);
        };
        ImageButton* info = in.infoButton;
        // The button is 97 x 43, so this is (32,21). The check below makes sure that the picture
        // has no key colour there, as the mouse-over face needs a point on the face.
        const QPoint onFace(info->width() / 3, info->height() / 2);
        QVERIFY(info->isOnButton(onFace));
        // Each flag starts at the value that would fail the test, so the test cannot pass if the
        // callback does not run.
        bool overWhileOpen = true, overAfterMove = true, opened = false;
        // Fires inside the modal loop that the release below starts.
        QTimer::singleShot(0, [&] {
            opened = in.infoWindow->isVisible();
            QApplication::setActiveWindow(in.infoWindow);
            overWhileOpen = info->overFaceShown();
            send(in.pageForwardButton, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, QPoint(20, 17));
            overAfterMove = in.pageForwardButton->overFaceShown();
            in.infoWindow->onOk();
        });
        // The whole sequence goes through the mouse rules: the move brings up the mouse-over face,
        // and the press and release make the click that opens the window.
        send(info, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, onFace);
        QVERIFY(info->overFaceShown());
        send(info, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, onFace);
        // Returns after the callback has closed the window, so the flags are set by the time they
        // are checked.
        send(info, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, onFace);
        QVERIFY(opened);
        QVERIFY(!overWhileOpen);
        QVERIFY(!overAfterMove);
    }

    void informationOutline() {
        const QRegion outline = InfoWindow::outline();
        // A QRect made of two points includes both corners, so the outline reaches x 442 and y 269
        // and is 435 pixels wide and 264 high.
        QCOMPARE(outline.boundingRect(), QRect(QPoint(8, 6), QPoint(442, 269)));
        QVERIFY(outline.contains(QPoint(225, 146)));
        QVERIFY(outline.contains(QPoint(29 + 18, 24)));  // capsule end
        QVERIFY(!outline.contains(QPoint(29, 6)));       // rounded away
        QVERIFY(!outline.contains(QPoint(10, 270)));     // below the oval's side
        QVERIFY(!outline.contains(QPoint(0, 0)));
        QVERIFY(outline.contains(QPoint(225, 269)));
    }

    void splashShape() {
        QImage picture(SplashForm::kWidth, SplashForm::kHeight, QImage::Format_RGB32);
        // Green is the colour to be cut away. The block painted below covers x 20 to 379 and y 10
        // to 279.
        picture.fill(QColor(0, 255, 0));
        for (int y = 10; y < 280; ++y)
            for (int x = 20; x < 380; ++x)
                picture.setPixel(x, y, qRgb(90, 60, 120));
        // Row 10 is close to green but not equal to it. It must be cut away as well, which is why
        // the expected shape begins at y 11 and not at 10.
        for (int x = 20; x < 380; ++x)
            picture.setPixel(x, 10, qRgb(40, 230, 30));  // nearly green fringe
        const QRegion shape = SplashForm::shapeOf(picture);
        QCOMPARE(shape.boundingRect(), QRect(QPoint(20, 11), QPoint(379, 279)));
    }

    // The bar: filled part rounded down, white text over it, black over the rest.
    void progressBar() {
        // 143 * 10 / 100 is 14.3, so 14 pixels are filled.
        QCOMPARE(ProgressFill::filledWidth(143, 10), 14);
        QCOMPARE(ProgressFill::filledWidth(143, 100), 143);
        // The fill is shaded in bands, running from blue at band 0 to black at band 15.
        QCOMPARE(ProgressFill::bandColour(0), QColor(0, 0, 255));
        QCOMPARE(ProgressFill::bandColour(15), QColor(0, 0, 0));
        ProgressFill bar;
        bar.resize(145, 15);
        // Twelve steps must end at exactly 100, so stepping does not run past the full bar.
        for (int i = 0; i < 12; ++i)
            bar.stepIt();
        QCOMPARE(bar.position(), 100);
        bar.setPosition(50);
        const QImage shot = bar.grab().toImage();
        QCOMPARE(QColor(shot.pixel(5, 2)).blue() > 200, true);  // top band of the filled part
        // Far to the right of the half-filled part the ground is white.
        QCOMPARE(shot.pixel(140, 7) & RGB_MASK, qRgb(255, 255, 255) & RGB_MASK);
        bool whiteOnFill = false, blackOnRest = false;
        // At 50 the filled width is 143 * 50 / 100, rounded down to 71. White text is looked for
        // at x 61 to 71 and dark text at x 74 to 89, close to either side of that edge, where a
        // text across the middle is drawn.
        for (int y = 1; y < 14; ++y) {
            for (int x = 1; x < 144; ++x) {
                const QRgb p = shot.pixel(x, y) & RGB_MASK;
                if (x < 72 && x > 60 && p == (qRgb(255, 255, 255) & RGB_MASK))
                    whiteOnFill = true;
                // The ground here is white, so a dark pixel belongs to the text. The limit is a
                // grey level instead of pure black, which lets softened letter edges count.
                if (x > 73 && x < 90 && qGray(p) < 100)
                    blackOnRest = true;
            }
        }
        QVERIFY(whiteOnFill);
        QVERIFY(blackOnRest);
    }

    // Alt+1, Alt+2 and Alt+3 put the focus where their mode is used; Down in
    // an edit box goes to its list's first row, Enter in the search box
    // opens the first hit. State: the focused control and its list's row.
    void focusKeys_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("keys");
        // The row is -1 when the focused control is not a list.
        QTest::addColumn<QString>("state");  // focused control, current row, page shown
        // clang-format off
        QTest::newRow("Alt+2: the pattern box") << "pageView" << "Alt+2" << "patternBox -1 0010.rtf";
        QTest::newRow("Alt+3: the search box") << "patternBox" << "Alt+3" << "searchBox -1 0010.rtf";
        QTest::newRow("Alt+1: the page") << "searchBox" << "Alt+1" << "pageView -1 0010.rtf";
        QTest::newRow("Down into the headword hits") << "searchBox" << "Б, Down" << "searchHitList 0 0010.rtf";
        // The first Down leaves the edit box and makes row 0 current. The second is handled by the
        // list and moves on to row 1.
        QTest::newRow("and on down the list") << "searchBox" << "Б, Down, Down" << "searchHitList 1 0010.rtf";
        QTest::newRow("Down with no hits stays") << "searchBox" << "Down" << "searchBox -1 0010.rtf";
        // Opening a hit from the box also moves the focus to the page, so it can be read with the
        // keys at once.
        QTest::newRow("Enter opens the first hit") << "searchBox" << "Б, Return" << "pageView -1 0020.rtf";
        // The second hit, on page 0021, is current in the list when the focus goes back to the
        // box. Enter there still opens the first, on page 0020.
        QTest::newRow("the first, whatever the list selects") << "searchBox" << "Б, Down, Down, Alt+3, Return" << "pageView -1 0020.rtf";
        // Enter in the box is quiet when nothing was found. On the empty list the same key reports
        // an index error, so the final check that boxes is empty matters here.
        QTest::newRow("Enter with no hits does nothing") << "searchBox" << "Я, Return" << "searchBox -1 0010.rtf";
        QTest::newRow("Down into the crossword hits") << "patternBox" << "Б, А, Р, Return, Down" << "crosswordHitList 0 0010.rtf";
        // clang-format on
    }
    void focusKeys() {
        QFETCH(QString, focus);
        QFETCH(QString, keys);
        QFETCH(QString, state);
        ContentFolder content;
        content.writeIndex(smallIndex());
        content.writePage("0020.rtf", "{\\rtf1\\ansi Page two\\par}");
        MainWindow form(content.appDir());
        MainWindowPrivate& in = inside(form);
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        if (focus == QLatin1String("searchBox"))
            emit in.searchButton->clicked();
        if (focus == QLatin1String("patternBox"))
            emit in.crosswordButton->clicked();
        form.findChild<QWidget*>(focus)->setFocus();
        for (const QString& key : keys.split(QStringLiteral(", "))) {
            const QKeyCombination combination = QKeySequence(key)[0];
            // Only a key written as one character carries text; names such as "Down" and "Alt+3"
            // are longer and send none.
            const QString text = key.size() == 1 ? key : QString();
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), combination.key(), text,
                                combination.keyboardModifiers());
        }
        QWidget* focused = QApplication::focusWidget();
        auto* list = qobject_cast<QListView*>(focused);
        const int row = list ? list->currentIndex().row() : -1;
        // Qt keeps the current row and the selection apart. Both are checked, since a row that is
        // current without being selected would not be highlighted.
        if (list)
            QVERIFY(list->selectionModel()->isSelected(list->currentIndex()));
        QCOMPARE(QStringLiteral("%1 %2 %3")
                     .arg(focused ? focused->objectName() : QString())
                     .arg(row)
                     .arg(QString::fromStdString(in.session.currentPage())),
                 state);
        QVERIFY(boxes.isEmpty());
    }

    // The number of hits shows with its list's panel once there is a result,
    // and screen readers hear it from the list.
    void hitCounts() {
        ContentFolder content;
        content.writeIndex(smallIndex());
        MainWindow form(content.appDir());
        MainWindowPrivate& in = inside(form);
        form.show();
        QVERIFY(in.searchHitCount->isHidden());
        emit in.searchButton->clicked();
        // Switching to the search mode is not enough for the count to appear; there has to be a
        // result as well.
        QVERIFY(in.searchHitCount->isHidden());  // nothing searched yet
        in.searchBox->setText(QStringLiteral("Б"));
        QVERIFY(in.searchHitCount->isVisible());
        // БАРАБАН twice, БАР and БУРАН.
        QCOMPARE(in.searchHitCount->text(), QStringLiteral("Найдено: 4"));
        QCOMPARE(in.searchHitCount->accessibleName(), QStringLiteral("Найдено: 4"));
        QCOMPARE(in.searchHitList->accessibleDescription(), QStringLiteral("Найдено: 4"));
        in.searchBox->setText(QStringLiteral("Я"));
        // A search that finds nothing is still a result, so the count stays and shows 0. Clearing
        // the box below takes the result away and hides it.
        QCOMPARE(in.searchHitCount->text(), QStringLiteral("Найдено: 0"));
        emit in.crosswordButton->clicked();  // each count shows with its own panel only
        QVERIFY(in.searchHitCount->isHidden());
        QVERIFY(in.crosswordHitCount->isHidden());
        in.patternBox->setText(QStringLiteral("Б+Р+Б+Н"));
        form.onCrosswordFind();
        QCOMPARE(in.crosswordHitCount->text(), QStringLiteral("Найдено: 2"));
        QVERIFY(in.crosswordHitCount->isVisible());
        QCOMPARE(in.crosswordHitList->accessibleDescription(), QStringLiteral("Найдено: 2"));
        // The earlier result was kept while its panel was hidden, so its count comes back without
        // a new search.
        emit in.searchButton->clicked();
        QVERIFY(in.searchHitCount->isVisible());
        in.searchBox->clear();  // no result to count
        QVERIFY(in.searchHitCount->isHidden());
        QVERIFY(in.searchHitList->accessibleDescription().isEmpty());
        // In the skin's ink, on the white well beside the lists.
        QCOMPARE(in.searchHitCount->palette().color(QPalette::WindowText), QColor(72, 22, 104));
        QVERIFY(!in.searchHitCount->geometry().intersects(in.searchPanel->geometry()));
        QVERIFY(!in.crosswordHitCount->geometry().intersects(in.crosswordPanel->geometry()));
        QVERIFY(!in.crosswordHitCount->geometry().intersects(in.crosswordFindButton->geometry()));
    }

    // A row cut off by the list's width has its whole text as a tooltip; a
    // row that fits has none (a word form's row keeps its own).
    void tooltipOfACutRow() {
        ContentFolder content;
        // The first word fits the list and the second does not, so one search gives a row of each
        // kind.
        content.writeIndex({{"БОР", "БОР", "0020"}, {"БОРОДАВЧАТОСТЬ-ОЧЕНЬ-ДЛИННАЯ-СТРОКА", "БОРОДАВЧАТОСТЬ", "0020"}});
        MainWindow form(content.appDir());
        MainWindowPrivate& in = inside(form);
        form.show();
        emit in.searchButton->clicked();
        in.searchBox->setText(QStringLiteral("Б"));
        const QAbstractItemModel* hits = in.searchHitList->model();
        QCOMPARE(hits->rowCount(), 2);
        // An invalid QVariant means that the row has no tooltip at all, which differs from an
        // empty one.
        QCOMPARE(hits->index(0, 0).data(Qt::ToolTipRole), QVariant());
        QCOMPARE(hits->index(1, 0).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("БОРОДАВЧАТОСТЬ-ОЧЕНЬ-ДЛИННАЯ-СТРОКА"));
    }

    // Back and forward through the pages shown, each with the selection and
    // the line in view it was left with: Alt+Left, Alt+Right and the mouse's
    // back and forward buttons.
    void history() {
        ContentFolder content;
        content.writeIndex(smallIndex());
        // Two hundred short lines make the page taller than the view, so there is a scroll
        // position to restore.
        QString longPage = QStringLiteral("{\\rtf1\\ansi ");
        for (int i = 0; i < 200; ++i)
            longPage += QStringLiteral("Line %1\\par ").arg(i);
        content.writePage("0010.rtf", (longPage + QLatin1Char('}')).toStdString());
        content.writePage("0020.rtf", "{\\rtf1\\ansi Page two\\par}");
        MainWindow form(content.appDir());
        MainWindowPrivate& in = inside(form);
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // Comes before the selection and the scrolling, which use offsets into the page's whole
        // text.
        in.pageView->completePage();
        in.pageView->setSelection(500, 7);
        in.pageView->scrollToOffset(400);
        const int top = in.pageView->topOffset();
        // The top line begins at or a little before the offset asked for, depending on how the
        // lines fall. So a range is checked here, and the value found is what must come back
        // later.
        QVERIFY(top > 300 && top <= 400);
        const int scroll = in.pageView->verticalScrollBar()->value();
        // A position of 0 would also be right for a page loaded afresh and would prove nothing
        // about the history.
        QVERIFY(scroll > 0);

        auto key = [&](Qt::Key k) { QTest::keyClick(&form, k, Qt::AltModifier); };
        // At the newest page, going forward leaves the page as it is and reports no error.
        key(Qt::Key_Right);  // nothing ahead
        QCOMPARE(in.session.currentPage(), std::string("0010.rtf"));
        form.onLetter(1);  // Б
        QCOMPARE(in.session.currentPage(), std::string("0020.rtf"));
        // Going back has to restore four things as they were left: the start and length of the
        // selection, the top line and the scroll position.
        key(Qt::Key_Left);
        QCOMPARE(in.session.currentPage(), std::string("0010.rtf"));
        QCOMPARE(in.pageView->selStart(), 500);
        QCOMPARE(in.pageView->selLength(), 7);
        QCOMPARE(in.pageView->topOffset(), top);
        QCOMPARE(in.pageView->verticalScrollBar()->value(), scroll);
        key(Qt::Key_Right);
        QCOMPARE(in.session.currentPage(), std::string("0020.rtf"));

        // The mouse's buttons, over the page.
        auto click = [&](Qt::MouseButton button) {
            // The click goes to the viewport, where a real mouse event over the page arrives, and
            // not to the window that received the keys above.
            QTest::mouseClick(in.pageView->viewport(), button, Qt::NoModifier, QPoint(20, 20));
        };
        click(Qt::BackButton);
        QCOMPARE(in.session.currentPage(), std::string("0010.rtf"));
        QCOMPARE(in.pageView->selStart(), 500);
        click(Qt::ForwardButton);
        QCOMPARE(in.session.currentPage(), std::string("0020.rtf"));
        QVERIFY(boxes.isEmpty());
    }

    // Escape and Enter close the information window as Ок does; it names
    // the dictionary under the program's text when the dictionary has a name.
    void informationWindowKeysAndName_data() {
        QTest::addColumn<int>("key");
        // "-" means that no file is written, which differs from the last row, where the file
        // exists but its first line is blank.
        QTest::addColumn<QByteArray>("nameFile");  // text/name.txt; "-" none
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("tooltip");
        const QString longName = QStringLiteral("Толковый словарь живого великорусского языка, второе издание");
        // clang-format off
        QTest::newRow("Escape, no name") << int(Qt::Key_Escape) << QByteArray("-") << QString() << QString();
        // Only the first line counts, without the byte order mark before it and the space after
        // it. A name that fits has no tooltip.
        QTest::newRow("Enter, a name") << int(Qt::Key_Return) << QByteArray("\xEF\xBB\xBFMy Dictionary \r\nmore\n")
                                       << QStringLiteral("My Dictionary") << QString();
        // A single "…" stands for a shortened name. The label must then end in that sign and be
        // shorter than the full name, which goes into the tooltip.
        QTest::newRow("keypad Enter, a long name") << int(Qt::Key_Enter) << (longName + QLatin1Char('\n')).toUtf8()
                                                   << QStringLiteral("…") << longName;
        QTest::newRow("Escape, an empty name") << int(Qt::Key_Escape) << QByteArray(" \n") << QString() << QString();
        // clang-format on
    }
    void informationWindowKeysAndName() {
        QFETCH(int, key);
        QFETCH(QByteArray, nameFile);
        QFETCH(QString, shown);
        QFETCH(QString, tooltip);
        ContentFolder content;
        content.writeIndex(smallIndex());
        if (nameFile != "-")
            content.write("text/name.txt", nameFile.toStdString());
        MainWindow form(content.appDir());
        MainWindowPrivate& in = inside(form);
        form.show();
        bool closed = false;
        QTimer::singleShot(0, [&] {
            QVERIFY(in.infoWindow->isVisible());
            const QLabel* name = in.infoWindow->dictionaryName;
            QCOMPARE(name->isVisible(), !shown.isEmpty());
            if (shown == QStringLiteral("…"))
                QVERIFY(name->text().endsWith(shown) && name->text().size() < tooltip.size());
            else if (!shown.isEmpty())
                QCOMPARE(name->text(), shown);
            QCOMPARE(name->toolTip(), tooltip);
            // What a screen reader hears does not depend on the width: the full name when the
            // label is shortened, otherwise the text shown.
            if (!shown.isEmpty())  // screen readers hear the whole name
                QCOMPARE(name->accessibleName(), tooltip.isEmpty() ? shown : tooltip);
            QTest::keyClick(in.infoWindow, Qt::Key(key));
            // The result is noted first. If the key did not close the window, onOk() does, so that
            // onInfo() returns and the test can report it.
            closed = in.infoWindow->isHidden();
            if (!closed)
                in.infoWindow->onOk();
        });
        form.onInfo();
        QVERIFY(closed);
    }

    // A folder that holds no dictionary is told once, naming it, and no
    // page is then asked for.
    void aFolderWithoutADictionaryIsToldOnce() {
        QTemporaryDir empty;
        // The temporary folder's path has no separator at its end, and the window expects the
        // folder with one.
        MainWindow form(empty.path() + QLatin1Char('/'));
        form.show();
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes[0].text.startsWith(empty.path() + QStringLiteral("/ holds no dictionary.")));
        // With no page current, the show asks for none, which is why the count of boxes above
        // stays at one.
        QVERIFY(inside(form).session.currentPage().empty());
    }

    // A folder whose dictionary an import was replacing when it was killed:
    // the swap is finished as the window opens, told once, and the new
    // dictionary shown.
    void anInterruptedSwapIsFinishedAndToldOnce() {
        ContentFolder content;
        // A folder beside out that holds the complete new dictionary, as it stands when an import
        // is stopped before its files are moved into place.
        const std::string staging = ".out.slovar-import-Ab12Cd";
        // The old dictionary has a single headword and the new one has two, so the number of
        // entries tells which of them was loaded.
        content.write("out/text/text.cd", test::indexFile({"БУРАН"}));
        content.write("out/data/0010.rtf", test::cp("БУРАН"));
        // Line n of each index file describes the same entry: АБАЖУР is on page 0010 and БАР on
        // 0020. The files must therefore have equally many lines.
        for (const char* name : {layout::kTextIndexFile, layout::kCrossIndexFile})
            content.write(staging + "/" + name, test::indexFile({"АБАЖУР", "БАР"}));
        content.write(staging + "/" + layout::kPageIndexFile, test::indexFile({"0010", "0020"}));
        content.write(staging + "/data/0010.rtf", test::cp("АБАЖУР"));
        content.write(staging + "/data/0020.rtf", test::cp("БАР"));
        content.write(staging + "/" + layout::kStagingMarkerFile, "");
        // The journal lies in the folder being replaced. It names the staging folder and the parts
        // to exchange, which is what opening the folder needs to finish the swap.
        content.write(std::string("out/") + layout::kSwapJournalFile,
                      layout::swapJournalText({staging, {"text", "data"}, {"text", "data"}}));
        MainWindow form(QString::fromStdString(content.path() + "out/"));
        MainWindowPrivate& in = inside(form);
        form.show();
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].text.startsWith(QString::fromStdString(content.path()) +
                                          QStringLiteral("out: an import into it was interrupted")),
                 qPrintable(boxes[0].text));
        QCOMPARE(in.session.library().folder(), content.path() + "out/");
        QCOMPARE(in.session.library()[0].index.entryCount(), 2u);
        QVERIFY(!in.session.currentPage().empty());
        // Once the swap is finished the staging folder is gone, so the next start has nothing left
        // to finish.
        QVERIFY(!QFileInfo::exists(QString::fromStdString(content.path() + staging)));
    }
};

// Creates the QApplication that widgets need before the first test runs.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
