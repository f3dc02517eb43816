// Page handlers of the main window: page load, paging, letter buttons,
// opening a found word, find in page.
#include "form1.h"

namespace slovar {

void Form1::PageLoad(const std::string&, bool) {}
void Form1::LMDMMButton5Click() {}
void Form1::LMDMMButton6Click() {}
void Form1::LMDMMButton7Click() {}
void Form1::FindDialog2Find() {}
void Form1::ListBoxEndDblClick() {}
void Form1::ListBoxEndCrossDblClick() {}
void Form1::LetterButtonClick(int) {}
void Form1::openFoundWord(QListView*, HitListModel*) {}

}  // namespace slovar
