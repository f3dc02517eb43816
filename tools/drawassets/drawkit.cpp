#include "tools/drawassets/drawkit.h"

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace drawkit {

namespace {

struct Stop {
    qreal at;
    QColor colour;
};

const Stop kGold[] = {
    {0.00, QColor(255, 247, 196)}, {0.16, QColor(248, 220, 128)}, {0.48, QColor(214, 163, 56)},
    {0.54, QColor(190, 136, 38)},  {0.84, QColor(238, 200, 100)}, {1.00, QColor(146, 98, 26)},
};
const Stop kSilver[] = {
    {0.00, QColor(255, 255, 255)}, {0.16, QColor(230, 233, 239)}, {0.48, QColor(176, 181, 192)},
    {0.54, QColor(158, 163, 175)}, {0.84, QColor(216, 220, 228)}, {1.00, QColor(112, 116, 128)},
};
const Stop kPurple[] = {
    {0.00, QColor(236, 206, 252)}, {0.16, QColor(184, 124, 226)}, {0.48, QColor(116, 52, 166)},
    {0.54, QColor(96, 38, 144)},   {0.84, QColor(160, 98, 210)},  {1.00, QColor(58, 18, 90)},
};

}  // namespace

QLinearGradient metalGradient(Metal metal, QPointF from, QPointF to) {
    QLinearGradient g(from, to);
    const auto apply = [&g](const auto& stops) {
        for (const Stop& s : stops)
            g.setColorAt(s.at, s.colour);
    };
    switch (metal) {
    case Metal::Gold:
        apply(kGold);
        break;
    case Metal::Silver:
        apply(kSilver);
        break;
    case Metal::Purple:
        apply(kPurple);
        break;
    }
    return g;
}

void fillRaised(QPainter& p, const QPainterPath& path, Metal metal, qreal bevel) {
    const QRectF b = path.boundingRect();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(path, metalGradient(metal, b.topLeft(), b.bottomLeft()));

    p.setClipPath(path, Qt::IntersectClip);
    QLinearGradient edge(b.topLeft(), b.bottomLeft());
    edge.setColorAt(0.0, QColor(255, 255, 255, 210));
    edge.setColorAt(0.45, QColor(255, 255, 255, 0));
    edge.setColorAt(0.55, QColor(0, 0, 0, 0));
    edge.setColorAt(1.0, QColor(0, 0, 0, 150));
    p.strokePath(path, QPen(QBrush(edge), bevel * 2));
    p.setClipping(false);

    const QColor outline = metal == Metal::Gold     ? QColor(92, 58, 12)
                           : metal == Metal::Silver ? QColor(66, 68, 78)
                                                    : QColor(40, 10, 60);
    p.strokePath(path, QPen(outline, 1.0));
    p.restore();
}

void fillSunken(QPainter& p, const QPainterPath& path, QColor deep, QColor floor) {
    const QRectF b = path.boundingRect();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(b.topLeft(), b.bottomLeft());
    g.setColorAt(0.0, deep);
    g.setColorAt(1.0, floor);
    p.fillPath(path, g);

    p.setClipPath(path, Qt::IntersectClip);
    QLinearGradient edge(b.topLeft(), b.bottomLeft());
    edge.setColorAt(0.0, QColor(0, 0, 0, 170));
    edge.setColorAt(0.5, QColor(0, 0, 0, 0));
    edge.setColorAt(0.8, QColor(255, 255, 255, 0));
    edge.setColorAt(1.0, QColor(255, 255, 255, 120));
    p.strokePath(path, QPen(QBrush(edge), 5));
    p.restore();
}

void embossedText(QPainter& p, const QRectF& rect, int flags, const QString& text, const QFont& font, QColor ink,
                  QColor light) {
    p.save();
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font);
    if (light.alpha() > 0) {
        p.setPen(light);
        p.drawText(rect.translated(0.7, 0.9), flags, text);
    }
    p.setPen(ink);
    p.drawText(rect, flags, text);
    p.restore();
}

QFont makeFont(const QString& family, qreal pixelSize, int weight) {
    QFont f(family);
    f.setPixelSize(qRound(pixelSize));
    f.setWeight(QFont::Weight(weight));
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

namespace {
int currentScale = 1;
}  // namespace

void setScale(int scale) { currentScale = scale; }
int scale() { return currentScale; }

QImage canvas(int width, int height, QColor fill) {
    QImage img(width * currentScale, height * currentScale, QImage::Format_RGB32);
    img.setDevicePixelRatio(currentScale);
    img.fill(fill);
    return img;
}

QImage cut(const QImage& image, const QRect& rect) {
    const int s = qRound(image.devicePixelRatio());
    QImage part = image.copy(QRect(rect.topLeft() * s, rect.size() * s));
    part.setDevicePixelRatio(s);
    return part;
}

void avoidColour(QImage& image, QRgb key) {
    const QRgb key24 = key & 0xffffff;
    const int r = qRed(key), g = qGreen(key), b = qBlue(key);
    // Step towards the middle of the range so the change stays invisible.
    const auto step = [](int c) { return c < 128 ? c + 1 : c - 1; };
    const QRgb moved = qRgb(step(r), step(g), step(b));
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xffffff) == key24)
                line[x] = moved;
    }
}

void saveRgb(const QImage& image, const QString& path) {
    if (!image.convertToFormat(QImage::Format_RGB888).save(path, "PNG")) {
        std::fprintf(stderr, "drawassets: cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

}  // namespace drawkit
