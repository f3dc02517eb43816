#include "richedit.h"

#include <QAbstractTextDocumentLayout>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <utility>
#include <vector>

#include "textdocumentbuilder.h"

namespace slovar {

RichEdit::RichEdit(QWidget* parent) : QTextEdit(parent) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The square between the two scroll bars takes the bars' face colour, not
    // the black of the window behind.
    auto* corner = new QWidget(this);
    corner->setAutoFillBackground(true);
    corner->setBackgroundRole(QPalette::Button);
    setCornerWidget(corner);
    // The viewer's text is blocks of paragraphs and nothing else; a paste of
    // HTML could bring tables and frames whose markers have no viewer offset.
    setAcceptRichText(false);
    connect(this, &QTextEdit::textChanged, this, [this] {
        offsetsStale_ = true;
        textKnown_ = false;
    });
}

void RichEdit::forgetText() {
    std::u16string().swap(text_);
    textKnown_ = false;
    offsetsStale_ = true;
}

void RichEdit::replaceDocument(QTextDocument* next) {
    QPointer<QTextDocument> previous = document();
    setDocument(next);
    // Pages are owned here; the edit's own first document is left to the edit.
    if (previous && previous != next && previous->parent() == this)
        delete previous.data();
    offsetsStale_ = true;
}

void RichEdit::clearPage() {
    forgetText();
    auto* empty = new QTextDocument(this);
    empty->setDefaultFont(font());
    replaceDocument(empty);
}

void RichEdit::showDocument(const RichDocument& page) {
    fill(page);
    if (page.plainPage)
        takeText(*page.plainPage);
}

void RichEdit::showDocument(RichDocument&& page) {
    fill(page);
    if (page.plainPage)
        takeText(std::move(*page.plainPage));
}

void RichEdit::takeText(std::u16string text) {
    text_ = std::move(text);
    textKnown_ = true;
}

void RichEdit::fill(const RichDocument& page) {
    // The old page's text is let go before the new page is built.
    forgetText();
    // Built off-screen with no layout and no undo history, then handed to the
    // edit in one step: the layout runs once, over the finished document.
    auto* doc = new QTextDocument(this);
    doc->setDefaultFont(font());
    doc->setUndoRedoEnabled(false);
    fillTextDocument(*doc, page);
    doc->setUndoRedoEnabled(true);
    replaceDocument(doc);
    // What the user types or deletes inside a long paragraph keeps the marks
    // of its blocks right, so the viewer's text stays one paragraph there.
    connect(doc, &QTextDocument::contentsChange, this,
            [doc](int position, int, int charsAdded) { keepParagraphsAfterEdit(*doc, position, charsAdded); });
    setTextCursor(QTextCursor(doc));
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
}

void RichEdit::refresh() const {
    if (!offsetsStale_)
        return;
    const std::size_t blocks = static_cast<std::size_t>(document()->blockCount());
    std::vector<int> lengths;
    std::vector<bool> continues;
    lengths.reserve(blocks);
    continues.reserve(blocks);
    const bool readText = !textKnown_;
    if (readText) {
        text_.clear();
        text_.reserve(static_cast<std::size_t>(document()->characterCount()) + blocks);
    }
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        lengths.push_back(block.length() - 1);
        continues.push_back(block != document()->begin() && continuesParagraph(block));
        if (readText) {
            // A break between paragraphs is CR LF; a block that continues its
            // paragraph follows the one before it directly.
            if (block != document()->begin() && !continues.back())
                text_ += u"\r\n";
            const QString paragraph = block.text();
            text_.append(reinterpret_cast<const char16_t*>(paragraph.utf16()),
                         static_cast<std::size_t>(paragraph.size()));
        }
    }
    textKnown_ = false;  // the next change is read from the blocks
    offsets_ = ViewerOffsets(std::move(lengths), continues);
    offsetsStale_ = false;
}

const ViewerOffsets& RichEdit::offsets() const {
    refresh();
    return offsets_;
}

const std::u16string& RichEdit::viewerText() const {
    refresh();
    return text_;
}

int RichEdit::selStart() const { return offsets().toViewer(textCursor().selectionStart()); }

int RichEdit::selLength() const {
    const QTextCursor cursor = textCursor();
    const ViewerOffsets& map = offsets();
    return map.toViewer(cursor.selectionEnd()) - map.toViewer(cursor.selectionStart());
}

void RichEdit::setSelection(int start, int length) {
    const ViewerOffsets& map = offsets();
    const int from = map.toDocument(start);
    const int to = map.toDocument(start + std::max(length, 0));

    // A selection already on screen stays where it is; one that is not is
    // brought a third of the way down, so the reader sees the lines after it
    // (an opened word's article) rather than having it on the last line.
    QTextCursor edge(document());
    edge.setPosition(from);
    const QRect first = cursorRect(edge);
    edge.setPosition(to);
    const QRect last = cursorRect(edge);
    const bool onScreen = first.top() >= 0 && last.bottom() <= viewport()->height();

    QTextCursor cursor(document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    setTextCursor(cursor);  // the caret goes to the end of the selection
    if (!onScreen) {
        QScrollBar* bar = verticalScrollBar();
        edge.setPosition(from);
        bar->setValue(bar->value() + cursorRect(edge).top() - viewport()->height() / 3);
    }
}

QMimeData* RichEdit::createMimeDataFromSelection() const {
    const QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    // The separators before continuing blocks, last first, as indices into
    // the selected text (which has one at every block edge).
    std::vector<int> cuts;
    for (QTextBlock block = document()->findBlock(start).next(); block.isValid() && block.position() <= end;
         block = block.next())
        if (continuesParagraph(block))
            cuts.push_back(block.position() - 1 - start);
    if (cuts.empty())
        return QTextEdit::createMimeDataFromSelection();
    QString text = cursor.selectedText();
    for (auto it = cuts.rbegin(); it != cuts.rend(); ++it)
        text.remove(*it, 1);
    // The rest as the document's own plain text has it.
    text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
    text.replace(QChar::Nbsp, u' ');
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

void RichEdit::paintEvent(QPaintEvent* event) {
    // The selection shows only while the viewer has the focus; without it the
    // page is drawn as if nothing were selected, in its own colours.
    if (hasFocus() || !textCursor().hasSelection()) {
        QTextEdit::paintEvent(event);
        return;
    }
    QPainter painter(viewport());
    const int dx = isRightToLeft() ? horizontalScrollBar()->maximum() - horizontalScrollBar()->value()
                                   : horizontalScrollBar()->value();
    const int dy = verticalScrollBar()->value();
    painter.translate(-dx, -dy);
    const QRect clip = event->rect().translated(dx, dy);
    painter.setClipRect(clip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    context.clip = clip;
    document()->documentLayout()->draw(&painter, context);
}

}  // namespace slovar
