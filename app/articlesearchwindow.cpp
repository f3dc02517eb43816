/*
 * Runs a frameless search window: each edit goes through search() to the session, the answer into
 * the hit model, and the delegate paints it row by row. Opening a hit hands it to the callback
 * given at construction. Showing the window also queues the volumes that need a text index, and
 * indexNext() builds them one at a time, each in its own thread. A thread reports back only
 * through events queued to the window's thread, which alone changes the widgets and members. The
 * percentage, the problem text and the last result together decide the status line.
 */
#include "app/articlesearchwindow.h"

#include <QAbstractTextDocumentLayout>
#include <QScreen>
#include <QTextBlock>
#include <QTextLayout>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QTextOption>
#include <QPointer>
#include <QThread>
#include <algorithm>
#include <atomic>

#include "app/articlehitmodel.h"
#include "app/errorbox.h"
#include "app/qtext.h"
#include "session/session.h"
#include "base/threadpriority.h"
#include "app/uifont.h"

namespace slovar {

namespace {

// The skin's own colours: its silver body and edge, the gold of its
// buttons, the purple of their letters.
const QColor kSilver(203, 207, 214);
const QColor kSilverEdge(167, 171, 182);
const QColor kGold(196, 147, 70);
const QColor kGoldLight(236, 204, 128);
const QColor kPurple(72, 22, 104);

constexpr int kWidth = 520;
constexpr int kHeight = 380;
// Used three ways: the painted band, the top of the layout, and the strip by which
// mousePressEvent() lets the window be dragged.
constexpr int kTitleHeight = 30;
constexpr int kMargin = 12;
// Split into two halves of 18 pixels, the headword above and the snippet below.
constexpr int kRowHeight = 36;
constexpr std::size_t kHitLimit = 100;
// Between the window and the skin panel or the page view it keeps clear of.
constexpr int kGap = 8;
// The indexing thread's nice value: at 10, as the page reader's, a loaded
// machine gave it a tenth of a core against the other programs and it
// reached 27 % of a large dictionary in 4.5 minutes; at 5 it gets about a
// quarter, and the window, at 0, still comes first.
constexpr int kIndexingNiceness = 5;

// How far a snippet's line is moved left for its first marked (bold) word
// to end within width, with room for an ellipsis at its start: 0 when it
// ends there already. The core starts a snippet shortly before its match,
// but a narrow row, or a snippet that must show its article whole, can
// still leave the match past the row's end.
qreal markShift(QTextDocument& snippet, qreal width, qreal ellipsisWidth) {
    snippet.size();  // lays the line out
    const QTextBlock block = snippet.begin();
    // The <b> tags of the snippet's HTML become fragments of bold weight, so the first bold
    // fragment is the first matched word.
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.charFormat().fontWeight() < QFont::Bold)
            continue;
        const QTextLine line = block.layout()->lineAt(0);
        // Fragment positions count from the start of the document, while cursorToX() wants them
        // from the start of the block, hence the subtraction.
        const qreal end = line.cursorToX(fragment.position() + fragment.length() - block.position());
        const qreal start = line.cursorToX(fragment.position() - block.position());
        if (end <= width)
            return 0;
        // A mark wider than the row shows its beginning; the line shows
        // from a character's start, no glyph cut beside the ellipsis.
        const qreal from = std::min(end - width, std::max<qreal>(0, start - 2 * ellipsisWidth)) + ellipsisWidth;
        // With a width of 200, an ellipsis of 12 and a mark from 250 to 300, from is min(100, 226)
        // + 12 = 112. If the next character starts at 115, the shift is 103: that character lands
        // at 12, just right of the ellipsis, and the mark ends at 197, inside the row.
        int at = line.xToCursor(from, QTextLine::CursorBetweenCharacters);
        // xToCursor() picks the nearest gap between characters, which may lie left of from; one
        // step on keeps that character from being half covered by the ellipsis.
        if (line.cursorToX(at) < from)
            ++at;
        return line.cursorToX(at) - ellipsisWidth;
    }
    return 0;
}

