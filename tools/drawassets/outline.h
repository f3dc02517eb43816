// Turning a drawn plate into a shaped picture: the plate is painted on its own
// and then laid on a key background, so the window shape can be recovered from
// the picture alone.
#pragma once

#include <QImage>
#include <QPainterPath>
#include <functional>

namespace drawkit {

// Which pixels belong to `outline`: those whose centre lies inside it. The
// mask is at the current scale, each 1x pixel's answer taken for all of its
// pixels, so that a picture drawn at 2x fills exactly the window shape that
// its 1x twin gives (the shape is kept in 1x pixels).
QImage insideMask(const QPainterPath& outline, QSize size);

// Splash rule. Outside the outline lies pure green (0,255,0); the pixels just
// outside the edge carry a thin "nearly green" fringe, as an anti-aliased
// picture on green would. A pixel counts as outside exactly when
// skinlayout::isSplashGround holds (pure green included); every pixel inside
// the outline fails that test.
bool isSplashOutside(QRgb pixel);

// Paints `plate` (given a painter on a picture of `size`) and returns it laid on
// green with the fringe, following the rule above.
QImage onGreen(QSize size, const QPainterPath& outline, const std::function<void(QPainter&)>& plate);

// Paints `plate` and returns it on the flat `ground`, which then fills exactly
// the pixels outside `outline` (pixel centre rule) and occurs nowhere inside.
QImage onGround(QSize size, const QPainterPath& outline, QColor ground, const std::function<void(QPainter&)>& plate);

}  // namespace drawkit
