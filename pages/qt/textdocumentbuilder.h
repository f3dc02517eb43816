#pragma once
// Turns a RichDocument into a QTextDocument for the viewer (QtGui, no widgets).

class QTextDocument;

namespace slovar {
struct RichDocument;

// Replaces the content of doc. Block i of doc is paragraph i, so the
// paragraph lengths (and ViewerOffsets) of both agree.
void fillTextDocument(QTextDocument& doc, const RichDocument& page);

}  // namespace slovar
