// The skin's layout (skinlayout.h) in Qt's types, for the viewer and the
// picture drawer and checker alike.
#pragma once

#include <QRect>
#include <QRectF>

#include "assets/skinlayout.h"

namespace skinlayout {

constexpr QRect toRect(const Rect& r) { return {r.left, r.top, r.width, r.height}; }
constexpr QRectF toRectF(const Rect& r) { return {qreal(r.left), qreal(r.top), qreal(r.width), qreal(r.height)}; }

}  // namespace skinlayout
