/*
 * Keeps one piece of state, the position, and redraws the whole bar from it. Both setters hold it
 * within the range, so painting needs no checks of its own. The filled width computed there splits
 * the gradient from the white and also splits the percentage's two colours.
 */
#include "app/progressfill.h"

#include <QPainter>
#include <algorithm>
#include <qdrawutil.h>

namespace slovar {

ProgressFill::ProgressFill(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("progressBar"));
    // Qt erases nothing beforehand, so paintEvent has to cover every pixel, the bevel's outer one
    // included.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Идет загрузка"));
}

void ProgressFill::setPosition(int position) {
    position_ = std::clamp(position, kMinimum, kMaximum);
    update();
}

void ProgressFill::stepIt() {
    position_ = std::min(position_ + kStep, kMaximum);
    repaint();
}

int ProgressFill::filledWidth(int innerWidth, int position) {
    // Multiplying first keeps the fraction: 198 pixels at position 50 give 9900 / 100 = 99.
    return innerWidth * (position - kMinimum) / (kMaximum - kMinimum);
}

QColor ProgressFill::bandColour(int band) {
    // Band 0 gives 255, band 8 gives 255 * 7 / 15 = 119 and band 15 gives 0.
    const int blue = 255 * (kGradientColours - 1 - band) / (kGradientColours - 1);
    return QColor(0, 0, blue);
}

void ProgressFill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    const int filled = filledWidth(inner.width(), position_);

    painter.fillRect(inner, Qt::white);
    if (filled > 0) {
        for (int band = 0; band < kGradientColours; ++band) {
            // Each band ends where the next begins, so rounding leaves no gaps; at height 10, band
            // 0 is empty.
            const int top = inner.top() + inner.height() * band / kGradientColours;
            const int bottom = inner.top() + inner.height() * (band + 1) / kGradientColours;
            if (bottom > top)
                painter.fillRect(QRect(inner.left(), top, filled, bottom - top), bandColour(band));
        }
    }
    // Lowered bevel: shadow on the top and left, light on the bottom and right.
    qDrawShadePanel(&painter, rect(), palette(), true, 1);

    const QString text = QString::asprintf("%d%%", position_);
    const QRect filledRect(inner.left(), inner.top(), filled, inner.height());
    const QRect restRect(inner.left() + filled, inner.top(), inner.width() - filled, inner.height());
    painter.setFont(font());
    // The same text is drawn twice in place, so a digit across the edge changes colour there.
    painter.setClipRect(filledRect);
    painter.setPen(Qt::white);
    painter.drawText(inner, Qt::AlignCenter, text);
    painter.setClipRect(restRect);
    painter.setPen(Qt::black);
    painter.drawText(inner, Qt::AlignCenter, text);
}

}  // namespace slovar
