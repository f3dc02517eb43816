#include "infowindow.h"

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
constexpr QRect kOkButton = toRect(skinlayout::kInfoOk.rect);
constexpr QRgb kOkKey = skinlayout::kInfoOk.key;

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
}

QPoint InfoWindow::firstPlacement(QSize screen) {
    return {std::max(0, (screen.width() - kWidth) / 2), std::max(0, (screen.height() - kHeight) / 2)};
}

QRegion InfoWindow::outline() {
    QPainterPath path;
    path.addRoundedRect(QRectF(kCapsule.x(), kCapsule.y(), kCapsule.width(), kCapsule.height()),
                        kCapsule.height() / 2.0, kCapsule.height() / 2.0);
    path.addEllipse(QRectF(kOval.x(), kOval.y(), kOval.width(), kOval.height()));
    path.setFillRule(Qt::WindingFill);
    QImage mask(kWidth, kHeight, QImage::Format_Mono);
    mask.setColor(0, qRgb(255, 255, 255));
    mask.setColor(1, qRgb(0, 0, 0));
    mask.fill(0);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::color1);
    painter.drawPath(path);
    painter.end();
    return QRegion(QBitmap::fromImage(mask));
}

int InfoWindow::showModalWindow() {
    if (!placed_) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        move(firstPlacement(screen ? screen->geometry().size() : QSize()));
        placed_ = true;
    }
    return execRestoringActivation(*this);
}

void InfoWindow::onOk() { reject(); }

// The window has no cancel key: only its button closes it.
void InfoWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void InfoWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    picture_->paint(painter);
}

}  // namespace slovar
