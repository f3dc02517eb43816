// Small painting kit shared by every picture of the application: metal
// gradients, bevelled fills, embossed lettering and the RGB output rules.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>

namespace drawkit {

enum class Metal { Gold, Silver, Purple };

// A polished-metal band running from `from` to `to` (light rim, dark waist,
// bright reflection near the far edge).
QLinearGradient metalGradient(Metal metal, QPointF from, QPointF to);

// Fills `path` as a raised metal part: gradient body, light upper bevel,
// dark lower bevel and a thin dark outline.
void fillRaised(QPainter& p, const QPainterPath& path, Metal metal, qreal bevel = 2.5);

// Fills `path` as a hollow pressed into the surface: dark at the top where the
// light does not reach, lighter towards the bottom, with a light lower lip.
void fillSunken(QPainter& p, const QPainterPath& path, QColor deep, QColor floor);

// Text with a one-pixel light emboss below-right, so it reads as cut into metal.
void embossedText(QPainter& p, const QRectF& rect, int flags, const QString& text, const QFont& font, QColor ink,
                  QColor light);

QFont makeFont(const QString& family, qreal pixelSize, int weight = QFont::Bold);

// Every picture is drawn once per scale: 1 for the pictures themselves and
// 2 for their "@2x" twins, which Qt shows on screens of twice the pixels.
// Drawing code works in the picture's own (1x) coordinates throughout; the
// canvas carries the scale as its device pixel ratio.
void setScale(int scale);
int scale();

// An opaque canvas of width x height 1x pixels, in the format every picture
// is saved in, at the current scale.
QImage canvas(int width, int height, QColor fill);

// The part of a picture under a rectangle given in 1x pixels.
QImage cut(const QImage& image, const QRect& rect);

// Moves every pixel that happens to be exactly `key` by one step, so a face
// keeps its key colour only where it is meant to.
void avoidColour(QImage& image, QRgb key);

// Writes a 24-bit RGB PNG; dies with a message on failure.
void saveRgb(const QImage& image, const QString& path);

}  // namespace drawkit
