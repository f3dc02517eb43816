// Page handlers of the main window: page load, paging, letter buttons,
// opening a found word, find in page.
#include <QItemSelectionModel>
#include <QListView>
#include <optional>
#include <string>

#include "app/articlesearchwindow.h"
#include "app/errorbox.h"
#include "app/finddialog.h"
#include "app/mainwindow.h"
#include "app/hitlistmodel.h"
#include "app/infobox.h"
#include "app/richedit.h"

namespace slovar {

namespace {

std::u16string_view utf16(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

}  // namespace

// The viewer is emptied before a page is read, so a page that fails leaves it empty.
void MainWindow::clearPage() { pageView->clearPage(); }

void MainWindow::loadPage(const std::string& file, bool clearing) {
    pageView->showDocument(session.openPage(file, clearing ? Session::BeforeRead([this] { clearPage(); }) : nullptr));
}

void MainWindow::onLetter(int i) {
    if (std::optional<RichDocument> page = session.openLetter(i, [this] { clearPage(); }))
        pageView->showDocument(std::move(*page));
}

void MainWindow::onPageForward() { pageView->showDocument(session.pageForward()); }

void MainWindow::onPageBack() { pageView->showDocument(session.pageBack()); }

void MainWindow::onHistoryBack() {
    showReturnedPage(session.back([this] { clearPage(); }));
}

void MainWindow::onHistoryForward() {
    showReturnedPage(session.forward([this] { clearPage(); }));
}

void MainWindow::showReturnedPage(std::optional<Session::ReturnedPage> page) {
    if (!page)
        return;
    pageView->showDocument(std::move(page->document));
    pageView->setSelection(page->view.selectionStart, page->view.selectionLength);
    pageView->scrollToOffset(page->view.top);
}

void MainWindow::onSearchHitOpened() { openFoundWord(searchHitList, searchHits); }

void MainWindow::onCrosswordHitOpened() { openFoundWord(crosswordHitList, crosswordHits); }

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
    Session::OpenedHit hit = session.openHit(found, result, [this] { clearPage(); });
    pageView->showDocument(std::move(hit.document));

    pageView->setFocus(Qt::OtherFocusReason);
    pageView->setSelection(0, 0);
    if (!hit.selection)
        return;
    pageView->setFocus(Qt::OtherFocusReason);
    pageView->setSelection(hit.selection->start, hit.selection->length);
}

void MainWindow::onArticleSearch() {
    if (!articleSearchWindow) {
        articleSearchWindow = new ArticleSearchWindow(
            session,
            [this](const Hit& hit, const SearchResult& result) {
                guarded(this, [&] {
                    activateWindow();
                    openHit(hit, result);
                });
            },
            this);
    }
    articleSearchWindow->showSearch();
}

void MainWindow::onFindInPage() {
    if (!findDialog) {
        // A child of the main window, so it stays over it.
        findDialog = new FindDialog(this);
        findDialog->closeOnEscapeIn(pageView);
        connect(findDialog, &FindDialog::findNext, this, [this] { guarded(this, [this] { onFindNext(); }); });
    }
    findDialog->showFind();
}

void MainWindow::onFindNext() {
    if (!findDialog)
        return;
    const QString what = findDialog->findText();
    // The direction is not read: the search always runs forward.
    const std::optional<TextSelection> found =
        Session::findNext(pageView->viewerText(), utf16(what), pageView->selStart() + pageView->selLength(),
                          findDialog->wholeWord(), findDialog->matchCase());
    if (found) {
        // The viewer lives in the main window: activate it so the viewer
        // really holds the focus and shows the match; the dialog stays open.
        pageView->activateWindow();
        pageView->setFocus(Qt::OtherFocusReason);
        pageView->setSelection(found->start, found->length);
        return;
    }
    showInformation(QString::fromStdU16String(Session::notFoundMessage(utf16(what))));
}

}  // namespace slovar
