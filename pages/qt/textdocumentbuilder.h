#pragma once
// Turns a RichDocument into a QTextDocument for the viewer (QtGui, no widgets).

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "pages/richdocument.h"
#include "pages/vieweroffsets.h"

class QTextBlock;
class QTextBlockFormat;
class QTextCursor;
class QTextDocument;

namespace slovar {

// The longest block a paragraph of a plain page or of a rich page is shown in.
inline constexpr int kPlainPageBlockLimit = 8192;
inline constexpr int kRichPageBlockLimit = 65536;
// The longest block of a rich page's paragraph that is cut (longer than half
// its limit): a block is laid out at once, and one of 65,536 characters took
// some 50 ms, one of 16,384 takes about a quarter of that.
inline constexpr int kLongParagraphBlockLimit = 16384;

// Builds the document of a page a run of blocks at a time, so that a big page
// shows its first screen, or the screen around a found word, at once and the
// rest follows in slices from the event loop.
//
// Block i of the document is paragraph i of the page, except that a paragraph
// longer than half its page's block limit is cut into blocks of at most that
// limit (after the first space past the half where one comes; a rich page's
// paragraph into blocks of at most kLongParagraphBlockLimit), and a word of
// more than 8,192 characters is cut on any page; each block of a paragraph
// after its first is marked as continuing it (continuesParagraph). The
// document lays out, and draws, a block as a whole: one block of a megabyte
// would take seconds on every change of width and a fraction of one on every
// repaint, and the lines of one long word take a time that grows with the
// square of its length. Every cut is
// planned when the builder is made, so the viewer offsets of the whole page
// are known before any of it is built.
//
// The document holds the page's first blocks [0, headEnd()) and then a
// window [windowStart(), windowEnd()); the two meet when the page is whole.
// Until the window reaches the page's end, the document ends in an empty
// block, in which the window goes on; likewise an empty block stands between
// a head that has begun and the window, for the head to go on in. Positions
// "in the page" are document positions of the whole page.
class TextDocumentBuilder {
public:
    explicit TextDocumentBuilder(RichDocument page);
    // Builds the whole page a reading gave (ready): taken out of it when the
    // builder is its one holder, else kept and read where it is.
    explicit TextDocumentBuilder(std::shared_ptr<PageReading> reading);
    // Builds a copy of a document shown before, block for block with its
    // formats and the marks of its cut paragraphs (to lay it out anew at
    // another width or zoom a slice at a time). The source must outlive the
    // builder and stay as it is.
    explicit TextDocumentBuilder(const QTextDocument& source);
    TextDocumentBuilder(const TextDocumentBuilder&) = delete;
    TextDocumentBuilder& operator=(const TextDocumentBuilder&) = delete;

    const RichDocument& page() const { return *page_; }
    // The viewer's text of the whole page.
    std::u16string plainText() const;
    // A plain page's text, which is the viewer's text; taken once the page
    // is whole. Empty when the builder does not own it (a page read on a
    // thread and held elsewhere too).
    std::optional<std::u16string> takePlainText();

    int blockCount() const { return static_cast<int>(pieces_.size()); }
    // The blocks [0, readBlocks()) are as the whole page has them: all of
    // them, but of a page still being read (RichDocument::rest) only those
    // its first paragraphs decide: not the blocks of its last paragraph that
    // lie within a block limit of what is read of it, which the rest may
    // change. Only these are built.
    int readBlocks() const { return readBlocks_; }
    int blockStart(int block) const { return starts_[static_cast<std::size_t>(block)]; }  // in the page
    int blockAt(int pagePosition) const;  // the block a position in the page falls in
    int pageLength() const { return starts_.back() - 1; }
    // The viewer offsets of the whole page, over positions in the page.
    ViewerOffsets viewerOffsets() const;
    // The first block from `from` on at which at least `characters` lie
    // between the two, or blockCount().
    int blockAfter(int from, int characters) const;
    // The last block at or before `from` that starts `characters` or more
    // before it, or 0.
    int blockBefore(int from, int characters) const;

    int headEnd() const { return headEnd_; }
    int windowStart() const { return windowStart_; }
    int windowEnd() const { return windowEnd_; }
    bool complete() const { return headEnd_ == windowStart_ && windowEnd_ == blockCount(); }
    // Whether the document holds [from, to] of the page in one piece.
    bool holds(int pageFrom, int pageTo) const;
    // Between positions in the page and in the document, for positions the
    // document holds.
    int toDocument(int pagePosition) const;
    int toPage(int documentPosition) const;

    // Empties doc and builds the blocks [from, to) into it as its window.
    void start(QTextDocument& doc, int from, int to);
    // Builds the window on to the block before `to`, after what doc holds.
    void extendWindow(QTextDocument& doc, int to);
    // Builds the head on to the block before `to` (at most windowStart()),
    // in front of the window. What doc holds must be as this builder built it.
    void extendHead(QTextDocument& doc, int to);
    // Goes on with doc, which `first` built of the first paragraphs of this
    // page: the same blocks, given the format the whole page gives the last
    // of those paragraphs.
    void takeOver(QTextDocument& doc, const TextDocumentBuilder& first);

private:
    friend void fillTextDocument(QTextDocument& doc, const RichDocument& page);
    explicit TextDocumentBuilder(const RichDocument* page);  // a page it does not own

    struct Piece {
        int paragraph;  // rich page: the paragraph; plain page and copy: -1
        int run;        // rich page: the run the block starts in
        int offset;     // in that run; plain page: in the page's text; copy: the block's position in the source
    };
    void planPlain();
    void planRich();
    void planCopy();
    // Plans the blocks of one paragraph given as a whole text; `at` gives
    // where block k of it starts.
    template <typename Where>
    void planParagraph(std::u16string_view text, int limit, Where at);
    void addBlock(Piece piece, int length, bool continues);
    int headLength() const;  // in the document, up to the window
    int blockLength(int block) const { return starts_[static_cast<std::size_t>(block) + 1] - blockStart(block) - 1; }
    bool isPlainBlock(int block) const;  // in the default paragraph format
    QTextBlockFormat blockFormat(int block) const;
    int flagsOf(int block) const;
    // Inserts the blocks [from, to) at cursor: into the block it is in, which
    // is empty, or else as new blocks after it.
    void insertBlocks(QTextCursor& cursor, int from, int to, bool intoCurrentBlock) const;
    void copyBlocks(QTextCursor& cursor, int from, int to, bool intoCurrentBlock) const;

    RichDocument owned_;
    std::shared_ptr<PageReading> reading_;
    const RichDocument* page_;
    const QTextDocument* source_ = nullptr;  // a copy's source
    std::vector<Piece> pieces_;
    std::vector<int> starts_;  // where each block starts in the page; the last entry is the end plus one
    std::vector<bool> continues_;
    int readBlocks_ = 0;
    int headEnd_ = 0;
    int windowStart_ = 0;
    int windowEnd_ = 0;
};

// Replaces the content of doc with the whole page, built at once.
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
