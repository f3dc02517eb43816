// The main window: layout, start-up handlers, modes, window commands and the
// two search panels. The page handlers live in mainwindowpages.cpp.
#include "app/mainwindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <cmath>
#include <functional>
#include <limits>

#include "app/articlesearchwindow.h"
#include "app/balloonhint.h"
#include "app/errorbox.h"
#include "app/finddialog.h"
#include "app/infowindow.h"
#include "app/hitlistmodel.h"
#include "app/imagebutton.h"
#include "app/picture.h"
#include "app/qtext.h"
#include "app/richedit.h"
#include "assets/skinlayoutqt.h"
#include "assets/slovarassets.h"
#include "app/splashform.h"
#include "app/uifont.h"
#include "app/zoom.h"

namespace slovar {

namespace {

constexpr int kRowHeight = 13;

// The hit counts: small text in the skin's purple ink on the white well
// round the search panels, the headword search's above its list's right
// end, the crossword's beside its list, left of the find ball.
constexpr QRect kSearchHitCount(285, 417, 120, 11);
constexpr QRect kCrosswordHitCount(345, 424, 78, 11);
constexpr int kHitCountPixels = 9;
const QColor kSkinInk(skinlayout::kInk);

// The object names and hints of the skin panel's image buttons, in the order
// of skinlayout::kPanelButtons; each hint is also its button's accessible name.
struct PanelButtonText {
    const char* objectName;
    const char* hint;
};
constexpr PanelButtonText kPanelButtonTexts[] = {
    {"pageBackButton", "Листать назад"},
    {"findInPageButton", "Искать в загруженном тексте"},
    {"pageForwardButton", "Листать вперед"},
    {"minimizeButton", "Свернуть"},
    {"closeButton", "Закрыть"},
    {"crosswordFindButton", "Найти слова"},
    {"alphabetButton", "Алфавит"},
    {"crosswordButton", "Поиск слов для кроссворда с неизвестными буквами"},
    {"searchButton", "Поиск слов в базе данных"},
    {"infoButton", "Информация о словаре"},
};
static_assert(std::size(kPanelButtonTexts) == skinlayout::kPanelButtonCount);

// A list box: one column of 13-pixel rows, a flat single-line border, and a
// double-click handler that runs for a double-click anywhere in the list
// (below the last row too), after the list has selected the row under it.
class ListBox : public QListView {
public:
    explicit ListBox(QWidget* parent) : QListView(parent) {}
    std::function<void()> onDoubleClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        QListView::mouseDoubleClickEvent(event);
        if (event->button() == Qt::LeftButton && onDoubleClick)
            onDoubleClick();
    }
};

class RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    int rowHeight = kRowHeight;  // at the window's zoom
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(rowHeight);
        return size;
    }
};

// The edit boxes' look: a black line round white, at a zoom.
QString editBoxStyle(qreal zoom) {
    const int line = zoom::scaled(1, zoom);
    return QStringLiteral(
               "QLineEdit { border: %1px solid black; background: white;"
               " color: black; padding: 0px %1px; }")
        .arg(line);
}

QFont hitCountFont(qreal zoom) {
    QFont font = uiFont();
    font.setPixelSize(zoom::scaled(kHitCountPixels, zoom));
    return font;
}

// The part of the skin that is drawn: everything but the black round it.
QRect drawnPartOfSkin() {
    static const QRect drawn = [] {
        const QImage skin = picture(QStringLiteral("skin")).convertToFormat(QImage::Format_RGB32);
        QRect part;
        for (int y = 0; y < skin.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(skin.constScanLine(y));
            for (int x = 0; x < skin.width(); ++x)
                if ((line[x] & RGB_MASK) != 0)
                    part |= QRect(x, y, 1, 1);
        }
        return part.isNull() ? skin.rect() : part;
    }();
    return drawn;
}

QWidget* whitePanel(const char* name, const QRect& rect, const char* accessibleName, QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setAccessibleName(QString::fromUtf8(accessibleName));
    panel->setGeometry(rect);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    panel->setAutoFillBackground(true);
    return panel;
}

QLineEdit* editBox(const char* name, const QRect& rect, const char* accessibleName, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAccessibleName(QString::fromUtf8(accessibleName));
    edit->setGeometry(rect);
    edit->setMaxLength(std::numeric_limits<int>::max());  // no length limit (Qt's default is 32767)
    edit->setFrame(false);
    edit->setStyleSheet(editBoxStyle(1.0));
    return edit;
}

