#include "app/richedit.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QImage>
#include <QMimeData>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>
#include <QTimerEvent>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "pages/pagereading.h"
#include "pages/qt/textdocumentbuilder.h"
#include "base/threadpriority.h"

namespace slovar {

namespace {

// showDocument builds the page's first this many characters (more than a
// screen); a selection elsewhere gets a window of this many before and after
// it, enough to show it a third of the way down. The document lays out what
// it holds when it is shown, so the less it holds then, the sooner it is on
// the screen.
constexpr int kFirstCharacters = 2048;
constexpr int kBeforeSelection = 1024;
constexpr int kAfterSelection = 2048;
// A selection this close past the window is built on to instead.
constexpr int kNearCharacters = 4096;
// The background builds and lays out this many characters a step, and steps
// for this long a slice before the event loop has its turn: a step of
// ordinary text takes a few milliseconds, one of the slowest (a line of one
// word) about fifteen.
constexpr int kStepCharacters = 4096;
constexpr int kSliceMs = 12;
// A document that holds more than this is laid out anew (width, zoom, font)
// by copying it a slice at a time: in place, the document would lay out
// steps of up to 200,000 characters at a time, each a good part of a second.
constexpr int kLayOutInPlaceCharacters = 16384;
// While the rest of a page is read and there is nothing to build, the
// background looks this often whether it has come.
constexpr int kWaitForPageMs = 20;

}  // namespace

// Frees what a page let go of on a thread of its own: the document of a page
// of 100 MB, with the layouts of its blocks, takes a few hundred milliseconds
// to free, its text and plan some more.
class PageDisposal {
public:
    PageDisposal() {
        context_ = new QObject;
        context_->moveToThread(&thread_);
        QObject::connect(&thread_, &QThread::finished, context_, &QObject::deleteLater);
        thread_.start(QThread::LowPriority);
    }
    // Frees everything handed over so far, then stops.
    ~PageDisposal() {
        QMetaObject::invokeMethod(
            context_, [thread = &thread_] { thread->quit(); }, Qt::QueuedConnection);
        thread_.wait();
    }
    PageDisposal(const PageDisposal&) = delete;
    PageDisposal& operator=(const PageDisposal&) = delete;

    void dispose(QTextDocument* doc) {
        if (!doc)
            return;
        // Nothing hears from it or draws with it any more.
        doc->disconnect();
        doc->documentLayout()->disconnect();
        doc->documentLayout()->setPaintDevice(nullptr);
        doc->setParent(nullptr);
        doc->moveToThread(&thread_);
        doc->deleteLater();
    }
    template <typename T>
    void dispose(T&& value) {
        auto* doomed = new std::decay_t<T>(std::forward<T>(value));
        QMetaObject::invokeMethod(
            context_, [doomed] { delete doomed; }, Qt::QueuedConnection);
    }

private:
    QThread thread_;
    QObject* context_;
};

// The whole page, planned on a thread once it is read, for the viewer to go
// on with.
struct RichEdit::WholePage {
    std::mutex mutex;
    std::condition_variable planned;
    bool done = false;
    std::atomic<bool> stop{false};                 // the viewer let the page go
    std::unique_ptr<TextDocumentBuilder> builder;  // empty when reading or planning failed
    ViewerOffsets offsets;
};

RichEdit::RichEdit(QWidget* parent) : QTextEdit(parent), disposal_(std::make_unique<PageDisposal>()) {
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
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int charsAdded) { contentsEdited(position, charsAdded); });
}

RichEdit::~RichEdit() {
    buildTimer_.stop();
    if (whole_)
        whole_->stop = true;
    builder_.reset();
    delete copySource_;
}

void RichEdit::forgetText() {
    if (text_.capacity() > 0)
        disposal_->dispose(std::move(text_));
    text_ = std::u16string();
    textStale_ = true;
    offsetsStale_ = true;
}

