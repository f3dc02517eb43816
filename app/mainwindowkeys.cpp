// The main window's keys: what the image buttons do, the letters, and the
// keys of the edit boxes and the result lists.
#include <QApplication>
#include <QShortcut>
#include <functional>

#include "app/editbox.h"
#include "app/errorbox.h"
#include "app/finddialog.h"
#include "app/hitlistmodel.h"
#include "app/listbox.h"
#include "app/mainwindow.h"
#include "app/mainwindowprivate.h"
#include "app/qtext.h"
#include "app/richedit.h"
#include "assets/skinlayout.h"
#include "index/layout/letterpages.h"

namespace slovar {

namespace {

// Runs a key's handler unless a modal window is open. Qt still fires a
// window-wide key over a modal message, and a widget's key when the window
// manager left the focus behind the message: pressed again and again, such a
// key stacked one message on another.
void unlessModal(const std::function<void()>& handler) {
    if (QApplication::activeModalWidget() == nullptr)
        handler();
}

// A key of owner (a window-wide one unless told otherwise) whose handler
// runs under window's error handler.
void addKey(QWidget* window, QWidget* owner, QKeySequence sequence, std::function<void()> handler,
            Qt::ShortcutContext context = Qt::WindowShortcut) {
    auto* shortcut = new QShortcut(sequence, owner);
    shortcut->setContext(context);
    QObject::connect(shortcut, &QShortcut::activated, window,
                     [window, handler] { unlessModal([&] { guarded(window, handler); }); });
}

}  // namespace

// Keys for what the image buttons do. None is one the edit boxes, the lists
// or the page use themselves; a modal window blocks them all.
void MainWindow::connectCommandKeys() {
    auto key = [this](QKeySequence sequence, std::function<void()> handler,
                      Qt::ShortcutContext context = Qt::WindowShortcut) {
        addKey(this, this, sequence, std::move(handler), context);
    };
    // Find: also from the find dialog, which stands over the main window.
    key(
        QKeySequence(Qt::CTRL | Qt::Key_F), [this] { onFindInPage(); }, Qt::ApplicationShortcut);
    key(
        QKeySequence(Qt::Key_F3),
        [this] {
            if (d->findDialog != nullptr && !d->findDialog->findText().isEmpty())
                onFindNext();
            else
                onFindInPage();
        },
        Qt::ApplicationShortcut);
    key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F), [this] { onArticleSearch(); });
    // A mode's key also puts the focus where that mode is used: the page,
    // the pattern box, the search box.
    key(QKeySequence(Qt::ALT | Qt::Key_1), [this] {
        onAlphabetMode();
        d->pageView->setFocus(Qt::ShortcutFocusReason);
    });
    key(QKeySequence(Qt::ALT | Qt::Key_2), [this] {
        onCrosswordMode();
        d->patternBox->setFocus(Qt::ShortcutFocusReason);
    });
    key(QKeySequence(Qt::ALT | Qt::Key_3), [this] {
        onSearchMode();
        d->searchBox->setFocus(Qt::ShortcutFocusReason);
    });
    key(QKeySequence(Qt::ALT | Qt::Key_4), [this] { onInfo(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] { onPageBack(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_PageDown), [this] { onPageForward(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_M), [this] { onMinimize(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { onClose(); });
    key(QKeySequence(Qt::ALT | Qt::Key_Left), [this] { onHistoryBack(); });
    key(QKeySequence(Qt::ALT | Qt::Key_Right), [this] { onHistoryForward(); });
    for (const QKeyCombination zoomIn : {Qt::CTRL | Qt::Key_Equal, Qt::CTRL | Qt::Key_Plus,
                                         Qt::CTRL | Qt::SHIFT | Qt::Key_Plus, Qt::CTRL | Qt::SHIFT | Qt::Key_Equal})
        key(QKeySequence(zoomIn), [this] { onZoomIn(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { onZoomOut(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { onZoomReset(); });
}

// Alt and a Cyrillic letter opens that letter's first page, as its button does.
void MainWindow::connectLetterKeys() {
    for (int i = 0; i < 30; ++i) {
        const QChar letter = toQString(std::string(1, static_cast<char>(kLetterPages[static_cast<std::size_t>(i)].capital))).front();
        addKey(this, this, QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(letter.unicode()))),
               [this, i] { onLetter(i); });
    }
}

// Enter in a result list opens the selected hit, as a double-click does; in
// the search box it opens the first hit; in the pattern box it searches, as
// ПОИСК does, and Shift+Enter searches word forms too. Down in an edit box
// goes into its list, on the first hit.
void MainWindow::connectListKeys() {
    auto enter = [this](QWidget* widget, std::function<void()> handler, Qt::KeyboardModifiers modifiers = {}) {
        for (const Qt::Key k : {Qt::Key_Return, Qt::Key_Enter})
            addKey(this, widget, QKeySequence(QKeyCombination(modifiers, k)), handler, Qt::WidgetShortcut);
    };
    enter(d->searchHitList, [this] { onSearchHitOpened(); });
    enter(d->crosswordHitList, [this] { onCrosswordHitOpened(); });
    enter(d->patternBox, [this] { onCrosswordFind(); });
    enter(d->searchBox, [this] {
        if (d->searchHits->count() > 0)
            openHit(d->searchHits->hit(0), d->searchHits->result());
    });
    enter(
        d->patternBox, [this] { onCrosswordFindWithForms(); }, Qt::ShiftModifier);
    for (auto [box, list] :
         {std::pair{d->searchBox, d->searchHitList}, std::pair{d->patternBox, d->crosswordHitList}}) {
        auto* down = new QShortcut(QKeySequence(Qt::Key_Down), box);
        down->setContext(Qt::WidgetShortcut);
        connect(down, &QShortcut::activated, this, [this, list] { unlessModal([&] { enterList(list); }); });
    }
}

}  // namespace slovar
