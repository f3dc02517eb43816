#include "app/picture.h"

#include <QPainter>

#include "assets/slovarassets.h"

namespace slovar {

QImage picture(const QString& name) { return assetPicture(name); }

QImage sharpPicture(const QString& name) {
    QImage image = assetPicture(name + QStringLiteral("@2x"));
    if (!image.isNull())
        image.setDevicePixelRatio(2);
    return image;
}

void paintPicture(QPainter& painter, QPoint at, const QImage& picture, const QImage& sharp) {
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    if (ratio <= 1.0 || sharp.isNull()) {
        painter.drawImage(at, picture);
        return;
    }
    // At 1.25 or 1.5 the 2x drawing is scaled down, smoothly.
    if (ratio != 2.0)
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(at, picture.size()), sharp);
}

}  // namespace slovar
