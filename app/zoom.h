#pragma once
// The viewer's zoom: the main window and every window it opens drawn larger,
// from 1x to 2x in quarter steps; each follows the main window's zoom
// (follow below) and applies it in its own class. Every control keeps its place
// in 1x pixels (skinlayout.h) and the zoom multiplies them; a picture is drawn
// from its 2x drawing wherever the screen has more pixels for it than the 1x
// drawing gives, so it stays crisp. At 1x everything is as it always was.

#include <QFont>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QProxyStyle>
#include <QRect>
#include <array>
#include <type_traits>

class QAbstractScrollArea;

namespace slovar {

namespace zoom {

inline constexpr std::array<qreal, 5> kSteps{1.0, 1.25, 1.5, 1.75, 2.0};

// The step after or before zoom; zoom itself at either end.
qreal larger(qreal zoom);
qreal smaller(qreal zoom);
// The step a value stands for; 1 for a value that is no step.
qreal step(qreal value);

// Lengths and rectangles in 1x pixels at the zoom. A rectangle's edges are
// scaled and rounded each, so controls that touch at 1x touch at any zoom.
int scaled(int length, qreal zoom);
QSize scaled(QSize size, qreal zoom);
QRect scaled(const QRect& rect, qreal zoom);
// The font at the zoom: its pixel or point size times the zoom.
QFont scaledFont(const QFont& font, qreal zoom);

// Has a window or a control follow the zoom of a source (the main window,
// which tells zoom() and signals each change with zoomChanged(qreal)): apply,
// a member function of the follower or a callable, takes every zoom the
// source signals for as long as the follower lives. Each follower is built
// at 1x, so it is told the source's zoom at once only when that is another.
template <typename Source, typename Follower, typename Apply>
void follow(Source* source, Follower* follower, Apply apply) {
    QObject::connect(source, &Source::zoomChanged, follower, apply);
    const qreal now = source->zoom();
    if (now == 1.0)
        return;
    if constexpr (std::is_member_function_pointer_v<Apply>)
        (follower->*apply)(now);
    else
        apply(now);
}

// Scroll bars as wide as the zoom makes them; the application's own at 1x.
void setScrollBars(QAbstractScrollArea* area, qreal zoom);

// The zoom kept in the user's settings (organisation and application
// "slovar", the viewer's only setting): 1 when there is none.
qreal saved();
void save(qreal zoom);

}  // namespace zoom

// The application's style with scroll bars as wide as the zoom makes them,
// for the scroll bars of a zoomed window.
class ZoomedStyle : public QProxyStyle {
public:
    explicit ZoomedStyle(qreal zoom);
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;

private:
    qreal zoom_;
};

// A picture with its 2x drawing, drawn at a zoom.
class ZoomedPicture {
public:
    ZoomedPicture() = default;
    ZoomedPicture(QImage picture, QImage sharp);

    const QImage& picture() const { return picture_; }
    // The drawing used at a zoom on a screen of that device pixel ratio: the
    // 2x one (device pixel ratio 2) wherever a 1x pixel takes more than one
    // pixel of the screen and there is one, else the 1x one.
    const QImage& source(qreal zoom, qreal ratio) const;
    // The picture at its size times the zoom, in the screen's pixels (device
    // pixel ratio `ratio`), scaled smoothly from source(); kept for the last
    // zoom and ratio asked for.
    const QPixmap& pixmap(qreal zoom, qreal ratio) const;

private:
    QImage picture_;
    QImage sharp_;
    mutable QPixmap pixmap_;
    mutable qreal pixmapZoom_ = 0;
    mutable qreal pixmapRatio_ = 0;
};

}  // namespace slovar