void RichEdit::stopBuilding() {
    buildTimer_.stop();
    if (whole_) {
        whole_->stop = true;
        disposal_->dispose(std::move(whole_));
        whole_.reset();
    }
    if (builder_)
        disposal_->dispose(std::move(builder_));
    builder_.reset();
    letSourceGo();
    pendingStart_ = -1;
    holdEdits(false);
}

void RichEdit::letSourceGo() {
    disposal_->dispose(copySource_);
    copySource_ = nullptr;
}

QTextDocument* RichEdit::newDocument() {
    auto* doc = new QTextDocument(this);
    doc->setDefaultFont(font());
    if (zoomDevice_)
        doc->documentLayout()->setPaintDevice(zoomDevice_.get());
    doc->setUndoRedoEnabled(false);
    return doc;
}

void RichEdit::replaceDocument(QTextDocument* next) {
    QPointer<QTextDocument> previous = document();
    setDocument(next);
    // Pages are owned here; the edit's own first document is left to the
    // edit. The old page goes on the thread that frees pages, unless a copy
    // is being made of it.
    if (previous && previous != next && previous->parent() == this && previous != copySource_)
        disposal_->dispose(previous.data());
    // What the user types or deletes inside a long paragraph keeps the marks
    // of its blocks right, so the viewer's text stays one paragraph there.
    connect(next, &QTextDocument::contentsChange, this,
            [this](int position, int, int charsAdded) { contentsEdited(position, charsAdded); });
    edited_ = false;
    offsetsStale_ = true;
    textStale_ = true;
}

void RichEdit::contentsEdited(int position, int charsAdded) {
    if (building_)
        return;  // the builder sets its marks itself
    keepParagraphsAfterEdit(*document(), position, charsAdded);
    edited_ = true;
    offsetsStale_ = true;
    textStale_ = true;
    // Text the builder did not make stands where it would put the top of the
    // page, or in the first paragraphs of a page being read: what the
    // document holds is what the page is from now on.
    if (builder_ && (builder_->headEnd() < builder_->windowStart() || whole_))
        stopBuilding();
}

void RichEdit::clearPage() {
    stopBuilding();
    forgetText();
    replaceDocument(newDocument());
    document()->setUndoRedoEnabled(true);
}

void RichEdit::showDocument(const RichDocument& page) { showDocument(RichDocument(page)); }

void RichEdit::showDocument(RichDocument&& page) {
    // The old page's text is let go before the new page is planned.
    stopBuilding();
    forgetText();
    if (page.rest && page.rest->ready()) {
        std::shared_ptr<PageReading> reading = std::move(page.rest);
        // Read already (to find a word in it): the whole page at once.
        disposal_->dispose(std::move(page));
        builder_ = std::make_unique<TextDocumentBuilder>(std::move(reading));
    } else {
        std::shared_ptr<PageReading> reading = page.rest;
        builder_ = std::make_unique<TextDocumentBuilder>(std::move(page));
        if (reading)
            planWholePage(std::move(reading));
        if (builder_->readBlocks() == 0)
            takeWholePage(true);
    }
    showWindow(0, builder_->blockAfter(0, kFirstCharacters));
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
}

void RichEdit::planWholePage(std::shared_ptr<PageReading> reading) {
    whole_ = std::make_shared<WholePage>();
    std::thread([plan = whole_, reading = std::move(reading)]() mutable {
        runBehindTheWindow();
        std::unique_ptr<TextDocumentBuilder> builder;
        ViewerOffsets offsets;
        try {
            while (!reading->waitReady(std::chrono::milliseconds(50)))
                if (plan->stop)
                    return;
            if (plan->stop)
                return;
            builder = std::make_unique<TextDocumentBuilder>(std::move(reading));
            offsets = builder->viewerOffsets();
        } catch (...) {
            builder.reset();  // out of memory: the viewer keeps what it shows
        }
        {
            const std::lock_guard lock(plan->mutex);
            plan->builder = std::move(builder);
            plan->offsets = std::move(offsets);
            plan->done = true;
        }
        plan->planned.notify_all();
    }).detach();
}

