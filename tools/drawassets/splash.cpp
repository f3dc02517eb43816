// The splash picture, 400 x 290, shown while the word index loads.

#include "tools/drawassets/drawkit.h"
#include "tools/drawassets/outline.h"
#include "tools/drawassets/pictures.h"
#include "assets/skinlayoutqt.h"

#include <QPainterPath>
#include <QTransform>
#include <QtMath>

using namespace drawkit;

namespace {

constexpr QSize kSize(skinlayout::kSplash.width, skinlayout::kSplash.height);
constexpr QRectF kBody(5, 34, 391, 252);  // the plate: x 5..395, y 34..285
constexpr QPointF kMedallion(200, 86);    // its top reaches y 3
constexpr qreal kMedallionRx = 64, kMedallionRy = 83;
constexpr QRect kProgressBox = toRect(skinlayout::kSplashProgress);

const QColor kInk(skinlayout::kInk);
const QColor kInkLight(skinlayout::kInkLight);

QPainterPath outlinePath() {
    QPainterPath body;
    body.addRoundedRect(kBody, 24, 24);
    QPainterPath medallion;
    medallion.addEllipse(kMedallion, kMedallionRx, kMedallionRy);
    return body.united(medallion);
}

void laurel(QPainter& p, bool right) {
    // A branch of leaves curving up one side of the emblem.
    p.save();
    if (right)
        p.setTransform(QTransform(-1, 0, 0, 1, 2 * kMedallion.x(), 0), true);
    QPainterPath stem;
    stem.moveTo(186, 140);
    stem.cubicTo(160, 132, 150, 100, 162, 64);
    p.strokePath(stem, QPen(QColor(214, 166, 60), 1.6));
    for (int i = 0; i < 7; ++i) {
        const qreal t = 0.1 + i * 0.13;
        const QPointF at = stem.pointAtPercent(t);
        const qreal angle = stem.angleAtPercent(t);
        for (const int side : {-1, 1}) {
            QTransform tr;
            tr.translate(at.x(), at.y());
            tr.rotate(-angle + side * 38);
            QPainterPath leaf;
            leaf.moveTo(0, 0);
            leaf.quadTo(5, -3.2, 10, 0);
            leaf.quadTo(5, 3.2, 0, 0);
            fillRaised(p, tr.map(leaf), Metal::Gold, 0.8);
        }
    }
    p.restore();
}

// An open book with a letter on its left page: the portrait of a dictionary.
void openBook(QPainter& p) {
    const QPointF c(200, 96);
    QPainterPath pages;
    pages.moveTo(c + QPointF(0, -18));
    pages.cubicTo(c + QPointF(-10, -26), c + QPointF(-26, -24), c + QPointF(-34, -18));
    pages.lineTo(c + QPointF(-34, 18));
    pages.cubicTo(c + QPointF(-26, 12), c + QPointF(-10, 12), c + QPointF(0, 20));
    pages.cubicTo(c + QPointF(10, 12), c + QPointF(26, 12), c + QPointF(34, 18));
    pages.lineTo(c + QPointF(34, -18));
    pages.cubicTo(c + QPointF(26, -24), c + QPointF(10, -26), c + QPointF(0, -18));
    pages.closeSubpath();
    QPainterPath cover =
        QTransform().translate(c.x(), c.y()).scale(1.12, 1.16).translate(-c.x(), -c.y() + 1).map(pages);
    fillRaised(p, cover, Metal::Gold, 1.5);
    QLinearGradient paper(c + QPointF(-34, 0), c + QPointF(34, 0));
    paper.setColorAt(0, QColor(236, 226, 200));
    paper.setColorAt(0.48, QColor(255, 252, 240));
    paper.setColorAt(0.5, QColor(200, 188, 160));
    paper.setColorAt(0.52, QColor(255, 252, 240));
    paper.setColorAt(1, QColor(236, 226, 200));
    p.setPen(QPen(QColor(120, 96, 60), 0.8));
    p.setBrush(paper);
    p.drawPath(pages);
    p.setPen(QPen(QColor(150, 140, 130), 0.8));
    for (int i = 0; i < 5; ++i) {
        const qreal y = c.y() - 6 + i * 5;
        p.drawLine(QPointF(c.x() + 6, y), QPointF(c.x() + 28, y));
    }
    embossedText(p, QRectF(c.x() - 32, c.y() - 17, 30, 30), Qt::AlignCenter, QString::fromUtf16(u"Аа"),
                 makeFont("DejaVu Serif", 14), kInk, QColor(0, 0, 0, 0));
}

// A star above the book.
void star(QPainter& p) {
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const qreal r = i % 2 ? 3.2 : 8;
        const qreal a = qDegreesToRadians(-90.0 + 36.0 * i);
        const QPointF pt(200 + r * qCos(a), 44 + r * qSin(a));
        i ? star.lineTo(pt) : star.moveTo(pt);
    }
    star.closeSubpath();
    fillRaised(p, star, Metal::Gold, 1);
}

