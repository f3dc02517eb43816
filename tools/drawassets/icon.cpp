// The application icon: a purple book with a golden letter on a dark tile.

#include "tools/drawassets/drawkit.h"
#include "tools/drawassets/pictures.h"

#include <QPainterPath>

using namespace drawkit;

namespace {

QImage drawIcon() {
    constexpr int kSide = 256;
    QImage img = canvas(kSide, kSide, QColor(20, 10, 34));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient ground(QPointF(110, 90), 220);
    ground.setColorAt(0, QColor(92, 52, 140));
    ground.setColorAt(1, QColor(18, 8, 32));
    p.fillRect(img.rect(), ground);

    // Page block seen at the fore-edge, then the cover over it.
    QPainterPath pages;
    pages.addRoundedRect(QRectF(70, 44, 150, 178), 8, 8);
    QLinearGradient paper(70, 0, 220, 0);
    paper.setColorAt(0, QColor(200, 190, 160));
    paper.setColorAt(1, QColor(255, 250, 232));
    p.fillPath(pages, paper);
    p.setPen(QPen(QColor(170, 156, 120), 1));
    for (int y = 54; y < 216; y += 5)
        p.drawLine(QPointF(206, y), QPointF(219, y));
    p.strokePath(pages, QPen(QColor(90, 70, 40), 2));

    QPainterPath cover;
    cover.addRoundedRect(QRectF(36, 30, 170, 190), 12, 12);
    QLinearGradient leather(36, 30, 206, 220);
    leather.setColorAt(0, QColor(150, 80, 200));
    leather.setColorAt(0.5, QColor(96, 36, 146));
    leather.setColorAt(1, QColor(50, 14, 84));
    p.fillPath(cover, leather);
    p.strokePath(cover, QPen(QColor(30, 6, 50), 3));
    // Spine band.
    QPainterPath spine;
    spine.addRoundedRect(QRectF(36, 30, 26, 190), 10, 10);
    fillRaised(p, spine, Metal::Gold, 2.5);

    QPainterPath frame;
    frame.addRoundedRect(QRectF(76, 50, 114, 150), 8, 8);
    QPainterPathStroker stroker;
    stroker.setWidth(6);
    fillRaised(p, stroker.createStroke(frame), Metal::Gold, 1.2);

    embossedText(p, QRectF(76, 48, 114, 150), Qt::AlignCenter, QString::fromUtf16(u"Ж"), makeFont("DejaVu Serif", 104),
                 QColor(250, 206, 96), QColor(40, 10, 60));
    return img;
}

}  // namespace

std::vector<NamedPicture> drawIconPictures() {
    const QImage icon = drawIcon();
    return {{"icon", icon}, {"icon-64", icon.scaled(64, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)}};
}
