// The main window: layout, start-up handlers, modes, window commands, the
// two search panels and the zoom. The page handlers live in
// mainwindowpages.cpp, the keys in mainwindowkeys.cpp.
#include "app/mainwindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <cmath>

#include "app/articlesearchwindow.h"
#include "app/balloonhint.h"
#include "app/editbox.h"
#include "app/errorbox.h"
#include "app/hitcount.h"
#include "app/hitlistmodel.h"
#include "app/imagebutton.h"
#include "app/infowindow.h"
#include "app/listbox.h"
#include "app/mainwindowprivate.h"
#include "app/picture.h"
#include "app/qtext.h"
#include "index/layout/letterpages.h"
#include "app/richedit.h"
#include "assets/skinlayoutqt.h"
#include "app/splashform.h"
#include "app/uifont.h"
#include "app/zoom.h"
#include "assets/skinlayout.h"
#include "assets/slovarassets.h"

namespace slovar {

namespace {

// The hit counts: on the white well round the search panels, the headword
// search's above its list's right end, the crossword's beside its list,
// left of the find ball.
constexpr QRect kSearchHitCount(285, 417, 120, 11);
constexpr QRect kCrosswordHitCount(345, 424, 78, 11);

using skinlayout::toRect;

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
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), d(std::make_unique<MainWindowPrivate>(appDir)) {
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

    d->infoWindow = new InfoWindow(this);
    zoom::follow(this, d->infoWindow, &InfoWindow::setZoom);

    // Where the reader is in the page, which the session keeps when it
    // shows another and gives back when the reader returns.
    d->session.setViewOfPage([this] {
        return PageView{d->pageView->selStart(), d->pageView->selLength(), d->pageView->topOffset()};
    });
    // The mouse's back and forward buttons, over any control.
    qApp->installEventFilter(this);
}

// The search window's indexing reads the session: it ends before the session goes.
MainWindow::~MainWindow() { delete d->articleSearchWindow; }

void MainWindow::buildControls() {
    // In this order: a later control lies over an earlier one.
    buildSkin();
    buildPanelButtons();
    buildPageView();
    buildSearchPanels();
    buildAlphabetPanel();
    buildHitCounts();
    buildHitLists();
    // The window's own part of every zoom: its font and the places.
    zoom::follow(this, this, &MainWindow::layOut);

    setTabOrder(d->pageView, d->searchBox);
    setTabOrder(d->searchBox, d->searchHitList);
    setTabOrder(d->searchHitList, d->patternBox);
    setTabOrder(d->patternBox, d->crosswordHitList);
}

void MainWindow::buildSkin() {
    d->skinPanel = new QWidget(this);
    d->skinPanel->setObjectName(QStringLiteral("skinPanel"));
    d->skinPanel->setAccessibleName(QStringLiteral("Словарь"));
    d->skinPanel->setGeometry(0, 0, kSkinPanelWidth, kSkinPanelHeight);
    d->skinPanel->setAutoFillBackground(true);  // black, from the window

    d->skinPicture = new QLabel(d->skinPanel);
    d->skinPicture->setObjectName(QStringLiteral("skinPicture"));
    d->skinPicture->setAccessibleName(QStringLiteral("Обложка словаря"));
    placeControl(d->skinPicture, {0, 0, skinlayout::kSkin.width, skinlayout::kSkin.height});
    d->skin = ZoomedPicture(picture(QStringLiteral("skin")), sharpPicture(QStringLiteral("skin")));
    showSkin();
    d->skinPicture->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    d->hint = new BalloonHint(this);
    zoom::follow(this, d->hint, &BalloonHint::setZoom);
}

void MainWindow::showSkin() {
    if (d->zoom != 1.0) {
        d->skinPicture->setPixmap(d->skin.pixmap(d->zoom, devicePixelRatioF()));
        return;
    }
    // The skin's 2x drawing where the screen has the pixels for it.
    const QImage& shown = d->skin.source(1.0, devicePixelRatioF() > 1.0 ? 2.0 : 1.0);
    d->skinPicture->setPixmap(QPixmap::fromImage(shown));
}

void MainWindow::placeControl(QWidget* widget, const QRect& rect) {
    d->placed.push_back({widget, rect});
    widget->setGeometry(zoom::scaled(rect, d->zoom));
}

void MainWindow::buildPanelButtons() {
    ImageButton** targets[] = {&d->pageBackButton, &d->findInPageButton,    &d->pageForwardButton, &d->minimizeButton,
                               &d->closeButton,    &d->crosswordFindButton, &d->alphabetButton,    &d->crosswordButton,
                               &d->searchButton,   &d->infoButton};
    static_assert(std::size(targets) == skinlayout::kPanelButtonCount);
    for (std::size_t i = 0; i < std::size(targets); ++i) {
        const skinlayout::Button& place = skinlayout::kPanelButtons[i];
        ImageButton* button = imageButton(QString::fromLatin1(kPanelButtonTexts[i].objectName),
                                          QString::fromLatin1(place.name), place.rect, place.key, d->skinPanel);
        const QString text = QString::fromUtf8(kPanelButtonTexts[i].hint);
        button->setToolTip(text);
        button->setAccessibleName(text);
        d->hint->attach(button);
        placeControl(button, toRect(place.rect));
        zoom::follow(this, button, &ImageButton::setZoom);
        *targets[i] = button;
    }
    d->crosswordFindButton->hide();
}

void MainWindow::buildPageView() {
    RichEdit* page = new RichEdit(d->skinPanel);
    d->pageView = page;
    page->setObjectName(QStringLiteral("pageView"));
    page->setAccessibleName(QStringLiteral("Страница словаря"));
    page->setGeometry(toRect(skinlayout::kPageView));
    // Its own font, which the window's zoom does not change under the line read.
    page->setFont(uiFont());
    page->setFrameShape(QFrame::Box);
    page->setFrameShadow(QFrame::Plain);
    page->setLineWidth(1);
    page->setTabChangesFocus(true);  // Tab walks the controls; it types no tab into the page
    zoom::follow(this, page, [this](qreal zoom) { zoomPageView(zoom); });
}

void MainWindow::buildSearchPanels() {
    d->searchPanel = whitePanel("searchPanel", toRect(skinlayout::kSearchPanel), "Поиск слов", d->skinPanel);
    d->searchBox = new EditBox("searchBox", "Поиск слов в базе данных", d->searchPanel);
    d->searchHitList = new ListBox("searchHitList", "Найденные слова", d->searchPanel);
    placeControl(d->searchPanel, d->searchPanel->geometry());
    placeControl(d->searchBox, {4, 0, 193, 19});
    placeControl(d->searchHitList, {4, 24, 193, 61});
    d->searchPanel->hide();

    d->crosswordPanel = whitePanel("crosswordPanel", toRect(skinlayout::kCrosswordPanel), "Кроссворд", d->skinPanel);
    d->patternBox = new EditBox("patternBox", "Шаблон слова для кроссворда", d->crosswordPanel);
    // How to find forms (ЗВЕРИ for ЗВЕРЬ) is told where the pattern is typed.
    const QString patternHelp = QStringLiteral("«+» — неизвестная буква. Shift+Enter — искать и среди форм слов");
    d->patternBox->setToolTip(patternHelp);
    d->patternBox->setAccessibleDescription(patternHelp);
    d->crosswordHitList = new ListBox("crosswordHitList", "Слова для кроссворда", d->crosswordPanel);
    placeControl(d->crosswordPanel, d->crosswordPanel->geometry());
    placeControl(d->patternBox, {6, 6, 129, 19});
    placeControl(d->crosswordHitList, {6, 30, 129, 61});
    d->crosswordPanel->hide();

    for (EditBox* box : {d->searchBox, d->patternBox})
        zoom::follow(this, box, &EditBox::setZoom);
    for (ListBox* list : {d->searchHitList, d->crosswordHitList})
        zoom::follow(this, list, &ListBox::setZoom);
}

void MainWindow::buildAlphabetPanel() {
    d->alphabetPanel = whitePanel("alphabetPanel", toRect(skinlayout::kAlphabetPanel), "Алфавит", d->skinPanel);
    placeControl(d->alphabetPanel, d->alphabetPanel->geometry());
    for (std::size_t i = 0; i < d->letterButtons.size(); ++i) {
        const skinlayout::LetterButton& place = skinlayout::kLetters[i];
        const QString letter = toQString(std::string(1, static_cast<char>(kLetterPages[i].capital)));
        ImageButton* button = imageButton(QStringLiteral("letterButton") + letter, QString::fromLatin1(place.picture),
                                          place.rect, place.key, d->alphabetPanel);
        button->setAccessibleName(letter);
        placeControl(button, toRect(place.rect));
        zoom::follow(this, button, &ImageButton::setZoom);
        d->letterButtons[i] = button;
    }
}

void MainWindow::buildHitCounts() {
    d->searchHitCount = new HitCount("searchHitCount", Qt::AlignRight, d->searchHitList, d->skinPanel);
    d->crosswordHitCount = new HitCount("crosswordHitCount", Qt::AlignLeft, d->crosswordHitList, d->skinPanel);
    placeControl(d->searchHitCount, kSearchHitCount);
    placeControl(d->crosswordHitCount, kCrosswordHitCount);
    for (HitCount* count : {d->searchHitCount, d->crosswordHitCount}) {
        count->hide();
        zoom::follow(this, count, &HitCount::setZoom);
    }
}

void MainWindow::buildHitLists() {
    d->searchHits = new HitListModel(d->session, Column::DisplayText, this);
    d->crosswordHits = new HitListModel(d->session, Column::CrossForm, this);
    for (auto [list, hits] :
         {std::pair{d->searchHitList, d->searchHits}, std::pair{d->crosswordHitList, d->crosswordHits}}) {
        list->setModel(hits);
        // A row cut off by the list's width has its whole text as its tooltip.
        hits->setTextFits([list](const QString& text, bool italic) {
            QFont font = list->font();
            font.setItalic(italic);
            const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
            return QFontMetrics(font).horizontalAdvance(text) <= list->viewport()->width() - 2 * margin;
        });
    }
}

void MainWindow::connectHandlers() {
    // Every handler runs under the default error handler.
    auto wire = [this](ImageButton* button, void (MainWindow::*handler)()) {
        connect(button, &ImageButton::clicked, this,
                [this, handler] { guarded(this, [this, handler] { (this->*handler)(); }); });
    };
    wire(d->alphabetButton, &MainWindow::onAlphabetMode);
    wire(d->crosswordButton, &MainWindow::onCrosswordMode);
    wire(d->searchButton, &MainWindow::onSearchMode);
    wire(d->infoButton, &MainWindow::onInfo);
    wire(d->findInPageButton, &MainWindow::onFindInPage);
    wire(d->pageBackButton, &MainWindow::onPageBack);
    wire(d->pageForwardButton, &MainWindow::onPageForward);
    wire(d->minimizeButton, &MainWindow::onMinimize);
    wire(d->closeButton, &MainWindow::onClose);
    // Shift and a click on the find ball searches word forms too.
    connect(d->crosswordFindButton, &ImageButton::clicked, this, [this] {
        guarded(this, [this] {
            if (QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier))
                onCrosswordFindWithForms();
            else
                onCrosswordFind();
        });
    });
    for (int i = 0; i < 30; ++i) {
        connect(d->letterButtons[static_cast<std::size_t>(i)], &ImageButton::clicked, this,
                [this, i] { guarded(this, [this, i] { onLetter(i); }); });
    }
    connect(d->searchBox, &QLineEdit::textChanged, this, [this] { guarded(this, [this] { onSearchTextChanged(); }); });
    d->searchHitList->onDoubleClick = [this] { guarded(this, [this] { onSearchHitOpened(); }); };
    d->crosswordHitList->onDoubleClick = [this] { guarded(this, [this] { onCrosswordHitOpened(); }); };
    connectCommandKeys();
    connectLetterKeys();
    connectListKeys();
}

