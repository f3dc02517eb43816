#include "app/finddialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QTranslator>
#include <QVBoxLayout>
#include <map>
#include <memory>

#include "app/zoom.h"

namespace slovar {

namespace {

template <typename W>
W* named(W* widget, const char* name, const QString& accessible) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setAccessibleName(accessible);
    return widget;
}

// The dialog's words, English or, under a Russian locale, Russian. Qt's own
// translations give the Russian where one of their dialogs says the same
// thing; the rest are ours (and stand in for Qt's when those are missing).
struct DialogText {
    const char* english;
    const char* qtFile;  // Qt's translation file, nullptr: none fits
    const char* qtContext;
    const char* qtSource;
    const char* russian;
};

const DialogText kTitle{"Find", "linguist", "FindDialog", "Find", "Поиск"};
const DialogText kFindWhat{"Fi&nd what:", "linguist", "FindDialog", "&Find what:", "&Искать:"};
const DialogText kWholeWord{"Match &whole word only", "designer", "AbstractFindWidget", "Whole &words",
                            "Слова &целиком"};
const DialogText kMatchCase{"Match &case", "linguist", "FindDialog", "&Match case", "С учётом &регистра"};
const DialogText kDirection{"Direction", nullptr, nullptr, nullptr, "Направление"};
const DialogText kUp{"&Up", nullptr, nullptr, nullptr, "&Вверх"};
const DialogText kDown{"&Down", nullptr, nullptr, nullptr, "В&низ"};
const DialogText kFindNext{"&Find Next", "linguist", "FindDialog", "Find Next", "Найти далее"};
const DialogText kCancel{"Cancel", "qtbase", "QPlatformTheme", "Cancel", "Отмена"};

class DialogWords {
public:
    explicit DialogWords(const QLocale& locale) : russian_(locale.language() == QLocale::Russian) {}

