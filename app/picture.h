#pragma once
// The pictures at the screen's resolution. Each picture comes drawn at 1x
// and at 2x ("<name>@2x"); the 1x one gives sizes, key colours and window
// shapes in the windows' own pixels, and on a screen of more than one device
// pixel per pixel the 2x one is painted in its place, at the same size.
// Pictures are stored ready to draw (slovarassets.h): taking one costs no
// decoding, and a picture never shown is never read.

#include <QImage>
#include <QString>

class QPainter;

namespace slovar {

// The picture `name` at 1x, in 32-bit RGB; a null image when there is none.
QImage picture(const QString& name);

// The 2x drawing of a picture (device pixel ratio 2), or a null image when
// there is none.
QImage sharpPicture(const QString& name);

// Paints the picture at `at` at the size of `picture`: `sharp` instead when
// the painter's device has more than one pixel per pixel and there is one.
void paintPicture(QPainter& painter, QPoint at, const QImage& picture, const QImage& sharp);

}  // namespace slovar