ListBox* listBox(const char* name, const QRect& rect, const char* accessibleName, QWidget* parent) {
    auto* list = new ListBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setAccessibleName(QString::fromUtf8(accessibleName));
    list->setGeometry(rect);
    list->setFrameShape(QFrame::Box);
    list->setFrameShadow(QFrame::Plain);
    list->setLineWidth(1);
    list->setUniformItemSizes(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setItemDelegate(new RowDelegate(list));
    return list;
}

// An image button named objectName whose faces are the pictures
// <picture>_0 and <picture>_1, with their 2x drawings.
ImageButton* imageButton(const QString& objectName, const QString& picture, const skinlayout::Rect& place, QRgb key,
                         QWidget* parent) {
    auto* button =
        new ImageButton(objectName, ImageButton::loadFace(picture, 0), ImageButton::loadFace(picture, 1), key, parent);
    button->setSharpFaces(sharpPicture(picture + QStringLiteral("_0")), sharpPicture(picture + QStringLiteral("_1")));
    button->setGeometry(toRect(place));
    return button;
}

QSize primaryScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(0, 0);
}

}  // namespace

QPoint MainWindow::skinPanelPlacement(QSize screen, qreal zoom) {
    const QSize panel = zoom::scaled(QSize(kSkinPanelWidth, kSkinPanelHeight), zoom);
    const double left = screen.width() * 0.5 - panel.width() * 0.5;
    const double top = screen.height() * 0.5 - panel.height() * 0.5;
    QPoint at(static_cast<int>(std::trunc(left)), static_cast<int>(std::trunc(top)));
    if (zoom == 1.0)
        return at;
    // Zoomed, the panel moves as far as it takes to keep the skin's drawn
    // part on the screen: only the black round it may go off.
    const QRect drawn = zoom::scaled(drawnPartOfSkin(), zoom).translated(at);
    auto intoScreen = [](int low, int high, int limit) {
        return low < 0 ? -low : high >= limit ? limit - 1 - high : 0;
    };
    at += QPoint(intoScreen(drawn.left(), drawn.right(), screen.width()),
                 intoScreen(drawn.top(), drawn.bottom(), screen.height()));
    return at;
}

MainWindow::MainWindow(const QString& appDir, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), appDirArgument_(appDir) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(applicationCaption());
    setAccessibleName(QStringLiteral("Толковый словарь"));
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    setFont(uiFont());

    buildControls();
    connectHandlers();

    // An error here is reported over the splash window; the window is created all the same.
    QWidget* errorParent = SplashForm::current();
    guarded(errorParent ? errorParent : this, [this] { onCreate(); });

    infoWindow = new InfoWindow(this);

    // Where the reader is in the page, which the session keeps when it
    // shows another and gives back when the reader returns.
    session.setViewOfPage([this] {
        return PageView{pageView->selStart(), pageView->selLength(), pageView->topOffset()};
    });
    // The mouse's back and forward buttons, over any control.
    qApp->installEventFilter(this);
}

// The search window's indexing reads the session: it ends before the session goes.
MainWindow::~MainWindow() { delete articleSearchWindow; }

void MainWindow::buildControls() {
    // In this order: a later control lies over an earlier one.
    buildSkin();
    buildPanelButtons();
    buildPageView();
    buildSearchPanels();
    buildAlphabetPanel();
    buildHitCounts();

    searchHits = new HitListModel(session, Column::DisplayText, this);
    crosswordHits = new HitListModel(session, Column::CrossForm, this);
    searchHitList->setModel(searchHits);
    crosswordHitList->setModel(crosswordHits);

    for (QListView* list : {searchHitList, crosswordHitList}) {
        auto* hits = static_cast<HitListModel*>(list->model());
        // A row cut off by the list's width has its whole text as its tooltip.
        hits->setTextFits([list](const QString& text, bool italic) {
            QFont font = list->font();
            font.setItalic(italic);
            const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
            return QFontMetrics(font).horizontalAdvance(text) <= list->viewport()->width() - 2 * margin;
        });
    }

    setTabOrder(pageView, searchBox);
    setTabOrder(searchBox, searchHitList);
    setTabOrder(searchHitList, patternBox);
    setTabOrder(patternBox, crosswordHitList);
}

