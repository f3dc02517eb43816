#pragma once
// An image button: two faces (normal and mouse-over), a key colour whose
// pixels do not react to the mouse, and one click. It takes no focus and has
// no keyboard command. The rules it follows:
//  - a point is on the button when it lies within the face shown and that
//    face's pixel there is not the key colour;
//  - without a mouse button held, moving onto the button shows the mouse-over
//    face and moving off it the normal face; while the mouse-over face shows,
//    the pointer is tested again every 100 ms;
//  - a left press on the button holds it (normal face) until the release; a
//    release inside the rectangle shows the mouse-over face and clicks, even
//    on a key-colour pixel; elsewhere nothing runs;
//  - the second press of a double-click is a press like any other;
//  - faces change only while the button's window is the active window;
//    when a modal window blocks that window, nothing can point at the
//    button, and it shows its normal face; the re-test brings the normal
//    face back also when another window has become active meanwhile.
// At a zoom the faces are drawn larger (zoom.h) and a point is on the button
// where the 1x face's pixel under it is not the key colour.

#include <QImage>
#include <QTimer>
#include <QWidget>

#include "app/zoom.h"

namespace slovar {

class ImageButton : public QWidget {
    Q_OBJECT
public:
    ImageButton(const QString& name, QImage normalFace, QImage overFace, QRgb keyColour, QWidget* parent);

    // Face index of a button from the built-in pictures: 0 normal, 1 mouse-over.
    static QImage loadFace(const QString& name, int index);
    // Its 2x drawings, painted on screens of more than one pixel per pixel;
    // the faces above still decide what is on the button.
    void setSharpFaces(QImage normalFace, QImage overFace);
    // Draws the faces at a zoom; the window places the button.
    void setZoom(qreal zoom);
    qreal zoom() const { return zoom_; }

    bool overFaceShown() const { return over_ && !pressed_; }
    bool isHeld() const { return pressed_; }
    bool isOnButton(QPoint p) const;
    const QImage& shownFace() const { return overFaceShown() ? overFace_ : normalFace_; }

    // The accessible press: runs the click as a mouse click would.
    void click() { emit clicked(); }

    static constexpr int kRetestMs = 100;

signals:
    void clicked();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setOver(bool over);
    void retest();
    void dropOverFace();
    bool windowActive() const;
    bool blockedByModalWindow() const;

    QImage normalFace_;
    QImage overFace_;
    QImage sharpNormalFace_;
    QImage sharpOverFace_;
    QRgb keyColour_;
    qreal zoom_ = 1.0;
    ZoomedPicture zoomedNormalFace_;
    ZoomedPicture zoomedOverFace_;
    bool over_ = false;
    bool pressed_ = false;
    QTimer retestTimer_;
};

}  // namespace slovar
