#pragma once
// The page viewer: a text edit showing a page with its formatting.
// Every position it takes or gives is a viewer offset (a paragraph break counts
// as two characters); the mapping to Qt's document positions is ViewerOffsets.
//
// A page goes into the document a slice at a time: showDocument builds its
// first screen, setSelection the screen around what it selects, and the rest
// is built and laid out in slices from the event loop, each a few
// milliseconds, so that no page keeps the window from answering. Every viewer
// offset of the page is known from the start. A page shown whole that must be
// laid out anew (another width, zoom or font) is copied into a new document
// the same way, the screen the reader was on first; and the memory of a page
// let go is freed on a thread of its own. A big rich page still being read
// (RichDocument::rest) shows its first paragraphs meanwhile, and goes on as
// the whole page, planned on a thread, once it is read.

#include <QBasicTimer>
#include <QTextEdit>
#include <memory>
#include <string>

#include "pages/richdocument.h"
#include "pages/vieweroffsets.h"

namespace slovar {

class PageDisposal;
class PageReading;
class TextDocumentBuilder;

class RichEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit RichEdit(QWidget* parent = nullptr);
    ~RichEdit() override;

    void clearPage();  // empties the viewer
    // Replaces the content with the page; caret at 0, the top in view.
    void showDocument(const RichDocument& page);
    void showDocument(RichDocument&& page);

    // Plain text, CR LF breaks. The reference stays valid until the content
    // changes.
    const std::u16string& viewerText() const;
    int selStart() const;  // viewer offsets
    int selLength() const;
    // Selects [start, start + length) and scrolls it into view; when the
    // selection is taller than the viewer, its start is what stays in view.
    void setSelection(int start, int length);

    // Where the reader is: the viewer offset of the first line in view, and
    // a scroll that puts the line of an offset first in view (the selection
    // stays as it is).
    int topOffset() const;
    void scrollToOffset(int offset);

    // Lays pages out at a zoom: sizes in points and the paragraphs' margins
    // times the zoom (the widget's own font is the window's to set). The
    // selection stays, and the line of topOffset is first in view.
    void setZoom(qreal zoom, int topOffset);

    // Whether the document holds the whole page yet.
    bool pageComplete() const { return !builder_; }
    // Builds and lays out the rest of the page at once.
    void completePage();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    // A long paragraph shown in several blocks is copied as one paragraph.
    QMimeData* createMimeDataFromSelection() const override;
    // A paste of nothing (an empty clipboard) is no paste.
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void forgetText();  // lets the page's text go; it is read again when asked for
    void stopBuilding();
    void letSourceGo();  // the document a copy was made from
    // Whether laying the document out anew in place would keep the window
    // still for too long: then it is copied into a new one instead.
    bool holdsMuch() const;
    // Copies the page into a new document, with the line of topOffset first
    // in view and the selection kept (set once the copy holds it).
    void layOutAnew(int topOffset, bool scroll);
    void applyPendingSelection();
    QTextDocument* newDocument();
    void replaceDocument(QTextDocument* next);
    // Shows the blocks [from, to) of the page being built, in a new document.
    void showWindow(int from, int to);
    // Makes the document hold [pageFrom, pageTo] of the page: builds on to
    // it when it is near, else shows a new window around it.
    void bringIntoDocument(int pageFrom, int pageTo);
    void buildHead(int to);    // the top of the page, in front of a window
    void buildWindow(int to);  // the window on towards the end
    void buildSlice();         // one slice of the background
    // While a page is read: plans the whole page on a thread once it is read.
    void planWholePage(std::shared_ptr<PageReading> reading);
    // Goes on with the whole page once it is planned (waiting for it when
    // told to); false while it is not yet.
    bool takeWholePage(bool wait);
    // Whether [from, to] (viewer offsets) lies in the part of the page read.
    bool withinRead(int from, int to) const;
    void holdEditsWhileIncomplete();
    void finishBuilding();
    void holdEdits(bool hold);  // read-only while the top of the page is missing
    void contentsEdited(int position, int charsAdded);

    bool planned() const { return builder_ && !edited_; }  // offsets from the plan, not from the blocks
    int toDocument(int pagePosition) const;
    int toPage(int documentPosition) const;
    void refresh() const;  // rebuilds the offsets and text from the blocks after a change
    const ViewerOffsets& offsets() const;

    std::unique_ptr<PageDisposal> disposal_;
    std::unique_ptr<TextDocumentBuilder> builder_;  // while the page is not whole
    struct WholePage;
    std::shared_ptr<WholePage> whole_;     // while the page is read
    QTextDocument* copySource_ = nullptr;  // what builder_ copies, when it copies
    int pendingStart_ = -1;                // a selection to set once the document holds it
    int pendingLength_ = 0;
    QBasicTimer buildTimer_;
    bool building_ = false;  // the builder is changing the document
    bool edited_ = false;    // the document was changed since the page was shown
    bool editsHeld_ = false;
    bool wasReadOnly_ = false;  // before edits were held
    mutable ViewerOffsets offsets_;
    mutable std::u16string text_;
    mutable bool offsetsStale_ = true;
    mutable bool textStale_ = true;
    std::unique_ptr<QImage> zoomDevice_;  // the layout's device at a zoom: the screen's dots per inch times it
};

}  // namespace slovar
