#include "richedit.h"

namespace slovar {

RichEdit::RichEdit(QWidget* parent) : QTextEdit(parent) {}
void RichEdit::clearPage() { clear(); }
void RichEdit::showDocument(const RichDocument&) {}
std::u16string RichEdit::viewerText() const { return {}; }
int RichEdit::selStart() const { return 0; }
int RichEdit::selLength() const { return 0; }
void RichEdit::setSelection(int, int) {}
const ViewerOffsets& RichEdit::offsets() const { return offsets_; }

}  // namespace slovar
