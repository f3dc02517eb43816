// Page handlers of the main window: page load, paging, letter buttons,
// opening a found word, find in page.
#include <QItemSelectionModel>
#include <QListView>
#include <optional>
#include <string>

#include "app/articlesearchwindow.h"
#include "app/errorbox.h"
#include "app/finddialog.h"
#include "app/hitlistmodel.h"
#include "app/infobox.h"
#include "app/listbox.h"
#include "app/mainwindow.h"
#include "app/mainwindowprivate.h"
#include "app/richedit.h"
#include "app/zoom.h"

namespace slovar {

namespace {

std::u16string_view utf16(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// A page the history returned to, where the reader left it.
void showReturnedPage(RichEdit& view, std::optional<Session::ReturnedPage> page) {
    if (!page)
        return;
    view.showDocument(std::move(page->document));
    view.setSelection(page->view.selectionStart, page->view.selectionLength);
    view.scrollToOffset(page->view.top);
}

}  // namespace

// The viewer is emptied before a page is read, so a page that fails leaves it empty.
void MainWindow::clearPage() { d->pageView->clearPage(); }

void MainWindow::loadPage(const std::string& file, bool clearing) {
    d->pageView->showDocument(
        d->session.openPage(file, clearing ? Session::BeforeRead([this] { clearPage(); }) : nullptr));
}

void MainWindow::onLetter(int i) {
    if (std::optional<RichDocument> page = d->session.openLetter(i, [this] { clearPage(); }))
        d->pageView->showDocument(std::move(*page));
}

void MainWindow::onPageForward() { d->pageView->showDocument(d->session.pageForward()); }

void MainWindow::onPageBack() { d->pageView->showDocument(d->session.pageBack()); }

void MainWindow::onHistoryBack() {
    showReturnedPage(*d->pageView, d->session.back([this] { clearPage(); }));
}

void MainWindow::onHistoryForward() {
    showReturnedPage(*d->pageView, d->session.forward([this] { clearPage(); }));
}

void MainWindow::onSearchHitOpened() { openFoundWord(d->searchHitList, d->searchHits); }

void MainWindow::onCrosswordHitOpened() { openFoundWord(d->crosswordHitList, d->crosswordHits); }

void MainWindow::openFoundWord(QListView* list, HitListModel* hits) {
    // The last selected row, or row 0 when none is.
    int row = 0;
    if (QItemSelectionModel* selection = list->selectionModel()) {
        for (const QModelIndex& index : selection->selectedIndexes())
            row = std::max(row, index.row());
    }
    // Throws ListIndexError before anything changes when the row is not there.
    openHit(hits->hit(row), hits->result());
}

void MainWindow::openHit(const Hit& found, const SearchResult& result) {
    Session::OpenedHit hit = d->session.openHit(found, result, [this] { clearPage(); });
    d->pageView->showDocument(std::move(hit.document));

    d->pageView->setFocus(Qt::OtherFocusReason);
    d->pageView->setSelection(0, 0);
    if (!hit.selection)
        return;
    d->pageView->setFocus(Qt::OtherFocusReason);
    d->pageView->setSelection(hit.selection->start, hit.selection->length);
}

void MainWindow::onArticleSearch() {
    if (!d->articleSearchWindow) {
        d->articleSearchWindow = new ArticleSearchWindow(
            d->session,
            [this](const Hit& hit, const SearchResult& result) {
                guarded(this, [&] {
                    activateWindow();
                    openHit(hit, result);
                });
            },
            this);
        zoom::follow(this, d->articleSearchWindow, &ArticleSearchWindow::setZoom);
    }
    d->articleSearchWindow->showSearch();
}

void MainWindow::onFindInPage() {
    if (!d->findDialog) {
        // A child of the main window, so it stays over it.
        d->findDialog = new FindDialog(this);
        d->findDialog->closeOnEscapeIn(d->pageView);
        connect(d->findDialog, &FindDialog::findNext, this, [this] { guarded(this, [this] { onFindNext(); }); });
        zoom::follow(this, d->findDialog, &FindDialog::setZoom);
    }
    d->findDialog->showFind();
}

void MainWindow::onFindNext() {
    if (!d->findDialog)
        return;
    const QString what = d->findDialog->findText();
    // The direction is not read: the search always runs forward.
    const std::optional<TextSelection> found =
        Session::findNext(d->pageView->viewerText(), utf16(what), d->pageView->selStart() + d->pageView->selLength(),
                          d->findDialog->wholeWord(), d->findDialog->matchCase());
    if (found) {
        // The viewer lives in the main window: activate it so the viewer
        // really holds the focus and shows the match; the dialog stays open.
        d->pageView->activateWindow();
        d->pageView->setFocus(Qt::OtherFocusReason);
        d->pageView->setSelection(found->start, found->length);
        return;
    }
    showInformation(QString::fromStdU16String(Session::notFoundMessage(utf16(what))));
}

}  // namespace slovar
