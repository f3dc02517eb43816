// The main window: layout, start-up handlers, modes, window commands and the
// two search panels. The page handlers live in mainwindowpages.cpp.
#include "mainwindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <cmath>
#include <functional>
#include <limits>

#include "articlesearchwindow.h"
#include "balloonhint.h"
#include "errorbox.h"
#include "finddialog.h"
#include "infowindow.h"
#include "hitlistmodel.h"
#include "imagebutton.h"
#include "picture.h"
#include "qtext.h"
#include "richedit.h"
#include "skinlayout.h"
#include "slovarassets.h"
#include "splashform.h"
#include "uifont.h"

namespace slovar {

namespace {

constexpr int kRowHeight = 13;

constexpr QRect toRect(const skinlayout::Rect& r) { return {r.left, r.top, r.width, r.height}; }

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
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(kRowHeight);
        return size;
    }
};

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
    edit->setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid black; background: white;"
                       " color: black; padding: 0px 1px; }"));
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

QPoint MainWindow::skinPanelPlacement(QSize screen) {
    const double left = screen.width() * 0.5 - kSkinPanelWidth * 0.5;
    const double top = screen.height() * 0.5 - kSkinPanelHeight * 0.5;
    return {static_cast<int>(std::trunc(left)), static_cast<int>(std::trunc(top))};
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

    searchHits = new HitListModel(session, Column::DisplayText, this);
    crosswordHits = new HitListModel(session, Column::CrossForm, this);
    searchHitList->setModel(searchHits);
    crosswordHitList->setModel(crosswordHits);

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
    skinPicture->setGeometry(0, 0, skinlayout::kSkin.width, skinlayout::kSkin.height);
    // The skin's 2x drawing where the screen has the pixels for it.
    const QImage sharpSkin = sharpPicture(QStringLiteral("skin"));
    skinPicture->setPixmap(devicePixelRatioF() > 1.0 && !sharpSkin.isNull()
                               ? QPixmap::fromImage(sharpSkin)
                               : QPixmap::fromImage(picture(QStringLiteral("skin"))));
    skinPicture->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    hint = new BalloonHint(this);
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
        *targets[i] = button;
    }
    crosswordFindButton->hide();
}

void MainWindow::buildPageView() {
    pageView = new RichEdit(skinPanel);
    pageView->setObjectName(QStringLiteral("pageView"));
    pageView->setAccessibleName(QStringLiteral("Страница словаря"));
    pageView->setGeometry(toRect(skinlayout::kPageView));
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

    crosswordPanel = whitePanel("crosswordPanel", toRect(skinlayout::kCrosswordPanel), "Кроссворд", skinPanel);
    patternBox = editBox("patternBox", {6, 6, 129, 19}, "Шаблон слова для кроссворда", crosswordPanel);
    // How to find forms (ЗВЕРИ for ЗВЕРЬ) is told where the pattern is typed.
    const QString patternHelp = QStringLiteral("«+» — неизвестная буква. Shift+Enter — искать и среди форм слов");
    patternBox->setToolTip(patternHelp);
    patternBox->setAccessibleDescription(patternHelp);
    crosswordHitList = listBox("crosswordHitList", {6, 30, 129, 61}, "Слова для кроссворда", crosswordPanel);
    crosswordPanel->hide();
}

void MainWindow::buildAlphabetPanel() {
    alphabetPanel = whitePanel("alphabetPanel", toRect(skinlayout::kAlphabetPanel), "Алфавит", skinPanel);
    for (std::size_t i = 0; i < letterButtons.size(); ++i) {
        const skinlayout::LetterButton& place = skinlayout::kLetters[i];
        const QString letter = QString::fromUtf8(place.letter);
        letterButtons[i] =
            imageButton(QStringLiteral("letterButton") + letter, QStringLiteral("LMDMMButton%1").arg(place.number),
                        place.rect, place.key, alphabetPanel);
        letterButtons[i]->setAccessibleName(letter);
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

void MainWindow::connectKeys() {
    // Keys for what the image buttons do. None is one the edit boxes, the
    // lists or the page use themselves; a modal window blocks them all.
    auto key = [this](QKeySequence sequence, std::function<void()> handler,
                      Qt::ShortcutContext context = Qt::WindowShortcut) {
        auto* shortcut = new QShortcut(sequence, this);
        shortcut->setContext(context);
        connect(shortcut, &QShortcut::activated, this, [this, handler] { guarded(this, handler); });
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
    key(QKeySequence(Qt::ALT | Qt::Key_1), [this] { onAlphabetMode(); });
    key(QKeySequence(Qt::ALT | Qt::Key_2), [this] { onCrosswordMode(); });
    key(QKeySequence(Qt::ALT | Qt::Key_3), [this] { onSearchMode(); });
    key(QKeySequence(Qt::ALT | Qt::Key_4), [this] { onInfo(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] { onPageBack(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_PageDown), [this] { onPageForward(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_M), [this] { onMinimize(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { onClose(); });
    // Alt and a Cyrillic letter opens that letter's first page, as its button does.
    for (int i = 0; i < 30; ++i) {
        const QChar letter = QString::fromUtf8(skinlayout::kLetters[i].letter).front();
        key(QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(letter.unicode()))), [this, i] { onLetter(i); });
    }
    // Enter in a result list opens the selected hit, as a double-click does;
    // in the pattern box it searches, as ПОИСК does.
    auto enter = [this](QWidget* widget, std::function<void()> handler, Qt::KeyboardModifiers modifiers = {}) {
        for (const Qt::Key k : {Qt::Key_Return, Qt::Key_Enter}) {
            auto* shortcut = new QShortcut(QKeySequence(QKeyCombination(modifiers, k)), widget);
            shortcut->setContext(Qt::WidgetShortcut);
            connect(shortcut, &QShortcut::activated, this, [this, handler] { guarded(this, handler); });
        }
    };
    enter(searchHitList, [this] { onSearchHitOpened(); });
    enter(crosswordHitList, [this] { onCrosswordHitOpened(); });
    enter(patternBox, [this] { onCrosswordFind(); });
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
    session.load(appDirArgument_.isEmpty() ? (QCoreApplication::applicationDirPath() + QLatin1Char('/')).toStdString()
                                           : appDirArgument_.toStdString(),
                 progress, volumeError);
}

void MainWindow::onFirstShow() {
    delete SplashForm::current();
    // A folder that holds no dictionary has been reported once already.
    if (session.library().size() > 0)
        loadPage("0010.rtf", true);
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
}

void MainWindow::onCrosswordMode() {
    crosswordPanel->show();
    hidePanel(searchPanel);
    crosswordFindButton->show();
    hidePanel(alphabetPanel);
}

void MainWindow::onSearchMode() {
    hidePanel(crosswordPanel);
    searchPanel->show();
    crosswordFindButton->hide();
    hidePanel(alphabetPanel);
}

void MainWindow::onInfo() { infoWindow->showModalWindow(); }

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
}

void MainWindow::onCrosswordFind() { findCrosswordWords(false); }

void MainWindow::onCrosswordFindWithForms() { findCrosswordWords(true); }

void MainWindow::findCrosswordWords(bool withForms) {
    const QString pattern = patternBox->text();
    if (pattern.isEmpty())
        return;  // the lists keep what they hold
    const std::optional<std::string> bytes = toCp1251(pattern);
    crosswordHits->setResult(bytes ? session.findCrosswordWords(*bytes, withForms) : SearchResult{});
}

}  // namespace slovar
