#include "app/picturewindow.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <QWindow>

#include "app/picture.h"

namespace slovar {

PictureWindow::PictureWindow(QWidget* window, const QString& name, Drag drag)
    : QObject(window), window_(window), picture_(slovar::picture(name)), sharpPicture_(sharpPicture(name)) {
    window_->setAttribute(Qt::WA_OpaquePaintEvent);
    if (drag == Drag::AnyButton)
        window_->installEventFilter(this);
}

void PictureWindow::setOutline(const QRegion& outline) { window_->setMask(outline); }

void PictureWindow::setZoom(qreal zoom) {
    zoom_ = zoom;
    zoomed_ = ZoomedPicture(picture_, sharpPicture_);
    window_->update();
}

void PictureWindow::paint(QPainter& painter) const {
    if (zoom_ != 1.0) {
        painter.drawPixmap(QPoint(0, 0), zoomed_.pixmap(zoom_, painter.device()->devicePixelRatioF()));
        return;
    }
    paintPicture(painter, QPoint(0, 0), picture_, sharpPicture_);
}

bool PictureWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {  // a second press, as far as dragging goes
        if (dragButton_ != Qt::NoButton)
            return true;
        // A window on Wayland cannot move itself; the compositor moves it.
        QWindow* handle = window_->windowHandle();
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")) && handle && handle->startSystemMove())
            return true;
        const auto* press = static_cast<QMouseEvent*>(event);
        dragButton_ = press->button();
        dragPoint_ = press->position().toPoint();
        if (dragButton_ == Qt::LeftButton)
            window_->grabMouse();
        return true;
    }
    case QEvent::MouseMove:
        if (dragButton_ != Qt::NoButton)
            window_->move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - dragPoint_);
        return true;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() != dragButton_)
            return true;
        if (dragButton_ == Qt::LeftButton)
            window_->releaseMouse();
        dragButton_ = Qt::NoButton;
        return true;
    default:
        return false;
    }
}

}  // namespace slovar