bool RichEdit::takeWholePage(bool wait) {
    if (!whole_)
        return true;
    std::unique_ptr<TextDocumentBuilder> whole;
    {
        std::unique_lock lock(whole_->mutex);
        if (wait)
            whole_->planned.wait(lock, [this] { return whole_->done; });
        else if (!whole_->done)
            return false;
        whole = std::move(whole_->builder);
        offsets_ = std::move(whole_->offsets);
    }
    whole_.reset();
    if (!whole) {
        // What the document holds is the page.
        stopBuilding();
        offsetsStale_ = true;
        textStale_ = true;
        return true;
    }
    building_ = true;
    whole->takeOver(*document(), *builder_);
    building_ = false;
    disposal_->dispose(std::move(builder_));
    builder_ = std::move(whole);
    forgetText();
    offsetsStale_ = false;
    holdEditsWhileIncomplete();
    if (builder_->complete())
        finishBuilding();
    return true;
}

bool RichEdit::withinRead(int from, int to) const {
    if (!whole_ || !builder_)
        return true;
    const int read = builder_->readBlocks();
    return read > 0 && from >= 0 && to <= offsets_.toViewer(builder_->blockStart(read) - 1);
}

void RichEdit::holdEditsWhileIncomplete() {
    holdEdits(builder_ && (builder_->headEnd() < builder_->windowStart() || whole_));
}

void RichEdit::showWindow(int from, int to) {
    to = std::min(to, builder_->readBlocks());
    QTextDocument* doc = newDocument();
    building_ = true;
    builder_->start(*doc, from, to);
    building_ = false;
    replaceDocument(doc);
    offsets_ = builder_->viewerOffsets();
    offsetsStale_ = false;
    setTextCursor(QTextCursor(doc));
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
    holdEditsWhileIncomplete();
    if (builder_->complete())
        finishBuilding();
    else
        buildTimer_.start(0, this);
}

void RichEdit::holdEdits(bool hold) {
    // Typing into the window would leave no place to put the top of the page
    // in: until it is there the viewer only shows and selects.
    if (hold == editsHeld_)
        return;
    editsHeld_ = hold;
    if (hold) {
        wasReadOnly_ = isReadOnly();
        setReadOnly(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    } else {
        setReadOnly(wasReadOnly_);
    }
}

void RichEdit::buildHead(int to) {
    QTextDocument* doc = document();
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    // Everything the document holds is laid out before text goes in front of
    // it (the document's own layout in the background knows only of text
    // after what it has done), and the view stays on the text it shows.
    layout->documentSize();
    const int windowStart = builder_->blockStart(builder_->windowStart());
    const qreal before = layout->blockBoundingRect(doc->findBlock(builder_->toDocument(windowStart))).top();
    building_ = true;
    builder_->extendHead(*doc, to);
    building_ = false;
    const qreal after = layout->blockBoundingRect(doc->findBlock(builder_->toDocument(windowStart))).top();
    // The edit takes its scroll range from the layout's size when told of a
    // change; a small one is told later, after the view would have moved.
    emit layout->documentSizeChanged(layout->documentSize());
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->value() + qRound(after - before));
    if (edited_) {
        offsetsStale_ = true;
        textStale_ = true;
    }
    holdEditsWhileIncomplete();
}

void RichEdit::buildWindow(int to) {
    to = std::min(to, builder_->readBlocks());
    building_ = true;
    builder_->extendWindow(*document(), to);
    building_ = false;
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    emit layout->documentSizeChanged(layout->documentSize());
    if (edited_) {
        offsetsStale_ = true;
        textStale_ = true;
    }
}