// A hit: its headword in bold, and under it the snippet, its matched words
// bold, its start elided when that hides the first of them.
class ArticleHitDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The height is the same for every row, as setUniformItemSizes() on the list requires.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), kRowHeight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The view uses one painter for its rows, so the clip, translation, font and pen set here
        // must be undone by restore().
        painter->save();
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
        painter->setPen(kSilver);
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        const QColor ink = selected ? option.palette.highlightedText().color() : QColor(Qt::black);
        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        painter->setPen(selected ? ink : kPurple);
        const QRect line(option.rect.left() + 4, option.rect.top() + 2, option.rect.width() - 8, kRowHeight / 2 - 2);
        painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                          painter->fontMetrics().elidedText(index.data(ArticleHitModel::HeadwordRole).toString(),
                                                            Qt::ElideRight, line.width()));
        QTextDocument snippet;
        snippet.setDefaultFont(option.font);
        // Without a margin, x = 0 in the document is the left edge of the row's text, so the
        // positions markShift() measures can be compared with the row's width directly.
        snippet.setDocumentMargin(0);
        QTextOption oneLine;
        oneLine.setWrapMode(QTextOption::NoWrap);
        snippet.setDefaultTextOption(oneLine);
        // Both values go into one arg() call, which replaces them in a single pass. With two
        // chained calls, a "%2" or "%1" standing in an article's text could be taken for a
        // placeholder.
        snippet.setHtml(QStringLiteral("<span style=\"color:%1\">%2</span>")
                            .arg(ink.name(), index.data(ArticleHitModel::SnippetHtmlRole).toString()));
        const int width = option.rect.width() - 8;
        snippet.setTextWidth(width);
        const QString ellipsis = QStringLiteral("… ");
        const qreal ellipsisWidth = QFontMetricsF(option.font).horizontalAdvance(ellipsis);
        const qreal shift = markShift(snippet, width, ellipsisWidth);
        painter->translate(option.rect.left() + 4, option.rect.top() + kRowHeight / 2);
        // The clip is set before the shift, in the row's own coordinates, so it stays put while
        // the text slides left beneath it.
        painter->setClipRect(QRect(0, 0, width, kRowHeight / 2));
        painter->translate(-shift, 0);
        snippet.drawContents(painter);
        // Back to the row's left edge, where the ellipsis belongs whatever the shift was.
        painter->translate(shift, 0);
        if (shift > 0) {
            // The line's start, elided, above the row's bottom line.
            const QRectF start(0, 0, ellipsisWidth, kRowHeight / 2 - 1);
            // Painted over in the row's background first, since the shifted text also runs through
            // this strip. Its height of 17 in a half of 18 spares the separator line.
            painter->fillRect(start, selected ? option.palette.highlight() : option.palette.base());
            painter->setFont(option.font);
            painter->setPen(ink);
            painter->drawText(start, Qt::AlignLeft | Qt::AlignTop, ellipsis);
        }
        painter->restore();
    }
};

// The object name is plain Latin-1, for lookup; the accessible name is read as UTF-8 because it is
// Russian text.
QLineEdit* box(const char* name, const char* accessibleName, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAccessibleName(QString::fromUtf8(accessibleName));
    edit->setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid black; background: white; color: black;"
                       " padding: 1px 2px; }"));
    return edit;
}

// The buddy ties the caption to its field, which also lets assistive tools relate the two. Palette
// and font are changed as copies and take effect only once set back.
QLabel* caption(const char* text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setBuddy(buddy);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kPurple);
    label->setPalette(palette);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

}  // namespace