    QString operator()(const DialogText& text) {
        if (!russian_)
            return QString::fromLatin1(text.english);
        if (text.qtFile != nullptr) {
            const QString translated = translator(text.qtFile).translate(text.qtContext, text.qtSource);
            if (!translated.isEmpty())
                return translated;
        }
        return QString::fromUtf8(text.russian);
    }

private:
    QTranslator& translator(const char* file) {
        std::unique_ptr<QTranslator>& slot = translators_[file];
        if (!slot) {
            slot = std::make_unique<QTranslator>();
            // A missing file leaves the translator empty: our own words stand.
            (void)slot->load(QString::fromLatin1(file) + QStringLiteral("_ru"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        }
        return *slot;
    }

    bool russian_;
    std::map<std::string, std::unique_ptr<QTranslator>> translators_;
};

QString withoutMnemonic(QString text) { return text.remove(QLatin1Char('&')); }

}  // namespace

FindDialog::FindDialog(QWidget* parent) : QDialog(parent) {
    DialogWords words{QLocale()};
    auto text = [&words](const DialogText& t) { return words(t); };
    auto plain = [&words](const DialogText& t) { return withoutMnemonic(words(t)); };
    setObjectName(QStringLiteral("findDialog"));
    setAccessibleName(plain(kTitle));
    setWindowTitle(plain(kTitle));
    setModal(false);

    auto* label = named(new QLabel(text(kFindWhat), this), "findWhatLabel", plain(kFindWhat));
    findEdit_ = named(new QLineEdit(this), "findWhat", plain(kFindWhat));
    findEdit_->setMaxLength(kMaxFindText);
    label->setBuddy(findEdit_);

    wholeWordBox_ = named(new QCheckBox(text(kWholeWord), this), "matchWholeWord", plain(kWholeWord));
    matchCaseBox_ = named(new QCheckBox(text(kMatchCase), this), "matchCase", plain(kMatchCase));

    auto* direction = named(new QGroupBox(text(kDirection), this), "direction", plain(kDirection));
    // Shown and kept from one opening to the next; the search always runs forward.
    auto* upButton = named(new QRadioButton(text(kUp), direction), "directionUp", plain(kUp));
    auto* downButton = named(new QRadioButton(text(kDown), direction), "directionDown", plain(kDown));
    downButton->setChecked(true);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(upButton);
    directionLayout->addWidget(downButton);

    findNextButton_ = named(new QPushButton(text(kFindNext), this), "findNext", plain(kFindNext));
    cancelButton_ = named(new QPushButton(text(kCancel), this), "cancel", plain(kCancel));
    findNextButton_->setDefault(true);
    findNextButton_->setEnabled(false);

    auto* options = new QVBoxLayout;
    options->addWidget(wholeWordBox_);
    options->addWidget(matchCaseBox_);
    options->addStretch();

    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(findEdit_, 0, 1, 1, 2);
    grid->addWidget(findNextButton_, 0, 3);
    grid->addLayout(options, 1, 0, 1, 2);
    grid->addWidget(direction, 1, 2);
    grid->addWidget(cancelButton_, 1, 3, Qt::AlignTop);
    grid->setColumnStretch(1, 1);
    font_ = font();
    margins_ = grid->contentsMargins();
    spacing_ = QSize(grid->horizontalSpacing(), grid->verticalSpacing());

    // "Find Next" is offered only for a text to find.
    connect(findEdit_, &QLineEdit::textChanged, this,
            [this](const QString& text) { findNextButton_->setEnabled(!text.isEmpty()); });
    connect(findNextButton_, &QPushButton::clicked, this, [this] {
        if (!findEdit_->text().isEmpty())
            emit findNext();
    });
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

QString FindDialog::findText() const { return findEdit_->text(); }
bool FindDialog::wholeWord() const { return wholeWordBox_->isChecked(); }
bool FindDialog::matchCase() const { return matchCaseBox_->isChecked(); }

void FindDialog::setFindText(const QString& text) { findEdit_->setText(text); }
void FindDialog::setWholeWord(bool on) { wholeWordBox_->setChecked(on); }
void FindDialog::setMatchCase(bool on) { matchCaseBox_->setChecked(on); }

void FindDialog::showFind() {
    if (!placed_) {
        ensurePolished();
        layout()->activate();
        adjustSize();
        winId();  // the native window knows its frame, which the placement includes
        QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
        const QRect area = screen->geometry();
        const QSize size = frameGeometry().size();
        move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 3);
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
    // Opened again from the page, the dialog would give the focus back to
    // whatever last held it (Find Next), and what is typed would be lost.
    findEdit_->setFocus(Qt::ShortcutFocusReason);
    findEdit_->selectAll();
    if (escapeInPage_)
        escapeInPage_->setEnabled(true);
}

void FindDialog::closeOnEscapeIn(QWidget* widget) {
    escapeInPage_ = new QShortcut(QKeySequence(Qt::Key_Escape), widget);
    escapeInPage_->setContext(Qt::WidgetShortcut);
    escapeInPage_->setEnabled(isVisible());
    connect(escapeInPage_, &QShortcut::activated, this, [this] {
        if (isVisible())
            reject();
    });
}

void FindDialog::setZoom(qreal zoom) {
    setFont(zoom::scaledFont(font_, zoom));
    auto* grid = static_cast<QGridLayout*>(layout());
    grid->setContentsMargins(zoom::scaled(margins_.left(), zoom), zoom::scaled(margins_.top(), zoom),
                             zoom::scaled(margins_.right(), zoom), zoom::scaled(margins_.bottom(), zoom));
    grid->setHorizontalSpacing(zoom::scaled(spacing_.width(), zoom));
    grid->setVerticalSpacing(zoom::scaled(spacing_.height(), zoom));
    // The layout takes the new sizes now, so the dialog can shrink as well as grow.
    grid->activate();
    adjustSize();
}

void FindDialog::done(int result) {
    const bool wasActive = isActiveWindow();
    QDialog::done(result);
    if (escapeInPage_)
        escapeInPage_->setEnabled(false);  // the page's Escape is its own again
    // Qt leaves the activation to the window manager, which may give it to
    // nothing at all; the main window would then not react to the pointer.
    if (wasActive && parentWidget())
        parentWidget()->window()->activateWindow();
}

}  // namespace slovar