void RichEdit::buildSlice() {
    QElapsedTimer clock;
    clock.start();
    // The top of the page first, which moves what is shown; then the rest,
    // as far as it is read.
    bool waiting = false;
    while (builder_) {
        takeWholePage(false);
        if (!builder_)
            break;
        if (builder_->headEnd() < builder_->windowStart()) {
            buildHead(builder_->blockAfter(builder_->headEnd(), kStepCharacters));
        } else if (builder_->windowEnd() < builder_->readBlocks()) {
            buildWindow(builder_->blockAfter(builder_->windowEnd(), kStepCharacters));
        } else if (whole_) {
            waiting = true;
            break;
        }
        if (builder_->complete())
            finishBuilding();
        else if (clock.elapsed() >= kSliceMs)
            break;
    }
    if (builder_)
        buildTimer_.start(waiting ? kWaitForPageMs : 0, this);
}

void RichEdit::completePage() {
    takeWholePage(true);
    if (!builder_)
        return;
    buildHead(builder_->windowStart());
    buildWindow(builder_->blockCount());
    finishBuilding();
}

void RichEdit::finishBuilding() {
    buildTimer_.stop();
    holdEdits(false);
    if (!builder_)
        return;
    // A plain page's text is the viewer's text; a rich page's is read from
    // the blocks when asked for, unless it was asked for already.
    if (!edited_ && builder_->page().plainPage) {
        if (std::optional<std::u16string> text = builder_->takePlainText()) {
            text_ = std::move(*text);
            textStale_ = false;
        }
    }
    disposal_->dispose(std::move(builder_));
    builder_.reset();
    letSourceGo();
    document()->setUndoRedoEnabled(true);
    applyPendingSelection();
}

void RichEdit::timerEvent(QTimerEvent* event) {
    if (event->timerId() != buildTimer_.timerId()) {
        QTextEdit::timerEvent(event);
        return;
    }
    buildSlice();
    applyPendingSelection();
}

bool RichEdit::holdsMuch() const { return document()->characterCount() > kLayOutInPlaceCharacters; }

void RichEdit::layOutAnew(int topOffset, bool scroll) {
    const int selectionStart = selStart();
    const int selectionLength = selLength();
    const int topInPage = offsets().toDocument(topOffset);
    if (!builder_ || edited_) {
        // A copy of the document as it stands, edits and all; the source is
        // only read from now on, never laid out or drawn.
        stopBuilding();
        copySource_ = document();
        copySource_->documentLayout()->setPaintDevice(nullptr);
        builder_ = std::make_unique<TextDocumentBuilder>(*copySource_);
        forgetText();
    }
    // The window holds the characters around the reader's line, in as few
    // blocks as hold them: a long paragraph's block is a good part of the
    // time it takes to lay out.
    const TextDocumentBuilder& b = *builder_;
    showWindow(b.blockAt(std::max(topInPage - kBeforeSelection, 0)),
               b.blockAt(std::min(topInPage + kAfterSelection, b.pageLength())) + 1);
    if (scroll)
        scrollToOffset(topOffset);
    pendingStart_ = selectionStart;
    pendingLength_ = selectionLength;
    applyPendingSelection();
}

void RichEdit::applyPendingSelection() {
    if (pendingStart_ < 0)
        return;
    const int pageFrom = offsets().toDocument(pendingStart_);
    const int pageTo = offsets().toDocument(pendingStart_ + pendingLength_);
    if (planned() && !builder_->holds(pageFrom, pageTo))
        return;
    pendingStart_ = -1;
    // The view stays where it is.
    QTextCursor cursor(document());
    cursor.setPosition(toDocument(pageFrom));
    cursor.setPosition(toDocument(pageTo), QTextCursor::KeepAnchor);
    const int top = verticalScrollBar()->value();
    const int left = horizontalScrollBar()->value();
    setTextCursor(cursor);
    verticalScrollBar()->setValue(top);
    horizontalScrollBar()->setValue(left);
}

void RichEdit::resizeEvent(QResizeEvent* event) {
    // A new width lays the page out anew: a big one as a copy, from the line
    // the reader is on.
    if (event->size().width() == event->oldSize().width() || event->oldSize().width() <= 0 || !holdsMuch()) {
        QTextEdit::resizeEvent(event);
        return;
    }
    const int top = topOffset();
    layOutAnew(top, false);
    QTextEdit::resizeEvent(event);  // the copy takes the new width
    scrollToOffset(top);
}

