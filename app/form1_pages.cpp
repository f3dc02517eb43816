// Page handlers of the main window: page load, paging, letter buttons,
// opening a found word, find in page.
#include <QItemSelectionModel>
#include <QListView>
#include <array>
#include <string>

#include "cp1251.h"
#include "errors.h"
#include "finddialog.h"
#include "form1.h"
#include "hitlistmodel.h"
#include "infobox.h"
#include "pagelisting.h"
#include "pageload.h"
#include "paging.h"
#include "qtext.h"
#include "richedit.h"
#include "textfind.h"

namespace slovar {

namespace {

// The first page of each letter, in the panel's order (Ё, 0061, after Е).
constexpr std::array<const char*, 30> kLetterPages = {
    "0010.rtf", "0020.rtf", "0030.rtf", "0040.rtf", "0050.rtf", "0060.rtf",
    "0061.rtf", "0070.rtf", "0080.rtf", "0090.rtf", "0100.rtf", "0110.rtf",
    "0120.rtf", "0130.rtf", "0140.rtf", "0150.rtf", "0160.rtf", "0170.rtf",
    "0180.rtf", "0190.rtf", "0200.rtf", "0210.rtf", "0220.rtf", "0230.rtf",
    "0240.rtf", "0250.rtf", "0260.rtf", "0270.rtf", "0280.rtf", "0290.rtf",
};

// The target word is held as the platform's find dialog held its text.
constexpr std::size_t kMaxHeldWord = 255;

std::u16string_view utf16(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

}  // namespace

void Form1::PageLoad(const std::string& file, bool clearing) {
    if (clearing)
        RichEdit1->clearPage();
    // Set before the read, so that after a failed load it names the failed file.
    CurrentPageFile = file;
    RichEdit1->showDocument(loadPageFile(AppDir + "data/", file));
}

void Form1::LetterButtonClick(int i) {
    if (i < 0 || i >= static_cast<int>(kLetterPages.size()))
        return;
    PageLoad(kLetterPages[static_cast<std::size_t>(i)], true);
}

void Form1::LMDMMButton7Click() { PageLoad(pageForward(FileListBox1, CurrentPageFile), false); }

void Form1::LMDMMButton6Click() { PageLoad(pageBack(FileListBox1, CurrentPageFile), false); }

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
    const std::string pageNumber(hits->text(row, Column::PageNumber));
    PageLoad(cp1251::toUtf8(pageNumber) + ".rtf", true);

    FindDialog1 = std::string(hits->text(row, Column::DisplayText).substr(0, kMaxHeldWord));

    RichEdit1->setFocus(Qt::OtherFocusReason);
    RichEdit1->setSelection(0, 0);

    const QString target = toQString(FindDialog1);
    if (target.isEmpty())
        return;
    const int p = findExact(RichEdit1->viewerText(), utf16(target));
    if (p < 0)
        return;
    RichEdit1->setFocus(Qt::OtherFocusReason);
    RichEdit1->setSelection(p, static_cast<int>(target.size()));
}

void Form1::LMDMMButton5Click() {
    if (!FindDialog2) {
        // A child of the main window, so it stays over it.
        FindDialog2 = new FindDialog(this);
        connect(FindDialog2, &FindDialog::findNext, this, &Form1::FindDialog2Find);
    }
    FindDialog2->showFind();
}

void Form1::FindDialog2Find() {
    if (!FindDialog2)
        return;
    const QString what = FindDialog2->findText();
    const std::u16string& text = RichEdit1->viewerText();
    const int length = static_cast<int>(text.size());
    const int start = RichEdit1->selStart() + RichEdit1->selLength();
    // The direction is not read: the search always runs forward.
    const int p = findText(text, utf16(what), start, length, FindDialog2->wholeWord(),
                           FindDialog2->matchCase());
    if (p >= 0) {
        // The viewer lives in the main window: activate it so the viewer
        // really holds the focus and shows the match; the dialog stays open.
        RichEdit1->activateWindow();
        RichEdit1->setFocus(Qt::OtherFocusReason);
        RichEdit1->setSelection(p, static_cast<int>(what.size()));
        return;
    }
    showInformation(QStringLiteral("Слово") + QLatin1Char(' ') + QLatin1Char('"') + what +
                    QLatin1Char('"') + QStringLiteral("не найдено") + QLatin1Char('\r'));
}

}  // namespace slovar
