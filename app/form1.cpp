// The main window: layout, start-up handlers, modes, window commands and the
// two search panels. The page handlers live in form1_pages.cpp.
#include "form1.h"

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

#include "balloonhint.h"
#include "errorbox.h"
#include "finddialog.h"
#include "form3.h"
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

// The hints of Panel4's image buttons, in the order of skinlayout::kPanelButtons;
// each is also its button's accessible name.
constexpr const char* kPanelButtonHints[] = {
    "Листать назад",
    "Искать в загруженном тексте",
    "Листать вперед",
    "Свернуть",
    "Закрыть",
    "Найти слова",
    "Алфавит",
    "Поиск слов для кроссворда с неизвестными буквами",
    "Поиск слов в базе данных",
    "Информация о словаре",
};
static_assert(std::size(kPanelButtonHints) == skinlayout::kPanelButtonCount);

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

QSize primaryScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(0, 0);
}

}  // namespace

QPoint Form1::panel4Placement(QSize screen) {
    const double left = screen.width() * 0.5 - kPanel4Width * 0.5;
    const double top = screen.height() * 0.5 - kPanel4Height * 0.5;
    return {static_cast<int>(std::trunc(left)), static_cast<int>(std::trunc(top))};
}

Form1::Form1(const QString& appDir, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), appDirArgument_(appDir) {
    setObjectName(QStringLiteral("Form1"));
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
    guarded(errorParent ? errorParent : this, [this] { FormCreate(); });

    form3 = new Form3(this);
}

Form1::~Form1() = default;

