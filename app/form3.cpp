/*
 * Builds a fixed-size frameless modal dialog around a picture helper and one image button. The
 * constructor fixes the size, then hands the helper the region from outline(), a capsule merged
 * with an oval; paintEvent() leaves the drawing to the same helper. showModalWindow() places the
 * window and runs it, and the button's click ends that run through reject().
 */
#include "form3.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "errorbox.h"
#include "imagebutton.h"
#include "messagebox.h"
#include "picture.h"
#include "picturewindow.h"
#include "skinlayout.h"
#include "slovarassets.h"
#include "uifont.h"

namespace slovar {

namespace {

constexpr QRect toRect(const skinlayout::Rect& r) { return {r.left, r.top, r.width, r.height}; }

constexpr QRect kCapsule = toRect(skinlayout::kInfoCapsule);
constexpr QRect kOval = toRect(skinlayout::kInfoOval);
constexpr QRect kCloseButton = toRect(skinlayout::kInfoOk.rect);
constexpr QRgb kCloseKey = skinlayout::kInfoOk.key;

}  // namespace

Form3::Form3(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Form3"));
    setAccessibleName(QStringLiteral("О программе"));
    setWindowTitle(applicationCaption());
    setFont(uiFont());
    setModal(true);
    picture_ = new PictureWindow(this, QStringLiteral("info"), PictureWindow::Drag::AnyButton);
    setFixedSize(kWidth, kHeight);
    picture_->setOutline(outline());

    LMDMMButton1 = new ImageButton(QStringLiteral("LMDMMButton1"), ImageButton::loadFace(QStringLiteral("info_ok"), 0),
                                   ImageButton::loadFace(QStringLiteral("info_ok"), 1), kCloseKey, this);
    LMDMMButton1->setSharpFaces(sharpPicture(QStringLiteral("info_ok_0")), sharpPicture(QStringLiteral("info_ok_1")));
    LMDMMButton1->setGeometry(kCloseButton);
    LMDMMButton1->setAccessibleName(QStringLiteral("Ок"));
    connect(LMDMMButton1, &ImageButton::clicked, this, [this] { guarded(this, [this] { LMDMMButton1Click(); }); });
}

QPoint Form3::firstPlacement(QSize screen) {
    // A screen smaller than the window gives a negative half-difference, raised to 0 so the top
    // left corner stays on the screen. The default QSize() is -1 by -1, so having no primary
    // screen also yields (0, 0).
    return {std::max(0, (screen.width() - kWidth) / 2), std::max(0, (screen.height() - kHeight) / 2)};
}

QRegion Form3::outline() {
    QPainterPath path;
    // A corner radius of half the height turns the two ends into half circles.
    path.addRoundedRect(QRectF(kCapsule.x(), kCapsule.y(), kCapsule.width(), kCapsule.height()),
                        kCapsule.height() / 2.0, kCapsule.height() / 2.0);
    path.addEllipse(QRectF(kOval.x(), kOval.y(), kOval.width(), kOval.height()));
    // The default odd-even rule would leave a hole where the capsule and the oval overlap.
    path.setFillRule(Qt::WindingFill);
    QImage mask(kWidth, kHeight, QImage::Format_Mono);
    mask.setColor(0, qRgb(255, 255, 255));
    // Index 1 is black so that the drawn pixels become the bitmap's set bits, which are what
    // QRegion takes as inside.
    mask.setColor(1, qRgb(0, 0, 0));
    mask.fill(0);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::color1);
    painter.drawPath(path);
    // The painter has to release the image before it is converted.
    painter.end();
    return QRegion(QBitmap::fromImage(mask));
}

int Form3::showModalWindow() {
    // Later showings skip this and keep the position the window has by then.
    if (!placed_) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        move(firstPlacement(screen ? screen->geometry().size() : QSize()));
        placed_ = true;
    }
    return execRestoringActivation(*this);
}

void Form3::LMDMMButton1Click() { reject(); }

// The window has no cancel key: only its button closes it.
void Form3::keyPressEvent(QKeyEvent* event) {
    // QDialog would reject on Escape, so the key stops here; other keys keep their usual handling.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void Form3::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    picture_->paint(painter);
}

}  // namespace slovar
