#include "tools/drawassets/outline.h"

#include "assets/skinlayout.h"

#include "tools/drawassets/drawkit.h"

#include <QPainter>

namespace drawkit {

namespace {

// The colour the plate is painted on: its anti-aliased edge fades into this
// dark line rather than into the key.
const QColor kEdge(34, 28, 44);

QImage paintPlate(QSize size, const std::function<void(QPainter&)>& plate) {
    QImage art = canvas(size.width(), size.height(), kEdge);
    QPainter p(&art);
    p.setRenderHint(QPainter::Antialiasing);
    plate(p);
    return art;
}

}  // namespace

QImage insideMask(const QPainterPath& outline, QSize size) {
    const int s = scale();
    QImage mask(size * s, QImage::Format_Grayscale8);
    mask.fill(0);
    for (int y = 0; y < mask.height(); ++y) {
        uchar* line = mask.scanLine(y);
        for (int x = 0; x < mask.width(); ++x)
            line[x] = outline.contains(QPointF(x / s + 0.5, y / s + 0.5)) ? 255 : 0;
    }
    return mask;
}

bool isSplashOutside(QRgb pixel) { return skinlayout::isSplashGround(pixel); }

QImage onGreen(QSize size, const QPainterPath& outline, const std::function<void(QPainter&)>& plate) {
    const QImage mask = insideMask(outline, size);
    const QImage art = paintPlate(size, plate);

    // How much of each outside pixel the outline touches decides its tint.
    QImage cover(size * scale(), QImage::Format_ARGB32_Premultiplied);
    cover.setDevicePixelRatio(scale());
    cover.fill(Qt::transparent);
    {
        QPainter p(&cover);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(outline, Qt::black);
    }

    QImage out = canvas(size.width(), size.height(), QColor(0, 255, 0));
    const auto inside = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < mask.width() && y < mask.height() && mask.constScanLine(y)[x] != 0;
    };
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const auto* src = reinterpret_cast<const QRgb*>(art.constScanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            if (inside(x, y)) {
                QRgb c = src[x];
                if (isSplashOutside(c))  // never happens with our palette; keep the rule exact anyway
                    c = qRgb(60, qGreen(c), qBlue(c));
                line[x] = c;
                continue;
            }
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = inside(x + dx, y + dy);
            const int a = qAlpha(reinterpret_cast<const QRgb*>(cover.constScanLine(y))[x]);
            if (a == 0 && !near)
                continue;
            // Up to about a fifth of the dark edge bleeds into the green.
            const int t = qMax(a / 5, near ? 14 : 6);
            line[x] = qRgb(qMin(10 + t, 52), 255 - 2 * t, qMin(10 + t, 52));
        }
    }
    return out;
}

QImage onGround(QSize size, const QPainterPath& outline, QColor ground, const std::function<void(QPainter&)>& plate) {
    const QImage mask = insideMask(outline, size);
    QImage art = paintPlate(size, plate);
    avoidColour(art, ground.rgb());
    QImage out = canvas(size.width(), size.height(), ground);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const auto* src = reinterpret_cast<const QRgb*>(art.constScanLine(y));
        const uchar* m = mask.constScanLine(y);
        for (int x = 0; x < out.width(); ++x)
            if (m[x])
                line[x] = src[x];
    }
    return out;
}

}  // namespace drawkit
