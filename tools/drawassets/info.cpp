// The information picture and the faces of its close button.
//
// Window outline (skinlayout.h): a pixel (x, y) belongs to the window when its
// centre (x + 0.5, y + 0.5) lies in the capsule or in the oval. Every pixel
// outside it is exactly the ground colour kGround, which occurs nowhere
// inside, so the same outline can also be read back from the picture.

#include "tools/drawassets/drawkit.h"
#include "tools/drawassets/outline.h"
#include "tools/drawassets/pictures.h"
#include "assets/skinlayoutqt.h"

#include <QPainterPath>
#include <QTransform>
#include <QtMath>

using namespace drawkit;

namespace {

constexpr QSize kSize(skinlayout::kInfo.width, skinlayout::kInfo.height);
constexpr QRectF kCapsule = toRectF(skinlayout::kInfoCapsule);
constexpr qreal kCapsuleRadius = kCapsule.height() / 2;
constexpr QRectF kOval = toRectF(skinlayout::kInfoOval);
// The face is one pixel wider and taller than the button.
constexpr QRect kCloseButton(skinlayout::kInfoOk.rect.left, skinlayout::kInfoOk.rect.top,
                             skinlayout::kInfoOk.rect.width + 1, skinlayout::kInfoOk.rect.height + 1);
constexpr QRgb kCloseKey = skinlayout::kInfoOk.key;
const QColor kGround(34, 26, 78);

const QColor kGoldText(255, 214, 110);

QPainterPath capsulePath(qreal inset) {
    QPainterPath path;
    path.addRoundedRect(kCapsule.adjusted(inset, inset, -inset, -inset), kCapsuleRadius - inset,
                        kCapsuleRadius - inset);
    return path;
}

QPainterPath ovalPath(qreal inset) {
    QPainterPath path;
    path.addEllipse(kOval.adjusted(inset, inset, -inset, -inset));
    return path;
}

// Letters set one by one along the upper arc of an ellipse around `centre`.
void arcText(QPainter& p, const QString& text, const QFont& font, QPointF centre, qreal rx, qreal ry) {
    const QFontMetricsF fm(font);
    qreal total = 0;
    for (const QChar ch : text)
        total += fm.horizontalAdvance(ch);
    // Walk the arc by length: sample it finely and place each glyph's middle.
    QPainterPath arc;
    arc.moveTo(centre.x() - rx, centre.y());
    arc.arcTo(QRectF(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry), 180, -180);
    const qreal length = arc.length();
    qreal at = (length - total) / 2;
    p.save();
    p.setFont(font);
    for (const QChar ch : text) {
        const qreal w = fm.horizontalAdvance(ch);
        const qreal t = arc.percentAtLength(at + w / 2);
        const QPointF pt = arc.pointAtPercent(t);
        const qreal angle = arc.angleAtPercent(t);
        for (const bool shadow : {true, false}) {
            QTransform tr;
            tr.translate(pt.x(), pt.y());
            tr.rotate(-angle);
            if (shadow)
                tr.translate(0.8, 1);
            p.setTransform(tr);
            p.setPen(shadow ? QColor(10, 4, 30) : kGoldText);
            p.drawText(QPointF(-w / 2, 0), QString(ch));
        }
        at += w;
    }
    p.restore();
}

void sideOrnament(QPainter& p) {
    // Left side; the right one is its mirror image.
    const QPointF c(58, 148);
    for (const int dir : {-1, 1}) {
        QPainterPath s;
        s.moveTo(c + QPointF(0, dir * 16));
        s.cubicTo(c + QPointF(4, dir * 40), c + QPointF(26, dir * 52), c + QPointF(40, dir * 44));
        s.cubicTo(c + QPointF(50, dir * 38), c + QPointF(44, dir * 26), c + QPointF(36, dir * 30));
        QPen pen(QColor(60, 36, 6), 5, Qt::SolidLine, Qt::RoundCap);
        p.strokePath(s, pen);
        const QRectF b = s.boundingRect();
        pen.setBrush(metalGradient(Metal::Gold, b.topLeft(), b.bottomLeft()));
        pen.setWidthF(3.4);
        p.strokePath(s, pen);
    }
    QPainterPath r;
    r.addEllipse(c, 15, 15);
    fillRaised(p, r, Metal::Gold, 2);
    QPainterPath s;
    s.addEllipse(c, 10, 10);
    fillRaised(p, s, Metal::Silver, 1.5);
    QPainterPath gem;
    gem.addEllipse(c, 5.5, 5.5);
    fillRaised(p, gem, Metal::Purple, 1.2);
}

void paintInfo(QPainter& p) {
    // The oval first; the capsule lies in front of its top.
    fillRaised(p, ovalPath(0.5), Metal::Silver, 3);
    {
        const QPainterPath face = ovalPath(7);
        QRadialGradient g(QPointF(225, 120), 230);
        g.setColorAt(0, QColor(112, 72, 170));
        g.setColorAt(0.6, QColor(66, 34, 118));
        g.setColorAt(1, QColor(30, 14, 64));
        p.fillPath(face, g);
        p.strokePath(face, QPen(QColor(40, 40, 52), 1.2));
        p.strokePath(ovalPath(12), QPen(QColor(214, 170, 70), 1));
    }
    fillRaised(p, capsulePath(0.5), Metal::Silver, 3);
    {
        const QPainterPath inner = capsulePath(6);
        fillSunken(p, inner, QColor(20, 10, 44), QColor(84, 50, 130));
        p.strokePath(inner, QPen(QColor(40, 40, 52), 1));
    }
    embossedText(p, kCapsule.adjusted(0, 1, 0, 0), Qt::AlignCenter, "О программе", makeFont("DejaVu Serif", 17),
                 kGoldText, QColor(10, 4, 30));

    arcText(p, "Толковый словарь русского языка", makeFont("DejaVu Serif", 13), QPointF(225.5, 372), 304, 304);

    sideOrnament(p);
    p.save();
    p.setTransform(QTransform(-1, 0, 0, 1, 451, 0));
    sideOrnament(p);
    p.restore();

    const QColor text(236, 230, 250);
    const QColor shade(10, 4, 30);
    embossedText(p, QRectF(90, 100, 271, 22), Qt::AlignCenter, "Slovar — свободный проект",
                 makeFont("DejaVu Serif", 14), kGoldText, shade);
    // A thin gold rule between title and credits.
    p.setPen(QPen(QColor(214, 170, 70), 1));
    p.drawLine(QPointF(170, 128.5), QPointF(281, 128.5));
    const QFont f = makeFont("DejaVu Sans", 12, QFont::Normal);
    embossedText(p, QRectF(90, 135, 271, 18), Qt::AlignCenter, "Программа: разработчики Slovar", f, text, shade);
    embossedText(p, QRectF(90, 154, 271, 18), Qt::AlignCenter, "Оформление: разработчики Slovar", f, text, shade);
    embossedText(p, QRectF(90, 173, 271, 18), Qt::AlignCenter, "Распространяется свободно", f, text, shade);

    // The socket in which the close button sits.
    QPainterPath socket;
    socket.addEllipse(QRectF(kCloseButton).adjusted(1, 1, -2, -2));
    fillSunken(p, socket, QColor(16, 6, 36), QColor(96, 64, 140));
}

void paintCloseButton(QPainter& p, bool lit) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(kCloseButton).adjusted(4.5, 4.5, -5.5, -5.5);
    QPainterPath oval;
    oval.addEllipse(r);
    fillRaised(p, oval, Metal::Gold, 3);
    QPainterPath inner;
    inner.addEllipse(r.adjusted(6, 5, -6, -5));
    p.strokePath(inner, QPen(QColor(150, 100, 24, 170), 1));
    if (lit) {
        QRadialGradient g(QPointF(r.left() + 18, r.center().y() - 3), 30);
        g.setColorAt(0, QColor(255, 255, 255, 235));
        g.setColorAt(0.35, QColor(255, 255, 230, 150));
        g.setColorAt(1, QColor(255, 255, 230, 0));
        p.fillPath(oval, g);
    }
    embossedText(p, r.adjusted(0, 1, 0, 0), Qt::AlignCenter, "Ок", makeFont("DejaVu Serif", 17),
                 QColor(skinlayout::kInk), QColor(skinlayout::kInkLight));
    p.restore();
}

}  // namespace

std::vector<NamedPicture> drawInfoPictures() {
    // Both shapes in one path with the winding rule: their union, kept as
    // curves (QPainterPath::united would flatten them into polygons).
    QPainterPath outline = capsulePath(0);
    outline.addPath(ovalPath(0));
    outline.setFillRule(Qt::WindingFill);
    const QImage info = onGround(kSize, outline, kGround, paintInfo);
    std::vector<NamedPicture> out{{"info", info}};
    for (const bool lit : {false, true}) {
        QImage face = info;
        QPainter p(&face);
        paintCloseButton(p, lit);
        p.end();
        face = cut(face, kCloseButton);
        avoidColour(face, kCloseKey);
        out.push_back({lit ? "info_ok_1" : "info_ok_0", face});
    }
    return out;
}
