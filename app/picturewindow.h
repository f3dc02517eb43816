#pragma once
// PictureWindow: what makes a borderless window its picture. The picture
// fills the window at its 1x size (its 2x drawing on screens with the pixels
// for it), the window takes the outline it is given and, when it is
// draggable, any mouse button pressed on it drags it. The splash and the
// information window are each one of these; it lives beside its window and
// watches the window's events.

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QString>

#include "app/zoom.h"

class QPainter;
class QRegion;
class QWidget;

namespace slovar {

class PictureWindow : public QObject {
public:
    enum class Drag { No, AnyButton };

    // Loads the picture `name` (and its 2x drawing) for `window`, which it
    // paints opaque and shapes by `outline` applied later (setOutline).
    PictureWindow(QWidget* window, const QString& name, Drag drag);

    // The 1x picture, in 32-bit RGB.
    const QImage& picture() const { return picture_; }

    void setOutline(const QRegion& outline);
    // Paints the picture at the zoom (zoom.h), 1 unless set.
    void setZoom(qreal zoom);
    void paint(QPainter& painter) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    QImage picture_;
    QImage sharpPicture_;
    qreal zoom_ = 1.0;
    ZoomedPicture zoomed_;
    Qt::MouseButton dragButton_ = Qt::NoButton;
    QPoint dragPoint_;  // the point pressed, in window coordinates
};

}  // namespace slovar
