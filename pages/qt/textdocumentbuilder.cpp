#include "pages/qt/textdocumentbuilder.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <string_view>
#include <vector>

#include "pages/pagereading.h"
#include "pages/richdocument.h"

namespace slovar {
namespace {

// Twips are 1/1440 inch; at 96 pixels an inch a pixel is 15 twips.
constexpr double kTwipsPerPixel = 15.0;

Qt::Alignment toQt(Alignment a) {
    switch (a) {
    case Alignment::Right:
        return Qt::AlignRight;
    case Alignment::Center:
        return Qt::AlignHCenter;
    case Alignment::Justify:
        return Qt::AlignJustify;
    case Alignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

QTextBlockFormat toQt(const ParagraphFormat& p) {
    QTextBlockFormat f;
    f.setAlignment(toQt(p.alignment));
    f.setLeftMargin(p.leftIndentTwips / kTwipsPerPixel);
    f.setRightMargin(p.rightIndentTwips / kTwipsPerPixel);
    f.setTextIndent(p.firstIndentTwips / kTwipsPerPixel);
    f.setTopMargin(p.spaceBeforeTwips / kTwipsPerPixel);
    f.setBottomMargin(p.spaceAfterTwips / kTwipsPerPixel);
    return f;
}

QTextCharFormat toQt(const CharFormat& c) {
    QTextCharFormat f;
    if (c.bold)
        f.setFontWeight(QFont::Bold);
    if (c.italic)
        f.setFontItalic(true);
    if (c.underline)
        f.setFontUnderline(true);
    if (c.strikeOut)
        f.setFontStrikeOut(true);
    if (!c.fontFamily.empty())
        f.setFontFamilies(QStringList{QString::fromStdString(c.fontFamily)});
    if (c.pointSize > 0)
        f.setFontPointSize(c.pointSize);
    if (c.color)
        f.setForeground(QColor::fromRgb(static_cast<QRgb>(*c.color)));
    if (c.verticalAlignment == VerticalAlignment::Superscript)
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (c.verticalAlignment == VerticalAlignment::Subscript)
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    return f;
}

// A long paragraph's block ends after the first space that follows half the
// block limit, or at the limit when no space comes before it. A cut may end a
// screen line early, so a rich page, whose paragraphs are articles, is cut
// only past 32,768 characters, far beyond a long article (and then into
// blocks of kLongParagraphBlockLimit, laid out in a few milliseconds each); a
// plain page, often one long line, is cut at 4,096, which shows the first
// screen of a 10 MB line about twice as fast as cuts at 8,192.
struct BlockLimits {
    std::size_t soft;
    std::size_t hard;
};
constexpr BlockLimits limitsOf(int limit) {
    return {static_cast<std::size_t>(limit / 2), static_cast<std::size_t>(limit)};
}

// The longest stretch without a space a block holds, on any page: the lines
// of one word take a time to lay out that grows with the square of its
// length (8,192 characters take a few milliseconds, 65,536 more than a
// second).
constexpr std::size_t kLongestWord = kPlainPageBlockLimit;

// Moves a cut back so that a surrogate pair, and a letter with its combining
// marks (a stress mark), stay in one block; a text of nothing but marks is
// cut anyway.
std::size_t keepingCharactersWhole(std::u16string_view text, std::size_t cut) {
    for (int back = 0; back < 8 && cut > 1 && (QChar::isHighSurrogate(text[cut - 1]) || QChar(text[cut]).isMark());
         ++back)
        --cut;
    return cut;
}

// The length of the next block of a paragraph whose text from there on is rest.
std::size_t nextBlockLength(std::u16string_view rest, const BlockLimits& limits) {
    const std::size_t window = std::min(limits.hard, rest.size());
    if (window > kLongestWord) {
        std::size_t stretch = 0;
        for (std::size_t i = 0; i < window; ++i) {
            stretch = rest[i] == u' ' ? 0 : stretch + 1;
            if (stretch > kLongestWord)
                return keepingCharactersWhole(rest, i);
        }
    }
    if (rest.size() <= limits.soft)
        return rest.size();
    const std::size_t space = rest.substr(0, window).find(u' ', limits.soft);
    // A space that ends the paragraph stays in its last block: no block of
    // nothing after it.
    if (space != std::u16string_view::npos && space + 1 < rest.size())
        return space + 1;
    if (rest.size() <= limits.hard)
        return rest.size();
    return keepingCharactersWhole(rest, limits.hard);
}

// The user state of a block of a cut paragraph holds two flags: the block
// continues the paragraph of the block before it, and its paragraph goes on
// in the block after it. Both sides of every cut say so, so that an edit that
// joins or splits blocks can set them right (keepParagraphsAfterEdit); a
// block made any other way (typed, pasted) has the state -1, no flag.
constexpr int kContinues = 1;
constexpr int kGoesOn = 2;

int flagsOf(const QTextBlock& block) { return std::max(block.userState(), 0); }

void setFlag(QTextBlock block, int flag, bool on) {
    const int flags = on ? flagsOf(block) | flag : flagsOf(block) & ~flag;
    if (flags != flagsOf(block))
        block.setUserState(flags ? flags : -1);
}

// Control characters (NUL and the like) have a glyph in no font: the
// document would look through every font of the system for each of them,
// which made a page of NUL bytes take a second a megabyte to lay out. They
// are drawn from the page's own font (as its box for a missing glyph, which
// is what the search found anyway). A tab is laid out, not drawn.
bool isControl(char16_t c) { return (c < 0x20 && c != u'\t') || (c >= 0x7f && c <= 0x9f); }

const CharFormat kDefaultChar;
const ParagraphFormat kDefaultParagraph;

// Text gathered for one insertion in one character format; a paragraph
// separator in it makes the document start a block in the format of the
// block the insertion starts in. Pieces go in at about this many characters,
// so that no copy of a whole page is made on the way.
constexpr qsizetype kPiece = 64 * 1024;

class Inserter {
public:
    explicit Inserter(QTextCursor& cursor) : cursor_(cursor) {}

    void add(std::u16string_view text, const CharFormat& format) {
        while (!text.empty()) {
            const bool control = isControl(text[0]);
            std::size_t n = 1;
            while (n < text.size() && isControl(text[n]) == control)
                ++n;
            take(text.substr(0, n), format, control);
            text.remove_prefix(n);
        }
    }
    void breakParagraph() {
        if (pending_.isEmpty()) {
            format_ = &kDefaultChar;
            control_ = false;
        }
        pending_ += QChar::ParagraphSeparator;
    }
    void flush() {
        if (pending_.isEmpty())
            return;
        cursor_.insertText(pending_, qtFormat());
        pending_.clear();
    }

private:
    void take(std::u16string_view text, const CharFormat& format, bool control) {
        if (!pending_.isEmpty() && (control != control_ || !(format == *format_)))
            flush();
        if (pending_.isEmpty()) {
            format_ = &format;
            control_ = control;
        }
        pending_.append(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
        if (pending_.size() >= kPiece)
            flush();
    }
    // Runs of one page repeat a handful of formats; each is converted once.
    const QTextCharFormat& qtFormat() {
        if (!converted_ || convertedControl_ != control_ || !(*converted_ == *format_)) {
            qtFormat_ = toQt(*format_);
            if (control_)
                qtFormat_.setFontStyleStrategy(QFont::NoFontMerging);
            converted_ = format_;
            convertedControl_ = control_;
        }
        return qtFormat_;
    }

    QTextCursor& cursor_;
    QString pending_;
    const CharFormat* format_ = &kDefaultChar;
    bool control_ = false;
    const CharFormat* converted_ = nullptr;
    bool convertedControl_ = false;
    QTextCharFormat qtFormat_;
};

}  // namespace

TextDocumentBuilder::TextDocumentBuilder(RichDocument page) : owned_(std::move(page)), page_(&owned_) {
    if (page_->plainPage)
        planPlain();
    else
        planRich();
    // The whole page is for whoever goes on with it to take (takeOver).
    owned_.rest.reset();
}

TextDocumentBuilder::TextDocumentBuilder(const RichDocument* page) : page_(page) {
    if (page_->plainPage)
        planPlain();
    else
        planRich();
}

TextDocumentBuilder::TextDocumentBuilder(std::shared_ptr<PageReading> reading)
    : reading_(std::move(reading)), page_(&reading_->whole()) {
    if (reading_.use_count() == 1) {
        owned_ = reading_->take();
        page_ = &owned_;
        reading_.reset();
    }
    if (page_->plainPage)
        planPlain();
    else
        planRich();
}

TextDocumentBuilder::TextDocumentBuilder(const QTextDocument& source) : page_(&owned_), source_(&source) { planCopy(); }

void TextDocumentBuilder::planCopy() {
    for (QTextBlock block = source_->begin(); block.isValid(); block = block.next())
        addBlock(Piece{-1, 0, block.position()}, block.length() - 1,
                 block != source_->begin() && continuesParagraph(block));
    if (pieces_.empty())
        addBlock(Piece{-1, 0, 0}, 0, false);
    readBlocks_ = blockCount();
}

std::u16string TextDocumentBuilder::plainText() const {
    if (!source_)
        return page_->plainText();
    std::u16string text;
    text.reserve(static_cast<std::size_t>(source_->characterCount()) + pieces_.size());
    for (QTextBlock block = source_->begin(); block.isValid(); block = block.next()) {
        if (block != source_->begin() && !continuesParagraph(block))
            text += u"\r\n";
        const QString paragraph = block.text();
        text.append(reinterpret_cast<const char16_t*>(paragraph.utf16()), static_cast<std::size_t>(paragraph.size()));
    }
    return text;
}

std::optional<std::u16string> TextDocumentBuilder::takePlainText() {
    if (page_ != &owned_ || !owned_.plainPage)
        return std::nullopt;
    return std::move(owned_.plainPage);
}

void TextDocumentBuilder::addBlock(Piece piece, int length, bool continues) {
    if (starts_.empty())
        starts_.push_back(0);
    pieces_.push_back(piece);
    continues_.push_back(continues);
    starts_.push_back(starts_.back() + length + 1);
}

template <typename Where>
void TextDocumentBuilder::planParagraph(std::u16string_view text, int limit, Where at) {
    const BlockLimits limits = limitsOf(limit);
    std::size_t done = 0;
    do {
        const std::size_t n = nextBlockLength(text.substr(done), limits);
        addBlock(at(done), static_cast<int>(n), done > 0);
        done += n;
    } while (done < text.size());
}

void TextDocumentBuilder::planPlain() {
    const std::u16string_view text = *page_->plainPage;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(u"\r\n", start);
        const std::size_t stop = end == std::u16string_view::npos ? text.size() : end;
        planParagraph(text.substr(start, stop - start), kPlainPageBlockLimit, [start](std::size_t k) {
            return Piece{-1, 0, static_cast<int>(start + k)};
        });
        if (end == std::u16string_view::npos)
            break;
        start = end + 2;
    }
    readBlocks_ = blockCount();
    if (page_->rest) {
        // Of the last line read, as for a rich page (planRich).
        while (readBlocks_ > 0 &&
               pieces_[static_cast<std::size_t>(readBlocks_) - 1].offset >= static_cast<int>(start) &&
               pageLength() - blockStart(readBlocks_ - 1) <= kPlainPageBlockLimit)
            --readBlocks_;
    }
}

void TextDocumentBuilder::planRich() {
    const std::vector<Paragraph>& paragraphs = page_->paragraphs;
    const std::size_t soft = limitsOf(kRichPageBlockLimit).soft;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        const int p = static_cast<int>(i);
        const std::vector<TextRun>& runs = paragraphs[i].runs;
        std::size_t length = 0;
        for (const TextRun& r : runs)
            length += r.text.size();
        if (length <= soft) {
            addBlock(Piece{p, 0, 0}, static_cast<int>(length), false);
            continue;
        }
        // A long paragraph is cut on its whole text (a paragraph of one run
        // is its text); each block then starts in the run that holds its
        // first character.
        std::u16string joined;
        if (runs.size() > 1) {
            joined.reserve(length);
            for (const TextRun& r : runs)
                joined += r.text;
        }
        const std::u16string_view text = runs.size() > 1 ? std::u16string_view(joined) : runs.front().text;
        std::size_t run = 0;
        std::size_t runStart = 0;
        planParagraph(text, kLongParagraphBlockLimit, [&](std::size_t k) {
            while (run + 1 < runs.size() && runStart + runs[run].text.size() <= k) {
                runStart += runs[run].text.size();
                ++run;
            }
            return Piece{p, static_cast<int>(run), static_cast<int>(k - runStart)};
        });
    }
    // A document always has its final paragraph.
    if (pieces_.empty())
        addBlock(Piece{-1, 0, 0}, 0, false);
    readBlocks_ = blockCount();
    if (page_->rest) {
        // A block of the last paragraph read is as the whole page has it
        // when more than a block limit of its text follows its start: its
        // cut looks no further (nextBlockLength).
        const int last = static_cast<int>(paragraphs.size()) - 1;
        while (readBlocks_ > 0 && pieces_[static_cast<std::size_t>(readBlocks_) - 1].paragraph == last &&
               pageLength() - blockStart(readBlocks_ - 1) <= kRichPageBlockLimit)
            --readBlocks_;
    }
}

int TextDocumentBuilder::blockAt(int pagePosition) const {
    const auto last = starts_.end() - 1;
    const auto it = std::upper_bound(starts_.begin(), last, pagePosition);
    return std::max(static_cast<int>(it - starts_.begin()) - 1, 0);
}

ViewerOffsets TextDocumentBuilder::viewerOffsets() const {
    std::vector<int> lengths;
    lengths.reserve(pieces_.size());
    for (int b = 0; b < blockCount(); ++b)
        lengths.push_back(blockLength(b));
    return ViewerOffsets(std::move(lengths), continues_);
}

int TextDocumentBuilder::blockAfter(int from, int characters) const {
    const auto it = std::lower_bound(starts_.begin() + from + 1, starts_.end(), blockStart(from) + characters);
    return std::min(static_cast<int>(it - starts_.begin()), blockCount());
}

int TextDocumentBuilder::blockBefore(int from, int characters) const {
    const auto it = std::upper_bound(starts_.begin(), starts_.begin() + from + 1, blockStart(from) - characters);
    return std::max(static_cast<int>(it - starts_.begin()) - 1, 0);
}

bool TextDocumentBuilder::holds(int pageFrom, int pageTo) const {
    // The window from its first block, or from the top once the head has
    // reached it, to the end of its last block; or else the head alone.
    const int windowFrom = headEnd_ == windowStart_ ? 0 : blockStart(windowStart_);
    if (pageFrom >= windowFrom && pageTo <= blockStart(windowEnd_) - 1)
        return true;
    return pageTo <= blockStart(headEnd_) - 1;
}

int TextDocumentBuilder::headLength() const {
    // The head's blocks, and the empty block after them in which the head
    // goes on, when it has begun and not yet reached the window.
    return blockStart(headEnd_) + (headEnd_ > 0 && headEnd_ < windowStart_ ? 1 : 0);
}

int TextDocumentBuilder::toDocument(int pagePosition) const {
    const int windowFrom = blockStart(windowStart_);
    return pagePosition >= windowFrom ? pagePosition - windowFrom + headLength() : pagePosition;
}

int TextDocumentBuilder::toPage(int documentPosition) const {
    const int head = headLength();
    if (documentPosition >= head)
        return documentPosition - head + blockStart(windowStart_);
    return std::min(documentPosition, blockStart(headEnd_));
}

bool TextDocumentBuilder::isPlainBlock(int block) const {
    const int p = pieces_[static_cast<std::size_t>(block)].paragraph;
    return p < 0 || page_->paragraphs[static_cast<std::size_t>(p)].format == kDefaultParagraph;
}

QTextBlockFormat TextDocumentBuilder::blockFormat(int block) const {
    if (source_)
        return source_->findBlock(pieces_[static_cast<std::size_t>(block)].offset).blockFormat();
    const int p = pieces_[static_cast<std::size_t>(block)].paragraph;
    QTextBlockFormat format = toQt(p < 0 ? kDefaultParagraph : page_->paragraphs[static_cast<std::size_t>(p)].format);
    // A cut paragraph goes on in the next block: no space after this one, no
    // first-line indent or space before the next.
    if (continues_[static_cast<std::size_t>(block)]) {
        format.setTextIndent(0);
        format.setTopMargin(0);
    }
    if (block + 1 < blockCount() && continues_[static_cast<std::size_t>(block) + 1])
        format.setBottomMargin(0);
    return format;
}

int TextDocumentBuilder::flagsOf(int block) const {
    const auto b = static_cast<std::size_t>(block);
    return (continues_[b] ? kContinues : 0) | (b + 1 < continues_.size() && continues_[b + 1] ? kGoesOn : 0);
}

void TextDocumentBuilder::insertBlocks(QTextCursor& cursor, int from, int to, bool intoCurrentBlock) const {
    if (source_) {
        copyBlocks(cursor, from, to, intoCurrentBlock);
        return;
    }
    Inserter inserter(cursor);
    bool currentPlain = false;  // the block the cursor is in has the default format
    int base = 0;               // where block `from` starts in the document
    for (int b = from; b < to; ++b) {
        const bool plain = isPlainBlock(b);
        if (b == from && intoCurrentBlock) {
            cursor.setBlockFormat(blockFormat(b));
            base = cursor.block().position();
            currentPlain = plain;
        } else if (b > from && plain && currentPlain) {
            // Blocks in the default format go in together with the text around them.
            inserter.breakParagraph();
        } else {
            inserter.flush();
            cursor.insertBlock(blockFormat(b));
            if (b == from)
                base = cursor.position();
            currentPlain = plain;
        }
        const Piece& piece = pieces_[static_cast<std::size_t>(b)];
        int length = blockLength(b);
        if (length == 0)
            continue;
        if (piece.paragraph < 0) {
            inserter.add(std::u16string_view(*page_->plainPage)
                             .substr(static_cast<std::size_t>(piece.offset), static_cast<std::size_t>(length)),
                         kDefaultChar);
            continue;
        }
        const std::vector<TextRun>& runs = page_->paragraphs[static_cast<std::size_t>(piece.paragraph)].runs;
        std::size_t offset = static_cast<std::size_t>(piece.offset);
        for (std::size_t r = static_cast<std::size_t>(piece.run); length > 0 && r < runs.size(); ++r, offset = 0) {
            const std::u16string_view text =
                std::u16string_view(runs[r].text).substr(std::min(offset, runs[r].text.size()));
            const std::size_t n = std::min(text.size(), static_cast<std::size_t>(length));
            if (n > 0)
                inserter.add(text.substr(0, n), runs[r].format);
            length -= static_cast<int>(n);
        }
    }
    inserter.flush();
    // The marks of cut paragraphs; the block filled in place had marks of its own.
    QTextDocument& doc = *cursor.document();
    for (int b = from; b < to; ++b) {
        const int flags = flagsOf(b);
        if (flags != 0 || (b == from && intoCurrentBlock))
            doc.findBlock(base + blockStart(b) - blockStart(from)).setUserState(flags ? flags : -1);
    }
}

void TextDocumentBuilder::copyBlocks(QTextCursor& cursor, int from, int to, bool intoCurrentBlock) const {
    QTextDocument& doc = *cursor.document();
    QTextBlock source = source_->findBlock(pieces_[static_cast<std::size_t>(from)].offset);
    int base = 0;  // where block `from` starts in the document
    for (int b = from; b < to && source.isValid(); ++b, source = source.next()) {
        if (b == from && intoCurrentBlock) {
            cursor.setBlockFormat(source.blockFormat());
            cursor.setBlockCharFormat(source.charFormat());
            base = cursor.block().position();
        } else {
            cursor.insertBlock(source.blockFormat(), source.charFormat());
            if (b == from)
                base = cursor.position();
        }
        for (QTextBlock::iterator it = source.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid())
                cursor.insertText(fragment.text(), fragment.charFormat());
        }
    }
    for (int b = from; b < to; ++b) {
        const int flags = std::max(source_->findBlock(pieces_[static_cast<std::size_t>(b)].offset).userState(), 0);
        if (flags != 0 || (b == from && intoCurrentBlock))
            doc.findBlock(base + blockStart(b) - blockStart(from)).setUserState(flags ? flags : -1);
    }
}

void TextDocumentBuilder::start(QTextDocument& doc, int from, int to) {
    doc.clear();
    headEnd_ = 0;
    windowStart_ = from;
    windowEnd_ = from;
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    insertBlocks(cursor, from, to, true);
    if (to < blockCount())
        cursor.insertBlock();  // where the window goes on
    cursor.endEditBlock();
    windowEnd_ = to;
}

void TextDocumentBuilder::extendWindow(QTextDocument& doc, int to) {
    to = std::min(to, blockCount());
    if (to <= windowEnd_)
        return;
    // Built into the empty block at the end: text put after the last block
    // would have the document lay that block out again.
    QTextCursor cursor(&doc);
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    insertBlocks(cursor, windowEnd_, to, true);
    if (to < blockCount())
        cursor.insertBlock();
    cursor.endEditBlock();
    windowEnd_ = to;
}

void TextDocumentBuilder::extendHead(QTextDocument& doc, int to) {
    to = std::min(to, windowStart_);
    if (to <= headEnd_)
        return;
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    if (headEnd_ == 0) {
        // The first block of the window is split at its start; the empty part
        // in front takes the page's first block, and the part after keeps the
        // window's first block as it was.
        const QTextBlock first = doc.begin();
        const QTextBlockFormat format = first.blockFormat();
        const QTextCharFormat charFormat = first.charFormat();
        const int state = first.userState();
        cursor.insertBlock(format, charFormat);
        cursor.block().setUserState(state);
        cursor.movePosition(QTextCursor::PreviousBlock);
    } else {
        // Into the empty block between the head and the window: text put
        // after the head's last block would have the document lay that block
        // out again.
        cursor.setPosition(blockStart(headEnd_));
    }
    insertBlocks(cursor, headEnd_, to, true);
    if (to < windowStart_)
        cursor.insertBlock();  // where the head goes on
    cursor.endEditBlock();
    headEnd_ = to;
}

void TextDocumentBuilder::takeOver(QTextDocument& doc, const TextDocumentBuilder& first) {
    headEnd_ = first.headEnd_;
    windowStart_ = first.windowStart_;
    windowEnd_ = first.windowEnd_;
    if (first.page_->plainPage)
        return;  // every block of a plain page in the default format
    // Only the last paragraph of the first ones may have another format in
    // the whole page: its format is known once it ends.
    const int last = static_cast<int>(first.page_->paragraphs.size()) - 1;
    QTextCursor cursor(&doc);
    for (int b = 0; b < windowEnd_; ++b) {
        if ((b >= headEnd_ && b < windowStart_) || first.pieces_[static_cast<std::size_t>(b)].paragraph != last)
            continue;
        const QTextBlockFormat format = blockFormat(b);
        const QTextBlock block = doc.findBlock(toDocument(blockStart(b)));
        if (block.blockFormat() != format) {
            cursor.setPosition(block.position());
            cursor.setBlockFormat(format);
        }
    }
}

bool continuesParagraph(const QTextBlock& block) { return (flagsOf(block) & kContinues) != 0; }

void keepParagraphsAfterEdit(QTextDocument& doc, int position, int charsAdded) {
    // Joining blocks keeps the flags of the last of them, splitting one keeps
    // its flags on the first part. So the block at position (where the edit
    // began, and whose start it left in place) continues a paragraph when the
    // block before it says its paragraph goes on, as that block's end was not
    // touched; and the last block the edit touched ends like the one it
    // split, while the blocks before it end in the breaks the edit made.
    QTextBlock first = doc.findBlock(position);
    const QTextBlock last = doc.findBlock(position + charsAdded);
    if (!first.isValid() || !last.isValid())
        return;
    const QTextBlock before = first.previous();
    setFlag(first, kContinues, before.isValid() && (flagsOf(before) & kGoesOn));
    if (first != last) {
        setFlag(last, kGoesOn, flagsOf(first) & kGoesOn);
        setFlag(first, kGoesOn, false);
    }
}

void fillTextDocument(QTextDocument& doc, const RichDocument& page) {
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    TextDocumentBuilder builder(&page);
    builder.start(doc, 0, builder.blockCount());
    doc.setUndoRedoEnabled(undo);
}

}  // namespace slovar
