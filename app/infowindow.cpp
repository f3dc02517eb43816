/*
 * Builds, shapes and places a frameless modal dialog that is laid out once at zoom 1 and refitted
 * on demand. The rectangles below stay the base for every zoom, so rounding does not add up from
 * one zoom step to the next. The button and the keys meet in onOk, which ends the modal loop but
 * keeps the object, so showModalWindow can run again. The flag placed_ decides whether that next
 * run centres the window or leaves it where it is.
 */
#include "app/infowindow.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "app/errorbox.h"
#include "app/imagebutton.h"
#include "app/messagebox.h"
#include "app/picture.h"
#include "app/picturewindow.h"
#include "assets/skinlayoutqt.h"
#include "assets/slovarassets.h"
#include "app/uifont.h"
#include "app/zoom.h"

namespace slovar {

namespace {

constexpr QRect kCapsule = toRect(skinlayout::kInfoCapsule);
constexpr QRect kOval = toRect(skinlayout::kInfoOval);
constexpr QRect kOkButton = toRect(skinlayout::kInfoOk.rect);
constexpr QRgb kOkKey = skinlayout::kInfoOk.key;
// The dictionary's name: one line under the program's own three, above Ок,
// in their colour.
constexpr QRect kDictionaryName(90, 191, 271, 15);
const QColor kDictionaryNameColour(236, 230, 250);

QFont dictionaryNameFont() {
    QFont font = uiFont();
    font.setItalic(true);
    return font;
}

}  // namespace

InfoWindow::InfoWindow(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("InfoWindow"));
    setAccessibleName(QStringLiteral("О программе"));
    setWindowTitle(applicationCaption());
    setFont(uiFont());
    setModal(true);
    picture_ = new PictureWindow(this, QStringLiteral("info"), PictureWindow::Drag::AnyButton);
    setFixedSize(kWidth, kHeight);
    picture_->setOutline(outline());

    okButton = new ImageButton(QStringLiteral("okButton"), ImageButton::loadFace(QStringLiteral("info_ok"), 0),
                               ImageButton::loadFace(QStringLiteral("info_ok"), 1), kOkKey, this);
    okButton->setSharpFaces(sharpPicture(QStringLiteral("info_ok_0")), sharpPicture(QStringLiteral("info_ok_1")));
    okButton->setGeometry(kOkButton);
    okButton->setAccessibleName(QStringLiteral("Ок"));
    connect(okButton, &ImageButton::clicked, this, [this] { guarded(this, [this] { onOk(); }); });

    dictionaryName = new QLabel(this);
    dictionaryName->setObjectName(QStringLiteral("dictionaryName"));
    dictionaryName->setAlignment(Qt::AlignCenter);
    // Plain text keeps QLabel from reading a name with markup characters as rich text.
    dictionaryName->setTextFormat(Qt::PlainText);
    QPalette palette = dictionaryName->palette();
    palette.setColor(QPalette::WindowText, kDictionaryNameColour);
    dictionaryName->setPalette(palette);
    dictionaryName->setFont(dictionaryNameFont());
    dictionaryName->setGeometry(kDictionaryName);
    dictionaryName->hide();
}

void InfoWindow::setDictionaryName(const QString& name) {
    // Line breaks and runs of spaces become single spaces, as the label has one line. A name of
    // nothing but whitespace ends up empty, which hides the label.
    dictionaryName_ = name.simplified();
    placeDictionaryName();
}

// Refits the label from the full name in dictionaryName_, not from the text shown, so a name cut
// at one zoom can appear whole at another. Font and geometry come first because the cut is
// measured with both.
void InfoWindow::placeDictionaryName() {
    dictionaryName->setFont(zoom::scaledFont(dictionaryNameFont(), zoom_));
    dictionaryName->setGeometry(zoom::scaled(kDictionaryName, zoom_));
    const QString shown =
        dictionaryName->fontMetrics().elidedText(dictionaryName_, Qt::ElideRight, dictionaryName->width());
    dictionaryName->setText(shown);
    dictionaryName->setToolTip(shown == dictionaryName_ ? QString() : dictionaryName_);
    dictionaryName->setAccessibleName(dictionaryName_);
    dictionaryName->setVisible(!dictionaryName_.isEmpty());
}

void InfoWindow::setZoom(qreal zoom) {
    // Returning here also leaves placed_ alone, so setting the same zoom again does not move the
    // window.
    if (zoom == zoom_)
        return;
    zoom_ = zoom;
    setFixedSize(zoom::scaled(QSize(kWidth, kHeight), zoom));
    picture_->setZoom(zoom);
    picture_->setOutline(outline(zoom));
    okButton->setGeometry(zoom::scaled(kOkButton, zoom));
    okButton->setZoom(zoom);
    placeDictionaryName();
    placed_ = false;
}

// On a 1920 x 1080 screen a 450 x 276 window goes to (735, 402). On a screen 400 wide the sum
// gives -25, and x becomes 0.
QPoint InfoWindow::firstPlacement(QSize screen, QSize window) {
    return {std::max(0, (screen.width() - window.width()) / 2), std::max(0, (screen.height() - window.height()) / 2)};
}

// Paints the shape into a one-bit mask of the zoomed size and turns the pixels of index 1 into the
// region.
QRegion InfoWindow::outline(qreal zoom) {
    QPainterPath path;
    path.addRoundedRect(QRectF(kCapsule.x(), kCapsule.y(), kCapsule.width(), kCapsule.height()),
                        kCapsule.height() / 2.0, kCapsule.height() / 2.0);
    path.addEllipse(QRectF(kOval.x(), kOval.y(), kOval.width(), kOval.height()));
    // Under the default odd-even rule the area where capsule and oval overlap would be a hole in
    // the window.
    path.setFillRule(Qt::WindingFill);
    const QSize size = zoom::scaled(QSize(kWidth, kHeight), zoom);
    QImage mask(size.width(), size.height(), QImage::Format_Mono);
    mask.setColor(0, qRgb(255, 255, 255));
    mask.setColor(1, qRgb(0, 0, 0));
    // A new QImage holds undefined pixels, so the mask is cleared before the shape is drawn.
    mask.fill(0);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (zoom != 1.0)
        painter.scale(zoom, zoom);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::color1);
    painter.drawPath(path);
    painter.end();
    return QRegion(QBitmap::fromImage(mask));
}

int InfoWindow::showModalWindow() {
    if (!placed_) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        // Without a screen, QSize() is -1 by -1, which firstPlacement turns into (0, 0).
        move(firstPlacement(screen ? screen->geometry().size() : QSize(), size()));
        placed_ = true;
    }
    return execRestoringActivation(*this);
}

void InfoWindow::onOk() { reject(); }

// Escape and Enter close it as its button does.
void InfoWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The numeric pad's Enter arrives with KeypadModifier, so it counts as unmodified. Other
        // combinations, such as Shift+Enter, go on to QDialog.
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            guarded(this, [this] { onOk(); });
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

void InfoWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    picture_->paint(painter);
}

}  // namespace slovar