// --- Start-up ---

void MainWindow::onCreate() {
    const QSize screen = primaryScreenSize();
    resize(screen);
    d->skinPanel->move(skinPanelPlacement(screen));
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
        if (!d->session.library().swapNotice().empty())
            showErrorBox(errorParent, d->session.library().swapNotice());
    };
    try {
        d->session.load(d->appDirArgument.isEmpty()
                            ? (QCoreApplication::applicationDirPath() + QLatin1Char('/')).toStdString()
                            : d->appDirArgument.toStdString(),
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
    if (d->session.library().size() > 0)
        d->pageView->showDocument(d->session.openStartPage([this] { clearPage(); }));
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
    if (!d->shown) {
        d->shown = true;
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
    hidePanel(d->crosswordPanel);
    hidePanel(d->searchPanel);
    d->crosswordFindButton->hide();
    d->alphabetPanel->show();
    showHitCounts();
}

void MainWindow::onCrosswordMode() {
    d->crosswordPanel->show();
    hidePanel(d->searchPanel);
    d->crosswordFindButton->show();
    hidePanel(d->alphabetPanel);
    showHitCounts();
}

void MainWindow::onSearchMode() {
    hidePanel(d->crosswordPanel);
    d->searchPanel->show();
    d->crosswordFindButton->hide();
    hidePanel(d->alphabetPanel);
    showHitCounts();
}

void MainWindow::enterList(QListView* list) {
    if (list->model()->rowCount() == 0)
        return;
    list->setFocus(Qt::OtherFocusReason);
    list->setCurrentIndex(list->model()->index(0, 0));
}

void MainWindow::onInfo() {
    d->infoWindow->setDictionaryName(QString::fromStdString(d->session.dictionaryName()));
    d->infoWindow->showModalWindow();
}

// --- Window commands ---

void MainWindow::onMinimize() { showMinimized(); }

void MainWindow::onClose() {
    close();
    QCoreApplication::quit();
}

// --- Searches ---

void MainWindow::onSearchTextChanged() {
    // Typed text is folded as slovar-query folds it (été as ete); a
    // character that neither the code page holds nor folds begins no display text.
    const QString typed = d->searchBox->text();
    const std::optional<std::string> bytes = Session::searchText(typed.toStdString());
    d->searchHits->setResult(bytes ? d->session.findHeadwords(*bytes) : SearchResult{});
    // An empty box has no result to count.
    d->searchHitCount->setCount(typed.isEmpty() ? std::nullopt : std::optional(d->searchHits->count()));
    showHitCounts();
}

void MainWindow::onCrosswordFind() { findCrosswordWords(false); }

void MainWindow::onCrosswordFindWithForms() { findCrosswordWords(true); }

void MainWindow::findCrosswordWords(bool withForms) {
    const QString pattern = d->patternBox->text();
    if (pattern.isEmpty())
        return;  // the lists keep what they hold
    const std::optional<std::string> bytes = Session::searchText(pattern.toStdString());
    d->crosswordHits->setResult(bytes ? d->session.findCrosswordWords(*bytes, withForms) : SearchResult{});
    d->crosswordHitCount->setCount(d->crosswordHits->count());
    showHitCounts();
}

void MainWindow::showHitCounts() {
    d->searchHitCount->setVisible(!d->searchPanel->isHidden() && !d->searchHitCount->text().isEmpty());
    d->crosswordHitCount->setVisible(!d->crosswordPanel->isHidden() && !d->crosswordHitCount->text().isEmpty());
}

// --- Zoom ---

qreal MainWindow::zoom() const { return d->zoom; }

bool MainWindow::zoomFits(qreal zoom) const {
    const QSize screen = primaryScreenSize();
    const QRect drawn = zoom::scaled(drawnPartOfSkin(), zoom).translated(skinPanelPlacement(screen, zoom));
    return QRect(QPoint(0, 0), screen).contains(drawn);
}

bool MainWindow::setZoom(qreal zoom) {
    if (zoom::step(zoom) != zoom || (zoom != 1.0 && !zoomFits(zoom)))
        return false;
    if (zoom != d->zoom) {
        d->zoom = zoom;
        emit zoomChanged(zoom);
    }
    return true;
}

void MainWindow::onZoomIn() { setZoom(zoom::larger(d->zoom)); }

void MainWindow::onZoomOut() { setZoom(zoom::smaller(d->zoom)); }

void MainWindow::onZoomReset() { setZoom(1.0); }

void MainWindow::layOut(qreal zoom) {
    // The controls take the window's font, but for those with their own.
    setFont(zoom::scaledFont(uiFont(), zoom));
    d->skinPanel->setGeometry(QRect(skinPanelPlacement(primaryScreenSize(), zoom),
                                    zoom::scaled(QSize(kSkinPanelWidth, kSkinPanelHeight), zoom)));
    for (const MainWindowPrivate::Placed& placed : d->placed)
        placed.widget->setGeometry(zoom::scaled(placed.rect, zoom));
    showSkin();
}

void MainWindow::zoomPageView(qreal zoom) {
    RichEdit* page = d->pageView;
    // The reader stays on the line read, through the new font and place.
    const int top = page->topOffset();
    page->setFont(zoom::scaledFont(uiFont(), zoom));
    page->setGeometry(zoom::scaled(toRect(skinlayout::kPageView), zoom));
    page->setLineWidth(zoom::scaled(1, zoom));
    zoom::setScrollBars(page, zoom);
    page->setZoom(zoom, top);
}

}  // namespace slovar