void RichEdit::changeEvent(QEvent* event) {
    if (event->type() != QEvent::FontChange || !holdsMuch()) {
        QTextEdit::changeEvent(event);
        return;
    }
    const int top = topOffset();
    layOutAnew(top, false);
    QTextEdit::changeEvent(event);  // the copy takes the new font
    scrollToOffset(top);
}

void RichEdit::keyPressEvent(QKeyEvent* event) {
    pendingStart_ = -1;  // the reader moves the caret: a kept selection is theirs now
    QTextEdit::keyPressEvent(event);
}

void RichEdit::mousePressEvent(QMouseEvent* event) {
    pendingStart_ = -1;
    QTextEdit::mousePressEvent(event);
}

void RichEdit::bringIntoDocument(int pageFrom, int pageTo) {
    if (!builder_ || builder_->holds(pageFrom, pageTo))
        return;
    const TextDocumentBuilder& b = *builder_;
    const int first = b.blockAt(pageFrom);
    const int last = b.blockAt(pageTo);
    const bool whole = b.headEnd() == b.windowStart();
    if (pageFrom >= (whole ? 0 : b.blockStart(b.windowStart())) &&
        pageTo - b.blockStart(b.windowEnd()) < kNearCharacters) {
        buildWindow(b.blockAfter(last, kAfterSelection));
    } else if (pageTo < b.blockStart(b.windowStart()) && pageTo - b.blockStart(b.headEnd()) < kNearCharacters) {
        buildHead(b.blockAfter(last, kAfterSelection));
    } else {
        showWindow(b.blockBefore(first, kBeforeSelection), b.blockAfter(last, kAfterSelection));
    }
    if (builder_ && builder_->complete())
        finishBuilding();
}

int RichEdit::toDocument(int pagePosition) const {
    return planned() ? builder_->toDocument(pagePosition) : pagePosition;
}

int RichEdit::toPage(int documentPosition) const {
    return planned() ? builder_->toPage(documentPosition) : documentPosition;
}

void RichEdit::refresh() const {
    if (!offsetsStale_ && !textStale_)
        return;
    // One walk over the blocks for whichever of the two is out of date.
    const std::size_t blocks = static_cast<std::size_t>(document()->blockCount());
    const bool readOffsets = offsetsStale_;
    const bool readText = textStale_;
    std::vector<int> lengths;
    std::vector<bool> continues;
    if (readOffsets) {
        lengths.reserve(blocks);
        continues.reserve(blocks);
    }
    if (readText) {
        text_.clear();
        text_.reserve(static_cast<std::size_t>(document()->characterCount()) + blocks);
    }
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const bool continuing = block != document()->begin() && continuesParagraph(block);
        if (readOffsets) {
            lengths.push_back(block.length() - 1);
            continues.push_back(continuing);
        }
        if (readText) {
            // A break between paragraphs is CR LF; a block that continues its
            // paragraph follows the one before it directly.
            if (block != document()->begin() && !continuing)
                text_ += u"\r\n";
            const QString paragraph = block.text();
            text_.append(reinterpret_cast<const char16_t*>(paragraph.utf16()),
                         static_cast<std::size_t>(paragraph.size()));
        }
    }
    if (readOffsets)
        offsets_ = ViewerOffsets(std::move(lengths), continues);
    offsetsStale_ = false;
    textStale_ = false;
}

const ViewerOffsets& RichEdit::offsets() const {
    // While a page is being built, its offsets are the plan's.
    if (!planned() && offsetsStale_)
        refresh();
    return offsets_;
}

const std::u16string& RichEdit::viewerText() const {
    // The whole page's text: once it is read.
    const_cast<RichEdit*>(this)->takeWholePage(true);
    if (!planned()) {
        refresh();
        return text_;
    }
    if (const std::optional<std::u16string>& plain = builder_->page().plainPage)
        return *plain;
    if (textStale_) {
        text_ = builder_->plainText();
        textStale_ = false;
    }
    return text_;
}