void MainWindow::buildSkin() {
    skinPanel = new QWidget(this);
    skinPanel->setObjectName(QStringLiteral("skinPanel"));
    skinPanel->setAccessibleName(QStringLiteral("Словарь"));
    skinPanel->setGeometry(0, 0, kSkinPanelWidth, kSkinPanelHeight);
    skinPanel->setAutoFillBackground(true);  // black, from the window

    skinPicture = new QLabel(skinPanel);
    skinPicture->setObjectName(QStringLiteral("skinPicture"));
    skinPicture->setAccessibleName(QStringLiteral("Обложка словаря"));
    placeControl(skinPicture, {0, 0, skinlayout::kSkin.width, skinlayout::kSkin.height});
    skin_ = ZoomedPicture(picture(QStringLiteral("skin")), sharpPicture(QStringLiteral("skin")));
    showSkin();
    skinPicture->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    hint = new BalloonHint(this);
}

void MainWindow::showSkin() {
    if (zoom_ != 1.0) {
        skinPicture->setPixmap(skin_.pixmap(zoom_, devicePixelRatioF()));
        return;
    }
    // The skin's 2x drawing where the screen has the pixels for it.
    const QImage& shown = skin_.source(1.0, devicePixelRatioF() > 1.0 ? 2.0 : 1.0);
    skinPicture->setPixmap(QPixmap::fromImage(shown));
}

void MainWindow::placeControl(QWidget* widget, const QRect& rect) {
    placed_.push_back({widget, rect});
    widget->setGeometry(zoom::scaled(rect, zoom_));
}

void MainWindow::buildPanelButtons() {
    ImageButton** targets[] = {&pageBackButton, &findInPageButton,    &pageForwardButton, &minimizeButton,
                               &closeButton,    &crosswordFindButton, &alphabetButton,    &crosswordButton,
                               &searchButton,   &infoButton};
    static_assert(std::size(targets) == skinlayout::kPanelButtonCount);
    for (std::size_t i = 0; i < std::size(targets); ++i) {
        const skinlayout::Button& place = skinlayout::kPanelButtons[i];
        ImageButton* button = imageButton(QString::fromLatin1(kPanelButtonTexts[i].objectName),
                                          QString::fromLatin1(place.name), place.rect, place.key, skinPanel);
        const QString text = QString::fromUtf8(kPanelButtonTexts[i].hint);
        button->setToolTip(text);
        button->setAccessibleName(text);
        hint->attach(button);
        placeControl(button, toRect(place.rect));
        *targets[i] = button;
    }
    crosswordFindButton->hide();
}

void MainWindow::buildPageView() {
    pageView = new RichEdit(skinPanel);
    pageView->setObjectName(QStringLiteral("pageView"));
    pageView->setAccessibleName(QStringLiteral("Страница словаря"));
    placeControl(pageView, toRect(skinlayout::kPageView));
    pageView->setFrameShape(QFrame::Box);
    pageView->setFrameShadow(QFrame::Plain);
    pageView->setLineWidth(1);
    pageView->setTabChangesFocus(true);  // Tab walks the controls; it types no tab into the page
}

void MainWindow::buildSearchPanels() {
    searchPanel = whitePanel("searchPanel", toRect(skinlayout::kSearchPanel), "Поиск слов", skinPanel);
    searchBox = editBox("searchBox", {4, 0, 193, 19}, "Поиск слов в базе данных", searchPanel);
    searchHitList = listBox("searchHitList", {4, 24, 193, 61}, "Найденные слова", searchPanel);
    searchPanel->hide();
    for (QWidget* w : {searchPanel, static_cast<QWidget*>(searchBox), static_cast<QWidget*>(searchHitList)})
        placeControl(w, w->geometry());

    crosswordPanel = whitePanel("crosswordPanel", toRect(skinlayout::kCrosswordPanel), "Кроссворд", skinPanel);
    patternBox = editBox("patternBox", {6, 6, 129, 19}, "Шаблон слова для кроссворда", crosswordPanel);
    // How to find forms (ЗВЕРИ for ЗВЕРЬ) is told where the pattern is typed.
    const QString patternHelp = QStringLiteral("«+» — неизвестная буква. Shift+Enter — искать и среди форм слов");
    patternBox->setToolTip(patternHelp);
    patternBox->setAccessibleDescription(patternHelp);
    crosswordHitList = listBox("crosswordHitList", {6, 30, 129, 61}, "Слова для кроссворда", crosswordPanel);
    crosswordPanel->hide();
    for (QWidget* w : {crosswordPanel, static_cast<QWidget*>(patternBox), static_cast<QWidget*>(crosswordHitList)})
        placeControl(w, w->geometry());
}

