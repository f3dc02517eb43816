#pragma once
// Turns a RichDocument into a QTextDocument for the viewer (QtGui, no widgets).

class QTextBlock;
class QTextDocument;

namespace slovar {
struct RichDocument;

// The longest block a paragraph of a plain page or of a rich page is shown in.
inline constexpr int kPlainPageBlockLimit = 8192;
inline constexpr int kRichPageBlockLimit = 65536;

// Replaces the content of doc. Block i of doc is paragraph i, so the
// paragraph lengths (and ViewerOffsets) of both agree; except that a
// paragraph longer than half its page's block limit is cut into blocks of at
// most that limit (after the first space past the half where one comes), each
// after its first marked as continuing it (continuesParagraph). The document
// lays out, and draws, a block as a whole: one block of a megabyte would take
// seconds on every change of width and a fraction of one on every repaint.
void fillTextDocument(QTextDocument& doc, const RichDocument& page);

// True for a block that continues the paragraph of the block before it: no
// paragraph break stands between the two in the viewer's text.
bool continuesParagraph(const QTextBlock& block);

// Sets the marks of continuing blocks right after an edit of doc (its
// contentsChange: position and charsAdded): a cut the edit removed joins the
// two parts of a paragraph, and a break it typed or pasted is a paragraph
// break, also inside a cut paragraph.
void keepParagraphsAfterEdit(QTextDocument& doc, int position, int charsAdded);

}  // namespace slovar