int RichEdit::selStart() const {
    if (pendingStart_ >= 0)
        return pendingStart_;
    return offsets().toViewer(toPage(textCursor().selectionStart()));
}

int RichEdit::selLength() const {
    if (pendingStart_ >= 0)
        return pendingLength_;
    const QTextCursor cursor = textCursor();
    const ViewerOffsets& map = offsets();
    return map.toViewer(toPage(cursor.selectionEnd())) - map.toViewer(toPage(cursor.selectionStart()));
}

void RichEdit::setSelection(int start, int length) {
    pendingStart_ = -1;
    if (!withinRead(start, start + std::max(length, 0)))
        takeWholePage(true);
    int pageFrom = offsets().toDocument(start);
    int pageTo = offsets().toDocument(start + std::max(length, 0));
    if (planned()) {
        bringIntoDocument(pageFrom, pageTo);
        // A new window may have come, or the page become whole.
        pageFrom = offsets().toDocument(start);
        pageTo = offsets().toDocument(start + std::max(length, 0));
    }
    const int from = toDocument(pageFrom);
    const int to = toDocument(pageTo);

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

int RichEdit::topOffset() const {
    // A pixel into the view: its top edge is also the bottom edge of the line above.
    return offsets().toViewer(toPage(cursorForPosition(QPoint(0, 1)).position()));
}

void RichEdit::scrollToOffset(int offset) {
    if (!withinRead(offset, offset))
        takeWholePage(true);
    int pagePosition = offsets().toDocument(offset);
    if (planned()) {
        bringIntoDocument(pagePosition, pagePosition);
        pagePosition = offsets().toDocument(offset);
    }
    QTextCursor edge(document());
    edge.setPosition(toDocument(pagePosition));
    QScrollBar* bar = verticalScrollBar();
    const int lineTop = cursorRect(edge).top();  // lays the document out down to the offset
    // The first line stands below the document's margin, where a page first
    // shows it with nothing scrolled: a return to it scrolls to the top, not
    // the margin's 4 pixels past it.
    const bool firstLine = edge.block() == document()->firstBlock() &&
                           edge.block().layout()->lineForTextPosition(edge.positionInBlock()).lineNumber() == 0;
    const int target = firstLine ? bar->minimum() : bar->value() + lineTop;
    // Laid out a screen below it, and the scroll range told at once.
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    layout->hitTest(QPointF(0, target + viewport()->height()), Qt::FuzzyHit);
    emit layout->documentSizeChanged(layout->documentSize());
    bar->setValue(target);
}

void RichEdit::setZoom(qreal zoom, int topOffset) {
    // A big page is copied into a new document at the new zoom, from the
    // line of topOffset; a small one is laid out anew in place.
    const bool copy = holdsMuch();
    // The device the document is laid out on now goes with this call.
    const std::unique_ptr<QImage> previous = std::move(zoomDevice_);
    std::unique_ptr<QImage> device;
    if (zoom != 1.0) {
        device = std::make_unique<QImage>(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(logicalDpiY() * zoom / 0.0254);
        device->setDotsPerMeterX(dotsPerMeter);
        device->setDotsPerMeterY(dotsPerMeter);
    }
    zoomDevice_ = std::move(device);
    if (copy) {
        layOutAnew(topOffset, true);  // the new document takes the new device
        return;
    }
    document()->documentLayout()->setPaintDevice(zoomDevice_.get());
    document()->markContentsDirty(0, document()->characterCount());
    scrollToOffset(topOffset);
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

bool RichEdit::canInsertFromMimeData(const QMimeData* source) const {
    return source && !source->formats().isEmpty() && QTextEdit::canInsertFromMimeData(source);
}

void RichEdit::insertFromMimeData(const QMimeData* source) {
    // An empty clipboard comes as data of no format, which the edit's own
    // paste does not survive.
    if (!source || source->formats().isEmpty())
        return;
    QTextEdit::insertFromMimeData(source);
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