// Frameless, so the system draws no title bar: paintEvent() draws one and the mouse handlers move
// the window. The child widgets belong to the window through their parent, and the callback is
// moved in and kept for as long as the window lives.
ArticleSearchWindow::ArticleSearchWindow(Session& session, OpenHit openHit, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), session_(session), openHit_(std::move(openHit)) {
    setObjectName(QStringLiteral("articleSearchWindow"));
    setWindowTitle(QStringLiteral("Поиск по словарю"));
    setAccessibleName(QStringLiteral("Поиск по словарю"));
    setFont(uiFont());
    resize(kWidth, kHeight);

    wordsBox = box("wordsBox", "Слова для поиска в статьях", this);
    patternBox = box("cluePatternBox", "Шаблон слова для кроссворда", this);
    patternBox->setToolTip(QStringLiteral("«+» — неизвестная буква; пусто — любые слова"));
    formsBox = new QCheckBox(QStringLiteral("и формы"), this);
    formsBox->setObjectName(QStringLiteral("formsBox"));
    formsBox->setAccessibleName(QStringLiteral("Искать и среди форм слов"));
    statusLine = new QLabel(this);
    statusLine->setObjectName(QStringLiteral("statusLine"));
    statusLine->setAccessibleName(QStringLiteral("Состояние поиска"));
    hitList = new QListView(this);
    hitList->setObjectName(QStringLiteral("articleHitList"));
    hitList->setAccessibleName(QStringLiteral("Найденные статьи"));
    hitList->setFrameShape(QFrame::Box);
    hitList->setFrameShadow(QFrame::Plain);
    hitList->setUniformItemSizes(true);
    hitList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    hitList->setSelectionMode(QAbstractItemView::SingleSelection);
    hitList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hitList->setItemDelegate(new ArticleHitDelegate(hitList));
    hits = new ArticleHitModel(session_, this);
    hitList->setModel(hits);

    QLabel* wordsCaption = caption("Слова:", wordsBox, this);
    QLabel* patternCaption = caption("Шаблон:", patternBox, this);
    // Places are fixed, not managed by a layout. With the constants above, top is 42, the second
    // row of boxes starts at 70, and the list at 100 with a height of 380 - 42 - 58 - 12 = 268,
    // which leaves the margin below it.
    const int top = kTitleHeight + kMargin;
    wordsCaption->setGeometry(kMargin, top, 60, 21);
    wordsBox->setGeometry(kMargin + 64, top, kWidth - 2 * kMargin - 64, 21);
    patternCaption->setGeometry(kMargin, top + 28, 60, 21);
    patternBox->setGeometry(kMargin + 64, top + 28, 160, 21);
    formsBox->setGeometry(kMargin + 236, top + 28, 90, 21);
    statusLine->setGeometry(kMargin + 330, top + 28, kWidth - 2 * kMargin - 330, 21);
    statusLine->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    hitList->setGeometry(kMargin, top + 58, kWidth - 2 * kMargin, kHeight - top - 58 - kMargin);
    // Each call links one pair, so the chain has to be given in order: words, pattern, forms,
    // list.
    setTabOrder(wordsBox, patternBox);
    setTabOrder(patternBox, formsBox);
    setTabOrder(formsBox, hitList);

    // Every change searches again: the index answers in milliseconds, and
    // each answer replaces the one before, so none is ever stale.
    connect(wordsBox, &QLineEdit::textChanged, this, [this] { search(); });
    connect(patternBox, &QLineEdit::textChanged, this, [this] { search(); });
    connect(formsBox, &QCheckBox::toggled, this, [this] { search(); });
    connect(hitList, &QListView::doubleClicked, this, [this] { openSelected(); });
    for (QLineEdit* edit : {wordsBox, patternBox})
        edit->installEventFilter(this);
    // The boxes and the list share one filter; eventFilter() tells them apart by the watched
    // object.
    hitList->installEventFilter(this);
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Window context makes Escape work whichever child has the focus. It only hides the window, so
    // the words, the hits and any running indexing stay.
    close->setContext(Qt::WindowShortcut);
    connect(close, &QShortcut::activated, this, &QWidget::hide);
    showStatus();
}

// The thread must have ended before the members go, so the flag asks the job to stop and wait()
// blocks until it has. The thread object is deleted here because the finished handler, which would
// otherwise do it, no longer gets its turn.
ArticleSearchWindow::~ArticleSearchWindow() {
    if (cancel_)
        cancel_->store(true);
    if (indexer_ != nullptr) {
        indexer_->wait();
        delete indexer_;
    }
}

// Needs a parent, which showSearch() checks. Works in global coordinates, as a top-level window is
// moved in them.
QPoint ArticleSearchWindow::firstPlace() const {
    QWidget* main = parentWidget();
    const auto globalRect = [](const QWidget* widget) {
        return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    };
    const QRect screen = main->screen()->availableGeometry();
    const QWidget* skin = main->findChild<QWidget*>(QStringLiteral("skinPanel"));
    const QWidget* page = main->findChild<QWidget*>(QStringLiteral("pageView"));
    // Without a skin panel the whole parent window stands in for it, and without a page view the
    // panel does.
    const QRect panel = skin != nullptr ? globalRect(skin) : globalRect(main);
    const QRect text = page != nullptr ? globalRect(page) : panel;
    const int roomLeft = panel.left() - screen.left();
    const int roomRight = screen.right() - panel.right();
    QPoint at;
    // On a screen 1920 wide with the panel from 300 to 899, there are 300 pixels on the left and
    // 1020 on the right. The right side wins and is at least 520 + 8, so the window goes to x =
    // 907. Equal room also means the right.
    if (std::max(roomLeft, roomRight) >= width() + kGap)
        at = QPoint(roomRight >= roomLeft ? panel.right() + kGap : panel.left() - kGap - width(), text.top());
    else
        at = QPoint(text.center().x() - width() / 2, text.bottom() + kGap);
    // std::clamp needs its upper bound not below its lower one; the inner max ensures that when
    // the window is larger than the screen, and the window then starts at the screen's left or top
    // edge.
    at.setX(std::clamp(at.x(), screen.left(), std::max(screen.left(), screen.right() - width())));
    at.setY(std::clamp(at.y(), screen.top(), std::max(screen.top(), screen.bottom() - height())));
    return at;
}