void Form1::buildControls() {
    Panel4 = new QWidget(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setAccessibleName(QStringLiteral("Словарь"));
    Panel4->setGeometry(0, 0, kPanel4Width, kPanel4Height);
    Panel4->setAutoFillBackground(true);  // black, from the window

    Image1 = new QLabel(Panel4);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(QStringLiteral("Обложка словаря"));
    Image1->setGeometry(0, 0, skinlayout::kSkin.width, skinlayout::kSkin.height);
    // The skin's 2x drawing where the screen has the pixels for it.
    const QImage sharpSkin = sharpPicture(QStringLiteral("skin"));
    Image1->setPixmap(devicePixelRatioF() > 1.0 && !sharpSkin.isNull() ? QPixmap::fromImage(sharpSkin)
                                                                       : QPixmap(assetPath(QStringLiteral("skin"))));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    LMDShapeHint1 = new BalloonHint(this);

    auto makeButton = [this](const QString& name, const QRect& rect, QRgb key, QWidget* parent) {
        auto* button =
            new ImageButton(name, ImageButton::loadFace(name, 0), ImageButton::loadFace(name, 1), key, parent);
        button->setSharpFaces(sharpPicture(name + QStringLiteral("_0")), sharpPicture(name + QStringLiteral("_1")));
        button->setGeometry(rect);
        return button;
    };
    ImageButton** targets[] = {&LMDMMButton6,  &LMDMMButton5, &LMDMMButton7, &LMDMMButton10, &LMDMMButton11,
                               &LMDMMButton41, &LMDMMButton1, &LMDMMButton2, &LMDMMButton3,  &LMDMMButton4};
    static_assert(std::size(targets) == skinlayout::kPanelButtonCount);
    for (std::size_t i = 0; i < std::size(targets); ++i) {
        const skinlayout::Button& place = skinlayout::kPanelButtons[i];
        ImageButton* button = makeButton(QString::fromLatin1(place.name), toRect(place.rect), place.key, Panel4);
        const QString hint = QString::fromUtf8(kPanelButtonHints[i]);
        button->setToolTip(hint);
        button->setAccessibleName(hint);
        LMDShapeHint1->attach(button);
        *targets[i] = button;
    }
    LMDMMButton41->hide();

    RichEdit1 = new RichEdit(Panel4);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setAccessibleName(QStringLiteral("Страница словаря"));
    RichEdit1->setGeometry(toRect(skinlayout::kRichEdit1));
    RichEdit1->setFrameShape(QFrame::Box);
    RichEdit1->setFrameShadow(QFrame::Plain);
    RichEdit1->setLineWidth(1);
    RichEdit1->setTabChangesFocus(true);  // Tab walks the controls; it types no tab into the page

    Panel3 = whitePanel("Panel3", toRect(skinlayout::kPanel3), "Поиск слов", Panel4);
    EditSearch = editBox("EditSearch", {4, 0, 193, 19}, "Поиск слов в базе данных", Panel3);
    ListBoxEnd = listBox("ListBoxEnd", {4, 24, 193, 61}, "Найденные слова", Panel3);
    Panel3->hide();

    Panel2 = whitePanel("Panel2", toRect(skinlayout::kPanel2), "Кроссворд", Panel4);
    EditCross = editBox("EditCross", {6, 6, 129, 19}, "Шаблон слова для кроссворда", Panel2);
    ListBoxEndCross = listBox("ListBoxEndCross", {6, 30, 129, 61}, "Слова для кроссворда", Panel2);
    Panel2->hide();

    Panel1 = whitePanel("Panel1", toRect(skinlayout::kPanel1), "Алфавит", Panel4);
    for (int i = 0; i < 30; ++i) {
        const skinlayout::LetterButton& place = skinlayout::kLetters[i];
        const QString name = QStringLiteral("LMDMMButton%1").arg(place.number);
        letterButtons[static_cast<std::size_t>(i)] = makeButton(name, toRect(place.rect), place.key, Panel1);
        letterButtons[static_cast<std::size_t>(i)]->setAccessibleName(QString::fromUtf8(place.letter));
    }

    headwordHits = new HitListModel(wordIndex, Column::DisplayText, this);
    crossHits = new HitListModel(wordIndex, Column::CrossForm, this);
    ListBoxEnd->setModel(headwordHits);
    ListBoxEndCross->setModel(crossHits);

    setTabOrder(RichEdit1, EditSearch);
    setTabOrder(EditSearch, ListBoxEnd);
    setTabOrder(ListBoxEnd, EditCross);
    setTabOrder(EditCross, ListBoxEndCross);
}

void Form1::connectHandlers() {
    // Every handler runs under the default error handler.
    auto wire = [this](ImageButton* button, void (Form1::*handler)()) {
        connect(button, &ImageButton::clicked, this,
                [this, handler] { guarded(this, [this, handler] { (this->*handler)(); }); });
    };
    wire(LMDMMButton1, &Form1::LMDMMButton1Click);
    wire(LMDMMButton2, &Form1::LMDMMButton2Click);
    wire(LMDMMButton3, &Form1::LMDMMButton3Click);
    wire(LMDMMButton4, &Form1::LMDMMButton4Click);
    wire(LMDMMButton5, &Form1::LMDMMButton5Click);
    wire(LMDMMButton6, &Form1::LMDMMButton6Click);
    wire(LMDMMButton7, &Form1::LMDMMButton7Click);
    wire(LMDMMButton10, &Form1::LMDMMButton10Click);
    wire(LMDMMButton11, &Form1::LMDMMButton11Click);
    wire(LMDMMButton41, &Form1::LMDMMButton41Click);
    for (int i = 0; i < 30; ++i) {
        connect(letterButtons[static_cast<std::size_t>(i)], &ImageButton::clicked, this,
                [this, i] { guarded(this, [this, i] { LetterButtonClick(i); }); });
    }
    connect(EditSearch, &QLineEdit::textChanged, this, [this] { guarded(this, [this] { EditSearchChange(); }); });
    static_cast<ListBox*>(ListBoxEnd)->onDoubleClick = [this] { guarded(this, [this] { ListBoxEndDblClick(); }); };
    static_cast<ListBox*>(ListBoxEndCross)->onDoubleClick = [this] {
        guarded(this, [this] { ListBoxEndCrossDblClick(); });
    };
    connectKeys();
}

void Form1::connectKeys() {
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
        QKeySequence(Qt::CTRL | Qt::Key_F), [this] { LMDMMButton5Click(); }, Qt::ApplicationShortcut);
    key(
        QKeySequence(Qt::Key_F3),
        [this] {
            if (FindDialog2 != nullptr && !FindDialog2->findText().isEmpty())
                FindDialog2Find();
            else
                LMDMMButton5Click();
        },
        Qt::ApplicationShortcut);
    key(QKeySequence(Qt::ALT | Qt::Key_1), [this] { LMDMMButton1Click(); });
    key(QKeySequence(Qt::ALT | Qt::Key_2), [this] { LMDMMButton2Click(); });
    key(QKeySequence(Qt::ALT | Qt::Key_3), [this] { LMDMMButton3Click(); });
    key(QKeySequence(Qt::ALT | Qt::Key_4), [this] { LMDMMButton4Click(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] { LMDMMButton6Click(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_PageDown), [this] { LMDMMButton7Click(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_M), [this] { LMDMMButton10Click(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { LMDMMButton11Click(); });
    // Alt and a Cyrillic letter opens that letter's first page, as its button does.
    for (int i = 0; i < 30; ++i) {
        const QChar letter = QString::fromUtf8(skinlayout::kLetters[i].letter).front();
        key(QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(letter.unicode()))),
            [this, i] { LetterButtonClick(i); });
    }
    // Enter in a result list opens the selected hit, as a double-click does;
    // in the pattern box it searches, as ПОИСК does.
    auto enter = [this](QWidget* widget, std::function<void()> handler) {
        for (const Qt::Key k : {Qt::Key_Return, Qt::Key_Enter}) {
            auto* shortcut = new QShortcut(QKeySequence(k), widget);
            shortcut->setContext(Qt::WidgetShortcut);
            connect(shortcut, &QShortcut::activated, this, [this, handler] { guarded(this, handler); });
        }
    };
    enter(ListBoxEnd, [this] { ListBoxEndDblClick(); });
    enter(ListBoxEndCross, [this] { ListBoxEndCrossDblClick(); });
    enter(EditCross, [this] { LMDMMButton41Click(); });
}

// --- Start-up ---

void Form1::FormCreate() {
    const QSize screen = primaryScreenSize();
    resize(screen);
    Panel4->move(panel4Placement(screen));
    AdvanceSplashProgress();
    dictionary.load(appDirArgument_.isEmpty()
                        ? (QCoreApplication::applicationDirPath() + QLatin1Char('/')).toStdString()
                        : appDirArgument_.toStdString(),
                    AdvanceSplashProgress);
}

void Form1::FormShow() {
    delete SplashForm::current();
    PageLoad("0010.rtf", true);
}

void Form1::showEvent(QShowEvent* event) {
    if (!shown_) {
        shown_ = true;
        guarded(this, [this] { FormShow(); });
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

void Form1::LMDMMButton1Click() {
    hidePanel(Panel2);
    hidePanel(Panel3);
    LMDMMButton41->hide();
    Panel1->show();
}

void Form1::LMDMMButton2Click() {
    Panel2->show();
    hidePanel(Panel3);
    LMDMMButton41->show();
    hidePanel(Panel1);
}

void Form1::LMDMMButton3Click() {
    hidePanel(Panel2);
    Panel3->show();
    LMDMMButton41->hide();
    hidePanel(Panel1);
}

void Form1::LMDMMButton4Click() { form3->showModalWindow(); }

// --- Window commands ---

void Form1::LMDMMButton10Click() { showMinimized(); }

void Form1::LMDMMButton11Click() {
    close();
    QCoreApplication::quit();
}

// --- Searches ---

void Form1::EditSearchChange() {
    const QString typed = EditSearch->text();
    if (typed.isEmpty()) {
        headwordHits->setHits({});
        return;
    }
    // A character the code page cannot hold begins no display text.
    const std::optional<std::string> bytes = toCp1251(typed);
    headwordHits->setHits(bytes ? findHeadwords(wordIndex, *bytes) : Hits{});
}

void Form1::LMDMMButton41Click() {
    const QString pattern = EditCross->text();
    if (pattern.isEmpty())
        return;  // the lists keep what they hold
    const std::optional<std::string> bytes = toCp1251(pattern);
    crossHits->setHits(bytes ? findCrosswordWords(wordIndex, *bytes) : Hits{});
}

}  // namespace slovar