void MainWindow::buildHitCounts() {
    auto count = [this](const char* name, const QRect& rect, Qt::Alignment alignment) {
        auto* label = new QLabel(skinPanel);
        label->setObjectName(QString::fromLatin1(name));
        label->setAlignment(alignment | Qt::AlignVCenter);
        label->setTextFormat(Qt::PlainText);
        label->setFont(hitCountFont(zoom_));
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, kSkinInk);
        label->setPalette(palette);
        placeControl(label, rect);
        label->hide();
        return label;
    };
    searchHitCount = count("searchHitCount", kSearchHitCount, Qt::AlignRight);
    crosswordHitCount = count("crosswordHitCount", kCrosswordHitCount, Qt::AlignLeft);
}

void MainWindow::buildAlphabetPanel() {
    alphabetPanel = whitePanel("alphabetPanel", toRect(skinlayout::kAlphabetPanel), "Алфавит", skinPanel);
    placeControl(alphabetPanel, alphabetPanel->geometry());
    for (std::size_t i = 0; i < letterButtons.size(); ++i) {
        const skinlayout::LetterButton& place = skinlayout::kLetters[i];
        const QString letter = toQString(std::string(1, static_cast<char>(kLetterPages[i].capital)));
        letterButtons[i] = imageButton(QStringLiteral("letterButton") + letter, QString::fromLatin1(place.picture),
                                       place.rect, place.key, alphabetPanel);
        letterButtons[i]->setAccessibleName(letter);
        placeControl(letterButtons[i], toRect(place.rect));
    }
}

void MainWindow::connectHandlers() {
    // Every handler runs under the default error handler.
    auto wire = [this](ImageButton* button, void (MainWindow::*handler)()) {
        connect(button, &ImageButton::clicked, this,
                [this, handler] { guarded(this, [this, handler] { (this->*handler)(); }); });
    };
    wire(alphabetButton, &MainWindow::onAlphabetMode);
    wire(crosswordButton, &MainWindow::onCrosswordMode);
    wire(searchButton, &MainWindow::onSearchMode);
    wire(infoButton, &MainWindow::onInfo);
    wire(findInPageButton, &MainWindow::onFindInPage);
    wire(pageBackButton, &MainWindow::onPageBack);
    wire(pageForwardButton, &MainWindow::onPageForward);
    wire(minimizeButton, &MainWindow::onMinimize);
    wire(closeButton, &MainWindow::onClose);
    // Shift and a click on the find ball searches word forms too.
    connect(crosswordFindButton, &ImageButton::clicked, this, [this] {
        guarded(this, [this] {
            if (QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier))
                onCrosswordFindWithForms();
            else
                onCrosswordFind();
        });
    });
    for (int i = 0; i < 30; ++i) {
        connect(letterButtons[static_cast<std::size_t>(i)], &ImageButton::clicked, this,
                [this, i] { guarded(this, [this, i] { onLetter(i); }); });
    }
    connect(searchBox, &QLineEdit::textChanged, this, [this] { guarded(this, [this] { onSearchTextChanged(); }); });
    static_cast<ListBox*>(searchHitList)->onDoubleClick = [this] { guarded(this, [this] { onSearchHitOpened(); }); };
    static_cast<ListBox*>(crosswordHitList)->onDoubleClick = [this] {
        guarded(this, [this] { onCrosswordHitOpened(); });
    };
    connectKeys();
}

namespace {

// Runs a key's handler unless a modal window is open. Qt still fires a
// window-wide key over a modal message, and a widget's key when the window
// manager left the focus behind the message: pressed again and again, such a
// key stacked one message on another.
void unlessModal(const std::function<void()>& handler) {
    if (QApplication::activeModalWidget() == nullptr)
        handler();
}

}  // namespace