void emblem(QPainter& p) {
    // Silver rim, violet velvet, a gold inner ring.
    QPainterPath rim;
    rim.addEllipse(kMedallion, kMedallionRx - 0.5, kMedallionRy - 0.5);
    fillRaised(p, rim, Metal::Silver, 3);
    QPainterPath gold;
    gold.addEllipse(kMedallion, kMedallionRx - 8, kMedallionRy - 8);
    fillRaised(p, gold, Metal::Gold, 2);
    QRadialGradient velvet(kMedallion + QPointF(-10, -24), 80);
    velvet.setColorAt(0, QColor(132, 70, 176));
    velvet.setColorAt(0.6, QColor(70, 26, 110));
    velvet.setColorAt(1, QColor(30, 8, 54));
    p.setPen(QPen(QColor(60, 36, 10), 1));
    p.setBrush(velvet);
    p.drawEllipse(kMedallion, kMedallionRx - 13, kMedallionRy - 13);

    laurel(p, false);
    laurel(p, true);
    openBook(p);
    star(p);
}

void banner(QPainter& p) {
    // Ribbon ends fold behind the middle band.
    for (const bool right : {false, true}) {
        QPainterPath end;
        end.moveTo(40, 196);
        end.lineTo(14, 196);
        end.lineTo(26, 209);
        end.lineTo(14, 222);
        end.lineTo(40, 222);
        end.closeSubpath();
        if (right)
            end = QTransform(-1, 0, 0, 1, 400, 0).map(end);
        fillRaised(p, end, Metal::Gold, 1.5);
        p.fillPath(end, QColor(60, 30, 0, 70));
    }
    QPainterPath band;
    band.moveTo(32, 190);
    band.quadTo(200, 182, 368, 190);
    band.lineTo(368, 218);
    band.quadTo(200, 210, 32, 218);
    band.closeSubpath();
    fillRaised(p, band, Metal::Gold, 2);
    embossedText(p, QRectF(32, 187, 336, 28), Qt::AlignCenter, "Толковый словарь русского языка",
                 makeFont("DejaVu Serif", 16), kInk, kInkLight);
}

void paintSplash(QPainter& p) {
    // Silver plate with a violet field.
    QPainterPath body;
    body.addRoundedRect(kBody.adjusted(0.5, 0.5, -0.5, -0.5), 24, 24);
    fillRaised(p, body, Metal::Silver, 3);
    QPainterPath field;
    field.addRoundedRect(kBody.adjusted(10, 10, -10, -10), 16, 16);
    fillSunken(p, field, QColor(26, 10, 46), QColor(92, 48, 132));
    QRadialGradient glow(QPointF(200, 150), 190);
    glow.setColorAt(0, QColor(160, 110, 220, 90));
    glow.setColorAt(1, QColor(160, 110, 220, 0));
    p.fillPath(field, glow);
    // Engraved gold line inside the field.
    QPainterPath line;
    line.addRoundedRect(kBody.adjusted(16.5, 16.5, -16.5, -16.5), 12, 12);
    p.strokePath(line, QPen(QColor(214, 170, 70), 1));

    // Corner rosettes.
    for (const QPointF c : {QPointF(34, 64), QPointF(366, 64), QPointF(34, 256), QPointF(366, 256)}) {
        QPainterPath r;
        r.addEllipse(c, 7, 7);
        fillRaised(p, r, Metal::Gold, 1.2);
        QPainterPath in;
        in.addEllipse(c, 3, 3);
        fillRaised(p, in, Metal::Purple, 0.8);
    }

    emblem(p);

    // Name plate under the medallion.
    QPainterPath plate;
    plate.addRoundedRect(QRectF(146, 156, 108, 24), 7, 7);
    fillRaised(p, plate, Metal::Gold, 2);
    embossedText(p, QRectF(146, 156, 108, 24), Qt::AlignCenter, "SLOVAR", makeFont("DejaVu Serif", 14), kInk,
                 kInkLight);

    banner(p);

    embossedText(p, QRectF(60, 226, 280, 20), Qt::AlignCenter, "Идет загрузка...", makeFont("DejaVu Sans", 13),
                 QColor(255, 232, 150), QColor(20, 6, 34));

    // The empty white box under the progress bar, in a sunken frame.
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRect frame = kProgressBox.adjusted(-2, -2, 2, 2);
    p.fillRect(frame, QColor(30, 14, 50));
    p.fillRect(frame.adjusted(1, 1, 0, 0), QColor(220, 210, 236));
    p.fillRect(kProgressBox.adjusted(-1, -1, 1, 1), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
}

}  // namespace

std::vector<NamedPicture> drawSplashPictures() { return {{"splash", onGreen(kSize, outlinePath(), paintSplash)}}; }
