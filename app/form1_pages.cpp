// Page handlers of the main window: page load, paging, letter buttons,
// opening a found word, find in page.
#include <QItemSelectionModel>
#include <QListView>
#include <optional>
#include <string>

#include "dictionary.h"
#include "errorbox.h"
#include "finddialog.h"
#include "form1.h"
#include "hitlistmodel.h"
#include "infobox.h"
#include "richedit.h"

namespace slovar {

namespace {

std::u16string_view utf16(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

}  // namespace

// The viewer is emptied before a page is read, so a page that fails leaves it empty.
void Form1::clearPage() { RichEdit1->clearPage(); }

void Form1::PageLoad(const std::string& file, bool clearing) {
    RichEdit1->showDocument(
        dictionary.openPage(file, clearing ? Dictionary::BeforeRead([this] { clearPage(); }) : nullptr));
}

void Form1::LetterButtonClick(int i) {
    if (const std::optional<RichDocument> page = dictionary.openLetter(i, [this] { clearPage(); }))
        RichEdit1->showDocument(*page);
}

void Form1::LMDMMButton7Click() { RichEdit1->showDocument(dictionary.pageForward()); }

void Form1::LMDMMButton6Click() { RichEdit1->showDocument(dictionary.pageBack()); }

void Form1::ListBoxEndDblClick() { openFoundWord(ListBoxEnd, headwordHits); }

void Form1::ListBoxEndCrossDblClick() { openFoundWord(ListBoxEndCross, crossHits); }

void Form1::openFoundWord(QListView* list, HitListModel* hits) {
    // The last selected row, or row 0 when none is.
    int row = 0;
    if (QItemSelectionModel* selection = list->selectionModel()) {
        for (const QModelIndex& index : selection->selectedIndexes())
            row = std::max(row, index.row());
    }
    // Throws ListIndexError before anything changes when the row is not there.
    const std::string_view pageNumber = hits->text(row, Column::PageNumber);
    const std::string_view word = hits->text(row, Column::DisplayText);
    const Dictionary::OpenedHit hit = dictionary.openHit(pageNumber, word, [this] { clearPage(); });
    RichEdit1->showDocument(hit.document);

    RichEdit1->setFocus(Qt::OtherFocusReason);
    RichEdit1->setSelection(0, 0);
    if (!hit.selection)
        return;
    RichEdit1->setFocus(Qt::OtherFocusReason);
    RichEdit1->setSelection(hit.selection->start, hit.selection->length);
}

void Form1::LMDMMButton5Click() {
    if (!FindDialog2) {
        // A child of the main window, so it stays over it.
        FindDialog2 = new FindDialog(this);
        connect(FindDialog2, &FindDialog::findNext, this, [this] { guarded(this, [this] { FindDialog2Find(); }); });
    }
    FindDialog2->showFind();
}

void Form1::FindDialog2Find() {
    if (!FindDialog2)
        return;
    const QString what = FindDialog2->findText();
    // The direction is not read: the search always runs forward.
    const std::optional<TextSelection> found =
        Dictionary::findNext(RichEdit1->viewerText(), utf16(what), RichEdit1->selStart() + RichEdit1->selLength(),
                             FindDialog2->wholeWord(), FindDialog2->matchCase());
    if (found) {
        // The viewer lives in the main window: activate it so the viewer
        // really holds the focus and shows the match; the dialog stays open.
        RichEdit1->activateWindow();
        RichEdit1->setFocus(Qt::OtherFocusReason);
        RichEdit1->setSelection(found->start, found->length);
        return;
    }
    showInformation(QString::fromStdU16String(Dictionary::notFoundMessage(utf16(what))));
}

}  // namespace slovar