void MainWindow::connectKeys() {
    // Keys for what the image buttons do. None is one the edit boxes, the
    // lists or the page use themselves; a modal window blocks them all.
    auto key = [this](QKeySequence sequence, std::function<void()> handler,
                      Qt::ShortcutContext context = Qt::WindowShortcut) {
        auto* shortcut = new QShortcut(sequence, this);
        shortcut->setContext(context);
        connect(shortcut, &QShortcut::activated, this,
                [this, handler] { unlessModal([&] { guarded(this, handler); }); });
    };
    // Find: also from the find dialog, which stands over the main window.
    key(
        QKeySequence(Qt::CTRL | Qt::Key_F), [this] { onFindInPage(); }, Qt::ApplicationShortcut);
    key(
        QKeySequence(Qt::Key_F3),
        [this] {
            if (findDialog != nullptr && !findDialog->findText().isEmpty())
                onFindNext();
            else
                onFindInPage();
        },
        Qt::ApplicationShortcut);
    key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F), [this] { onArticleSearch(); });
    // A mode's key also puts the focus where that mode is used: the page,
    // the pattern box, the search box.
    key(QKeySequence(Qt::ALT | Qt::Key_1), [this] {
        onAlphabetMode();
        pageView->setFocus(Qt::ShortcutFocusReason);
    });
    key(QKeySequence(Qt::ALT | Qt::Key_2), [this] {
        onCrosswordMode();
        patternBox->setFocus(Qt::ShortcutFocusReason);
    });
    key(QKeySequence(Qt::ALT | Qt::Key_3), [this] {
        onSearchMode();
        searchBox->setFocus(Qt::ShortcutFocusReason);
    });
    key(QKeySequence(Qt::ALT | Qt::Key_4), [this] { onInfo(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] { onPageBack(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_PageDown), [this] { onPageForward(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_M), [this] { onMinimize(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { onClose(); });
    key(QKeySequence(Qt::ALT | Qt::Key_Left), [this] { onHistoryBack(); });
    key(QKeySequence(Qt::ALT | Qt::Key_Right), [this] { onHistoryForward(); });
    for (const QKeyCombination zoomIn : {Qt::CTRL | Qt::Key_Equal, Qt::CTRL | Qt::Key_Plus,
                                         Qt::CTRL | Qt::SHIFT | Qt::Key_Plus, Qt::CTRL | Qt::SHIFT | Qt::Key_Equal})
        key(QKeySequence(zoomIn), [this] { onZoomIn(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { onZoomOut(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { onZoomReset(); });
    // Alt and a Cyrillic letter opens that letter's first page, as its button does.
    for (int i = 0; i < 30; ++i) {
        const QChar letter = toQString(std::string(1, static_cast<char>(kLetterPages[i].capital))).front();
        key(QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(letter.unicode()))), [this, i] { onLetter(i); });
    }
    // Enter in a result list opens the selected hit, as a double-click does;
    // in the search box it opens the first hit; in the pattern box it
    // searches, as ПОИСК does.
    auto enter = [this](QWidget* widget, std::function<void()> handler, Qt::KeyboardModifiers modifiers = {}) {
        for (const Qt::Key k : {Qt::Key_Return, Qt::Key_Enter}) {
            auto* shortcut = new QShortcut(QKeySequence(QKeyCombination(modifiers, k)), widget);
            shortcut->setContext(Qt::WidgetShortcut);
            connect(shortcut, &QShortcut::activated, this,
                    [this, handler] { unlessModal([&] { guarded(this, handler); }); });
        }
    };
    enter(searchHitList, [this] { onSearchHitOpened(); });
    enter(crosswordHitList, [this] { onCrosswordHitOpened(); });
    enter(patternBox, [this] { onCrosswordFind(); });
    enter(searchBox, [this] {
        if (searchHits->count() > 0)
            openHit(searchHits->hit(0), searchHits->result());
    });
    // Down in an edit box goes into its list, on the first hit.
    for (auto [box, list] : {std::pair{searchBox, searchHitList}, std::pair{patternBox, crosswordHitList}}) {
        auto* down = new QShortcut(QKeySequence(Qt::Key_Down), box);
        down->setContext(Qt::WidgetShortcut);
        connect(down, &QShortcut::activated, this, [this, list] { unlessModal([&] { enterList(list); }); });
    }
    // Shift+Enter searches word forms too.
    enter(
        patternBox, [this] { onCrosswordFindWithForms(); }, Qt::ShiftModifier);
}

// --- Start-up ---

void MainWindow::onCreate() {
    const QSize screen = primaryScreenSize();
    resize(screen);
    skinPanel->move(skinPanelPlacement(screen));
    AdvanceSplashProgress();
    // The splash's nine steps cover the loading of every volume.
    int shownSteps = 0;
    auto progress = [&shownSteps](int done, int total) {
        constexpr int kSplashSteps = 9;
        for (const int due = done * kSplashSteps / total; shownSteps < due; ++shownSteps)
            AdvanceSplashProgress();
    };
    // A volume of a set that fails is reported, and the others still load.
    QWidget* errorParent = SplashForm::current() ? static_cast<QWidget*>(SplashForm::current()) : this;
    auto volumeError = [errorParent](const Error& error) { showErrorBox(errorParent, error.what()); };
    // A replacement of the dictionary that an import left unfinished, which
    // the loading finished or worked around, is told once, whatever follows.
    auto tellSwap = [this, errorParent] {
        if (!session.library().swapNotice().empty())
            showErrorBox(errorParent, session.library().swapNotice());
    };
    try {
        session.load(appDirArgument_.isEmpty()
                         ? (QCoreApplication::applicationDirPath() + QLatin1Char('/')).toStdString()
                         : appDirArgument_.toStdString(),
                     progress, volumeError);
    } catch (...) {
        tellSwap();
        throw;
    }
    tellSwap();
}

void MainWindow::onFirstShow() {
    delete SplashForm::current();
    // A folder that holds no dictionary has been reported once already.
    if (session.library().size() > 0)
        loadPage("0010.rtf", true);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        if (button == Qt::BackButton || button == Qt::ForwardButton) {
            guarded(this, [this, button] { button == Qt::BackButton ? onHistoryBack() : onHistoryForward(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::showEvent(QShowEvent* event) {
    if (!shown_) {
        shown_ = true;
        guarded(this, [this] { onFirstShow(); });
    }
    QWidget::showEvent(event);
}

// --- Modes: visibility only ---

namespace {

// Hiding the control that holds the keyboard focus would make Qt hand the
// focus on to the next control of the chain; a mode switch moves no focus,
// so the hidden control only gives it up.
void hidePanel(QWidget* panel) {
    QWidget* focused = QApplication::focusWidget();
    if (focused != nullptr && (focused == panel || panel->isAncestorOf(focused)))
        focused->clearFocus();
    panel->hide();
}

}  // namespace

void MainWindow::onAlphabetMode() {
    hidePanel(crosswordPanel);
    hidePanel(searchPanel);
    crosswordFindButton->hide();
    alphabetPanel->show();
    showHitCounts();
}

void MainWindow::onCrosswordMode() {
    crosswordPanel->show();
    hidePanel(searchPanel);
    crosswordFindButton->show();
    hidePanel(alphabetPanel);
    showHitCounts();
}

void MainWindow::onSearchMode() {
    hidePanel(crosswordPanel);
    searchPanel->show();
    crosswordFindButton->hide();
    hidePanel(alphabetPanel);
    showHitCounts();
}

void MainWindow::enterList(QListView* list) {
    if (list->model()->rowCount() == 0)
        return;
    list->setFocus(Qt::OtherFocusReason);
    list->setCurrentIndex(list->model()->index(0, 0));
}

void MainWindow::onInfo() {
    infoWindow->setDictionaryName(QString::fromStdString(session.dictionaryName()));
    infoWindow->showModalWindow();
}

// --- Window commands ---

void MainWindow::onMinimize() { showMinimized(); }

void MainWindow::onClose() {
    close();
    QCoreApplication::quit();
}

// --- Searches ---

void MainWindow::onSearchTextChanged() {
    // A character the code page cannot hold begins no display text.
    const std::optional<std::string> bytes = toCp1251(searchBox->text());
    searchHits->setResult(bytes ? session.findHeadwords(*bytes) : SearchResult{});
    // An empty box has no result to count.
    showHitCount(searchHitCount, searchHitList, searchBox->text().isEmpty() ? nullptr : searchHits);
}

void MainWindow::onCrosswordFind() { findCrosswordWords(false); }

void MainWindow::onCrosswordFindWithForms() { findCrosswordWords(true); }

void MainWindow::findCrosswordWords(bool withForms) {
    const QString pattern = patternBox->text();
    if (pattern.isEmpty())
        return;  // the lists keep what they hold
    const std::optional<std::string> bytes = toCp1251(pattern);
    crosswordHits->setResult(bytes ? session.findCrosswordWords(*bytes, withForms) : SearchResult{});
    showHitCount(crosswordHitCount, crosswordHitList, crosswordHits);
}

// --- Hit counts ---

void MainWindow::showHitCount(QLabel* count, QListView* list, const HitListModel* hits) {
    const QString text = hits ? QStringLiteral("Найдено: %1").arg(hits->count()) : QString();
    count->setText(text);
    count->setAccessibleName(text);
    list->setAccessibleDescription(text);
    showHitCounts();
}

void MainWindow::showHitCounts() {
    searchHitCount->setVisible(!searchPanel->isHidden() && !searchHitCount->text().isEmpty());
    crosswordHitCount->setVisible(!crosswordPanel->isHidden() && !crosswordHitCount->text().isEmpty());
}

// --- Zoom ---

bool MainWindow::zoomFits(qreal zoom) const {
    const QSize screen = primaryScreenSize();
    const QRect drawn = zoom::scaled(drawnPartOfSkin(), zoom).translated(skinPanelPlacement(screen, zoom));
    return QRect(QPoint(0, 0), screen).contains(drawn);
}

bool MainWindow::setZoom(qreal zoom) {
    if (zoom::step(zoom) != zoom || (zoom != 1.0 && !zoomFits(zoom)))
        return false;
    if (zoom != zoom_) {
        zoom_ = zoom;
        applyZoom();
    }
    return true;
}

void MainWindow::onZoomIn() {
    if (zoom::larger(zoom_) != zoom_ && setZoom(zoom::larger(zoom_)))
        emit zoomChanged(zoom_);
}

void MainWindow::onZoomOut() {
    if (zoom::smaller(zoom_) != zoom_ && setZoom(zoom::smaller(zoom_)))
        emit zoomChanged(zoom_);
}

void MainWindow::onZoomReset() {
    if (zoom_ != 1.0 && setZoom(1.0))
        emit zoomChanged(zoom_);
}

void MainWindow::applyZoom() {
    const qreal zoom = zoom_;
    // The reader stays on the line read.
    const int top = pageView->topOffset();
    // The controls take the window's font, but for the count's own.
    setFont(zoom == 1.0 ? uiFont() : zoom::scaledFont(uiFont(), zoom));
    skinPanel->setGeometry(QRect(skinPanelPlacement(primaryScreenSize(), zoom),
                                 zoom::scaled(QSize(kSkinPanelWidth, kSkinPanelHeight), zoom)));
    for (const Placed& placed : placed_)
        placed.widget->setGeometry(zoom::scaled(placed.rect, zoom));
    for (ImageButton* button : skinPanel->findChildren<ImageButton*>())
        button->setZoom(zoom);
    showSkin();
    const int line = zoom::scaled(1, zoom);
    // An edit box with a style sheet takes no font from its parent.
    for (QLineEdit* box : {searchBox, patternBox}) {
        box->setStyleSheet(editBoxStyle(zoom));
        box->setFont(font());
    }
    // Scroll bars as wide as the zoom makes them; the application's own at 1x.
    QStyle* style = zoom == 1.0 ? nullptr : new ZoomedStyle(zoom);
    for (QAbstractScrollArea* area :
         {static_cast<QAbstractScrollArea*>(searchHitList), static_cast<QAbstractScrollArea*>(crosswordHitList),
          static_cast<QAbstractScrollArea*>(pageView)}) {
        for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
            bar->setStyle(style);
    }
    delete scrollBarStyle_;  // no scroll bar uses it now
    scrollBarStyle_ = style;
    if (style)
        style->setParent(this);
    for (QListView* list : {searchHitList, crosswordHitList}) {
        static_cast<RowDelegate*>(list->itemDelegate())->rowHeight = zoom::scaled(kRowHeight, zoom);
        static_cast<QFrame*>(list)->setLineWidth(line);
        list->doItemsLayout();
    }
    for (QLabel* count : {searchHitCount, crosswordHitCount})
        count->setFont(hitCountFont(zoom));
    pageView->setLineWidth(line);
    pageView->setZoom(zoom, top);
    infoWindow->setZoom(zoom);
    hint->setZoom(zoom);
}

}  // namespace slovar
