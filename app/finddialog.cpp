#include "finddialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace slovar {

namespace {

template <typename W>
W* named(W* widget, const char* name, const QString& accessible) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setAccessibleName(accessible);
    return widget;
}

}  // namespace

FindDialog::FindDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FindDialog2"));
    setAccessibleName(QStringLiteral("Find"));
    setWindowTitle(QStringLiteral("Find"));
    setModal(false);

    auto* label = named(new QLabel(QStringLiteral("Fi&nd what:"), this), "findWhatLabel",
                        QStringLiteral("Find what:"));
    findEdit_ = named(new QLineEdit(this), "findWhat", QStringLiteral("Find what:"));
    findEdit_->setMaxLength(kMaxFindText);
    label->setBuddy(findEdit_);

    wholeWordBox_ = named(new QCheckBox(QStringLiteral("Match &whole word only"), this),
                          "matchWholeWord", QStringLiteral("Match whole word only"));
    matchCaseBox_ = named(new QCheckBox(QStringLiteral("Match &case"), this), "matchCase",
                          QStringLiteral("Match case"));

    auto* direction = named(new QGroupBox(QStringLiteral("Direction"), this), "direction",
                            QStringLiteral("Direction"));
    upButton_ = named(new QRadioButton(QStringLiteral("&Up"), direction), "directionUp",
                      QStringLiteral("Up"));
    downButton_ = named(new QRadioButton(QStringLiteral("&Down"), direction), "directionDown",
                        QStringLiteral("Down"));
    downButton_->setChecked(true);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(upButton_);
    directionLayout->addWidget(downButton_);

    findNextButton_ = named(new QPushButton(QStringLiteral("&Find Next"), this), "findNext",
                            QStringLiteral("Find Next"));
    findNextButton_->setDefault(true);
    findNextButton_->setEnabled(false);
    cancelButton_ = named(new QPushButton(QStringLiteral("Cancel"), this), "cancel",
                          QStringLiteral("Cancel"));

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
bool FindDialog::searchDown() const { return downButton_->isChecked(); }

void FindDialog::setFindText(const QString& text) { findEdit_->setText(text); }
void FindDialog::setWholeWord(bool on) { wholeWordBox_->setChecked(on); }
void FindDialog::setMatchCase(bool on) { matchCaseBox_->setChecked(on); }
void FindDialog::setSearchDown(bool down) { (down ? downButton_ : upButton_)->setChecked(true); }

void FindDialog::showFind() {
    if (!placed_) {
        ensurePolished();
        layout()->activate();
        adjustSize();
        winId();  // the native window knows its frame, which the placement includes
        QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
        const QRect area = screen->geometry();
        const QSize size = frameGeometry().size();
        move(area.x() + (area.width() - size.width()) / 2,
             area.y() + (area.height() - size.height()) / 3);
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
}

void FindDialog::done(int result) {
    const bool wasActive = isActiveWindow();
    QDialog::done(result);
    // Qt leaves the activation to the window manager, which may give it to
    // nothing at all; the main window would then not react to the pointer.
    if (wasActive && parentWidget()) parentWidget()->window()->activateWindow();
}

}  // namespace slovar