void ArticleSearchWindow::showSearch() {
    // Placed once; from then on it stays where it was, or where the user
    // moved it.
    if (!placed_ && parentWidget() != nullptr) {
        move(firstPlace());
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
    wordsBox->setFocus(Qt::OtherFocusReason);
    // With the old words selected, typing replaces them at once.
    wordsBox->selectAll();
    startIndexing();
}

// Reads all three inputs afresh, so callers need pass nothing. The words go to the session as
// UTF-8, the pattern in code page 1251, and the status is updated last because it reads the new
// result.
void ArticleSearchWindow::search() {
    FullTextOptions options;
    options.limit = kHitLimit;
    if (const std::optional<std::string> pattern = toCp1251(patternBox->text().trimmed()))
        options.pattern = *pattern;
    options.withForms = formsBox->isChecked();
    hits->setResult(session_.searchArticles(wordsBox->text().toStdString(), options));
    showStatus();
}

// The callback receives references into the model's own result; they hold only until the next
// setResult(), so a hit to be kept longer has to be copied.
void ArticleSearchWindow::openSelected() {
    if (hits->count() == 0)
        return;
    int row = hitList->currentIndex().isValid() ? hitList->currentIndex().row() : 0;
    const SearchResult& result = hits->result();
    openHit_(result.hits[static_cast<std::size_t>(row)], result);
}

// Progress comes before a problem, and a problem before the number of hits; with none of them and
// no words typed, the line is empty.
void ArticleSearchWindow::showStatus() {
    QString text;
    if (indexedPercent_ >= 0)
        text = QStringLiteral("Индексирование: %1 %").arg(indexedPercent_);
    else if (!problem_.isEmpty())
        text = QStringLiteral("Индекс недоступен");
    else if (!wordsBox->text().trimmed().isEmpty())
        text = QStringLiteral("Найдено: %1").arg(hits->result().matches);
    // The list holds the best kHitLimit of them.
    QString note = problem_;
    // With 250 matches and 100 of them listed, the line says 250 and the tooltip says that the
    // best 100 are shown. A problem takes the tooltip for itself.
    if (problem_.isEmpty() && hits->result().matches > static_cast<std::size_t>(hits->count()))
        note = QStringLiteral("Показаны лучшие %1").arg(hits->count());
    statusLine->setText(text);
    statusLine->setToolTip(note);
    // The tooltip's text is added to the accessible description, so it can be had without
    // hovering.
    statusLine->setAccessibleDescription(note.isEmpty() ? text : text + QStringLiteral(". ") + note);
}

// --- indexing in the background ---

void ArticleSearchWindow::startIndexing() {
    // Called at each showing of the window, so a run already under way must not be queued a second
    // time.
    if (indexer_ != nullptr || !toIndex_.empty())
        return;
    std::vector<std::string> damage;
    for (std::size_t v = 0; v < session_.library().size(); ++v) {
        const VolumeTextIndex& index = session_.textIndex(v);
        if (index.state == VolumeTextIndex::State::NeedsBuild)
            toIndex_.push_back(v);
        else if (index.state == VolumeTextIndex::State::Unusable)
            problem_ = QString::fromStdString(index.problem);
        // insert().second is true only when the message was not in the set yet, so showing the
        // window again does not repeat it.
        if (!index.damage.empty() && told_.insert(index.damage).second)
            damage.push_back(index.damage);
    }
    // Started before the error boxes, so that indexing does not wait for the user to close them.
    indexNext();
    // The cache serves meanwhile: the damaged index is told of once.
    for (const std::string& message : damage)
        showErrorBox(this, message);
}

void ArticleSearchWindow::indexNext() {
    if (toIndex_.empty()) {
        // -1 also makes the progress handler ignore reports that arrive after the last volume is
        // done.
        indexedPercent_ = -1;
        showStatus();
        return;
    }
    indexing_ = toIndex_.front();
    // Removed from the queue now; from here on indexer_ alone marks this volume as unfinished, and
    // indexing() looks at both.
    toIndex_.erase(toIndex_.begin());
    indexedPercent_ = 0;
    showStatus();
    // A fresh flag for each job, shared with the thread, so it exists for as long as either side
    // needs it.
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    auto job = session_.textIndexJob(indexing_);
    // The worker writes the problem and the done flag, and the window reads them only after the
    // thread has finished, so they need no lock.
    auto problem = std::make_shared<std::string>();
    auto done = std::make_shared<bool>(false);
    QPointer<ArticleSearchWindow> window(this);
    indexer_ = QThread::create([job, cancel = cancel_, problem, done, window] {
        runBehindTheWindow(kIndexingNiceness);
        *done = job(
            [window](std::size_t pages, std::size_t total) {
                // Whole percents, rounded down: 1 page of 3 gives 33. An empty volume counts as
                // 100, which avoids dividing by zero.
                const int percent = total == 0 ? 100 : static_cast<int>(pages * 100 / total);
                // The callback runs in the indexing thread, where widgets must not be touched, so
                // the update is queued to the window's thread.
                QMetaObject::invokeMethod(
                    window.data(),
                    [window, percent] {
                        // A new status is drawn only when the percentage changes, however many
                        // pages are reported.
                        if (window && window->indexedPercent_ >= 0 && percent != window->indexedPercent_) {
                            window->indexedPercent_ = percent;
                            window->showStatus();
                        }
                    },
                    Qt::QueuedConnection);
            },
            *cancel, *problem);
    });
    // With the window as context this runs in the window's thread. The order matters: the session
    // takes in the new index first, then search() repeats the current query so that its articles
    // can appear, and indexNext() goes on to the next volume or clears the progress.
    connect(indexer_, &QThread::finished, this, [this, problem, done] {
        indexer_->deleteLater();
        indexer_ = nullptr;
        if (*done)
            session_.textIndexBuilt(indexing_);
        else if (!problem->empty())
            problem_ = QString::fromStdString(*problem);
        search();
        indexNext();
    });
    // Below the window's own work (runBehindTheWindow), though less far
    // than reading ahead: typing and paging stay quick meanwhile, and the
    // indexing still gets on on a busy machine.
    indexer_->start(QThread::LowPriority);
}

void ArticleSearchWindow::waitForIndexing() {
    while (indexer_ != nullptr || !toIndex_.empty()) {
        // wait() ends only the thread. The finished handler is still queued, and processEvents()
        // runs it; it clears indexer_ or starts the next volume, hence the loop.
        if (indexer_ != nullptr)
            indexer_->wait();
        QCoreApplication::processEvents();
    }
}

// --- keys: Down from a box into the list, Enter opens ---

bool ArticleSearchWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Return is the main key, Enter the one on the keypad.
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == hitList && enter) {
        guarded(this, [this] { openSelected(); });
        return true;
    }
    if (watched != hitList && enter) {
        // From a box, Enter opens the first hit whatever was selected before. With no hits the
        // index is invalid and openSelected() returns at once.
        hitList->setCurrentIndex(hits->index(0));
        guarded(this, [this] { openSelected(); });
        return true;
    }
    // Without hits, Down is left to the box.
    if (watched != hitList && key->key() == Qt::Key_Down && hits->count() > 0) {
        hitList->setFocus(Qt::TabFocusReason);
        hitList->setCurrentIndex(hits->index(0));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// --- the look: a silver plate with a gold title band, as the skin ---

void ArticleSearchWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient body(0, 0, 0, height());
    body.setColorAt(0, kSilver.lighter(108));
    body.setColorAt(1, kSilverEdge);
    painter.setPen(QPen(kSilverEdge.darker(140), 2));
    painter.setBrush(body);
    // Drawn one pixel in on each side, so the pen, two pixels wide, is not cut off at the window's
    // edge.
    painter.drawRoundedRect(rect().adjusted(1, 1, -1, -1), 10, 10);
    QLinearGradient band(0, 4, 0, kTitleHeight);
    band.setColorAt(0, kGoldLight);
    band.setColorAt(1, kGold);
    painter.setPen(QPen(kGold.darker(130), 1));
    painter.setBrush(band);
    painter.drawRoundedRect(QRect(8, 4, width() - 16, kTitleHeight - 4), 8, 8);
    QFont title(QStringLiteral("DejaVu Serif"));
    title.setPixelSize(15);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(kPurple);
    painter.drawText(QRect(8, 4, width() - 16, kTitleHeight - 4), Qt::AlignCenter, windowTitle());
}

// Keeps the distance from the window's corner to the pointer; a null point means no drag. With the
// window at (100, 50) and a press at (130, 60) it is (30, 10), and moving the pointer to (200, 90)
// puts the window at (170, 80).
void ArticleSearchWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && event->position().y() < kTitleHeight)
        dragFrom_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
    else
        dragFrom_ = QPoint();
}

void ArticleSearchWindow::mouseMoveEvent(QMouseEvent* event) {
    if ((event->buttons() & Qt::LeftButton) && !dragFrom_.isNull())
        move(event->globalPosition().toPoint() - dragFrom_);
}

}  // namespace slovar
