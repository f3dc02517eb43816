#pragma once
// The speech-balloon hint that replaces the look of every hint. A balloon
// with corners of radius 8, a 30-pixel pointer towards the mouse, a 6-pixel
// solid shadow, a black outline and tooltip colours; around it the window
// shows what lay on the screen beneath it. Shown after the pointer has rested
// 0.5 s on a control with a hint, hidden after 2.5 s.

#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace slovar {

// The measures of a balloon, kept apart from the widget so they can be tested.
namespace balloon {

constexpr int kCornerDiameter = 16;  // corners rounded with a 16 x 16 ellipse
constexpr int kPointerBase = 30;
constexpr int kPointerDepth = 10;
constexpr int kShadow = 6;
constexpr int kMinTextWidth = 46;
constexpr int kExtraWidth = 29;
constexpr int kExtraHeight = 24;
constexpr int kShowDelayMs = 500;
constexpr int kHideDelayMs = 2500;

enum class Placement { AboveRight, BelowLeft, BelowRight, AboveLeft };

// Window size for a text of the given size.
QSize windowSize(QSize text);
// Width at which the text is wrapped: a quarter of the screen's width.
int wrapWidth(QSize screen);
// Window rectangle for a placement with the pointer's tip at the mouse.
QRect rectFor(Placement placement, QPoint mouse, QSize size);
// The first placement that lies wholly on the screen, else the last tried.
Placement choose(QPoint mouse, QSize size, const QRect& screen);

}  // namespace balloon

class BalloonHint : public QWidget {
    Q_OBJECT
public:
    explicit BalloonHint(QWidget* parent = nullptr);

    // The control's toolTip() becomes its hint, shown as a balloon.
    void attach(QWidget* control);

    // Shows the balloon for a text at a mouse position at once.
    void showHint(const QString& text, QPoint mouse);
    balloon::Placement placement() const { return placement_; }
    // Draws the balloons at a zoom (zoom.h): every measure above times it.
    void setZoom(qreal zoom) { zoom_ = zoom; }
    qreal zoom() const { return zoom_; }
    QString text() const { return text_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void restAt(QWidget* control);
    void hideHint();
    QPainterPath balloonPath() const;

    QString text_;
    QRect textRect_;
    QSize balloonSize_;  // the window's size at 1x
    qreal zoom_ = 1.0;
    balloon::Placement placement_ = balloon::Placement::AboveRight;
    QPixmap beneath_;
    QPointer<QWidget> resting_;  // the control the pointer rests on
    bool shownForResting_ = false;
    QTimer showTimer_;
    QTimer hideTimer_;
};

}  // namespace slovar
