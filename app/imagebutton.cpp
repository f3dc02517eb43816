#include "app/imagebutton.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "app/picture.h"

namespace slovar {

ImageButton::ImageButton(const QString& name, QImage normalFace, QImage overFace, QRgb keyColour, QWidget* parent)
    : QWidget(parent),
      normalFace_(std::move(normalFace).convertToFormat(QImage::Format_RGB32)),
      overFace_(std::move(overFace).convertToFormat(QImage::Format_RGB32)),
      keyColour_(keyColour & RGB_MASK) {
    setObjectName(name);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    retestTimer_.setInterval(kRetestMs);
    connect(&retestTimer_, &QTimer::timeout, this, &ImageButton::retest);
}

QImage ImageButton::loadFace(const QString& name, int index) {
    return picture(QStringLiteral("%1_%2").arg(name).arg(index));
}

void ImageButton::setSharpFaces(QImage normalFace, QImage overFace) {
    sharpNormalFace_ = std::move(normalFace);
    sharpOverFace_ = std::move(overFace);
    setZoom(zoom_);
    update();
}

void ImageButton::setZoom(qreal zoom) {
    zoom_ = zoom;
    zoomedNormalFace_ = ZoomedPicture(normalFace_, sharpNormalFace_);
    zoomedOverFace_ = ZoomedPicture(overFace_, sharpOverFace_);
    update();
}

bool ImageButton::isOnButton(QPoint p) const {
    if (!rect().contains(p))
        return false;
    // The face's own pixel under the point.
    const QPoint at = zoom_ == 1.0 ? p : QPoint(static_cast<int>(p.x() / zoom_), static_cast<int>(p.y() / zoom_));
    const QImage& face = shownFace();
    if (at.x() < 0 || at.y() < 0 || at.x() >= face.width() || at.y() >= face.height())
        return false;
    return (face.pixel(at) & RGB_MASK) != keyColour_;
}

bool ImageButton::windowActive() const { return isActiveWindow(); }

bool ImageButton::blockedByModalWindow() const {
    const QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr && modal->window() != window();
}

bool ImageButton::event(QEvent* event) {
    // A modal window (the information window, an error box) has just taken
    // the activation from this button's window: the mouse-over face would
    // otherwise stay until the modal window closes.
    if (event->type() == QEvent::WindowDeactivate && over_ && blockedByModalWindow())
        dropOverFace();
    return QWidget::event(event);
}

void ImageButton::setOver(bool over) {
    if (!windowActive() || over == over_)
        return;
    over_ = over;
    if (over_)
        retestTimer_.start();
    else
        retestTimer_.stop();
    update();
}

void ImageButton::retest() {
    if (!over_) {
        retestTimer_.stop();
        return;
    }
    if (pressed_)
        return;
    // Once the pointer has left, the normal face returns also when another
    // window of ours has taken the activation since the last test (a click
    // on the find button within the interval opens the find dialog).
    if (!isOnButton(mapFromGlobal(QCursor::pos())))
        dropOverFace();
}

void ImageButton::dropOverFace() {
    over_ = false;
    retestTimer_.stop();
    update();
}

void ImageButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QWidget* parent = parentWidget();
    const QColor ground = parent ? parent->palette().color(parent->backgroundRole()) : QColor(Qt::black);
    const QImage& face = shownFace();
    if (zoom_ != 1.0) {
        const QPixmap& drawn = (overFaceShown() ? zoomedOverFace_ : zoomedNormalFace_)
                                   .pixmap(zoom_, painter.device()->devicePixelRatioF());
        if (drawn.deviceIndependentSize().width() < width() || drawn.deviceIndependentSize().height() < height())
            painter.fillRect(rect(), ground);
        painter.drawPixmap(QPoint(0, 0), drawn);
        return;
    }
    if (face.width() < width() || face.height() < height())
        painter.fillRect(rect(), ground);
    const QImage& sharp = overFaceShown() ? sharpOverFace_ : sharpNormalFace_;
    paintPicture(painter, QPoint(0, 0), face, sharp);  // at its own size; the widget clips it
}

void ImageButton::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() != Qt::NoButton || pressed_)
        return;
    setOver(isOnButton(event->position().toPoint()));
}

void ImageButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !isOnButton(event->position().toPoint()))
        return;
    pressed_ = true;
    update();
}

void ImageButton::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void ImageButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_)
        return;
    pressed_ = false;
    const bool inside = rect().contains(event->position().toPoint());
    if (windowActive()) {
        over_ = !inside;  // so that setOver below always takes effect
        setOver(inside);
    }
    update();
    if (inside)
        emit clicked();
}

}  // namespace slovar
