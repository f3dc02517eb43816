// The main window: the 800 x 544 skin and the faces of its image buttons.
//
// The skin is painted with every button in its normal (golden) state, and a
// normal face is simply the skin cut out under its button, so the window looks
// the same with or without the buttons on it. A mouse-over face is the same
// cut-out with that one button repainted in its mouse-over metal.

#include "tools/drawassets/drawkit.h"
#include "tools/drawassets/pictures.h"
#include "assets/skinlayoutqt.h"
#include "base/cp1251.h"

#include <QPainterPath>
#include <QTransform>
#include <QtMath>

using namespace drawkit;

namespace {

constexpr QSize kSkinSize(skinlayout::kSkin.width, skinlayout::kSkin.height);

// Skin geometry, in skin pixels.
constexpr QRectF kBody(28, 20, 744, 390);        // the silver frame around the page
constexpr QRectF kPage(73, 53, 652, 331);        // white page round the page view
constexpr QRectF kTray(164, 360, 472, 176);      // tray hanging from the bottom edge
constexpr QRectF kWell(184.5, 416.5, 246, 106);  // white well under the mode panels and the find ball
constexpr QRectF kRightTab(736, 66, 60, 76);     // mount of the minimize and close bars
constexpr QPointF kRecessCentre(400.5, 394);     // oval recess under the paging buttons
constexpr QPointF kDiscCentre(518, 468);         // where the four mode quarters meet
constexpr qreal kDiscRx = 88, kDiscRy = 43;

const QColor kInk(skinlayout::kInk);
const QColor kInkLight(skinlayout::kInkLight);
const QColor kGround(0, 0, 0);  // the black around the frame, as the panel's

// What each of the skin panel's image buttons shows, in the order of
// skinlayout::kPanelButtons. The find ball is drawn on its own (drawBall).
enum class Art { PageBack, FindInPage, PageForward, Minimize, Close, FindBall, Alphabet, Crossword, Search, About };
constexpr Art kArts[] = {Art::PageBack, Art::FindInPage, Art::PageForward, Art::Minimize, Art::Close,
                         Art::FindBall, Art::Alphabet,   Art::Crossword,   Art::Search,   Art::About};
static_assert(std::size(kArts) == skinlayout::kPanelButtonCount);
static_assert(kArts[skinlayout::kFindBall] == Art::FindBall);

// The buttons whose faces are cut from the skin, with their art, in creation
// order: later buttons lie over earlier ones where they overlap.
struct SkinButton {
    const char* name;
    QRect rect;
    QRgb key;
    Art art;
};

std::vector<SkinButton> skinButtons() {
    std::vector<SkinButton> out;
    for (int i = 0; i < skinlayout::kPanelButtonCount; ++i) {
        if (i == skinlayout::kFindBall)
            continue;
        const skinlayout::Button& b = skinlayout::kPanelButtons[i];
        out.push_back({b.name, toRect(b.rect), b.key, kArts[i]});
    }
    return out;
}
const std::vector<SkinButton> kSkinButtons = skinButtons();

const QRect kBallRect = toRect(skinlayout::kPanelButtons[skinlayout::kFindBall].rect);
const QPoint kBallPos = kBallRect.topLeft();
const QSize kBallSize = kBallRect.size();

using skinlayout::kLetters;
using skinlayout::LetterButton;
constexpr QRgb kWhite = skinlayout::kWhite;
constexpr QPoint kAlphabetPanelPos(skinlayout::kAlphabetPanel.left, skinlayout::kAlphabetPanel.top);
constexpr QRect kCrosswordPanelRect = toRect(skinlayout::kCrosswordPanel);

QPainterPath ellipsePath(QPointF c, qreal rx, qreal ry) {
    QPainterPath path;
    path.addEllipse(c, rx, ry);
    return path;
}

QPainterPath roundedPath(const QRectF& r, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// A golden scroll: dark edge, gold body, light crest.
void scroll(QPainter& p, const QPainterPath& path, qreal width) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(70, 44, 8), width + 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.strokePath(path, pen);
    const QRectF b = path.boundingRect().adjusted(0, -width, 0, width);
    pen.setBrush(metalGradient(Metal::Gold, b.topLeft(), b.bottomLeft()));
    pen.setWidthF(width);
    p.strokePath(path, pen);
    pen.setBrush(QColor(255, 250, 214, 170));
    pen.setWidthF(width / 4);
    p.strokePath(path.translated(-width / 6, -width / 6), pen);
    p.restore();
}

void rosette(QPainter& p, QPointF c, qreal r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 8; ++i) {
        QTransform t;
        t.translate(c.x(), c.y());
        t.rotate(22.5 + 45.0 * i);
        QPainterPath petal;
        petal.addEllipse(QPointF(r * 0.78, 0), r * 0.34, r * 0.2);
        fillRaised(p, t.map(petal), Metal::Gold, 1.2);
    }
    fillRaised(p, ellipsePath(c, r * 0.66, r * 0.66), Metal::Silver, 2);
    fillRaised(p, ellipsePath(c, r * 0.44, r * 0.44), Metal::Gold, 1.6);
    QRadialGradient gem(c - QPointF(r * 0.08, r * 0.1), r * 0.28);
    gem.setColorAt(0, QColor(230, 190, 255));
    gem.setColorAt(0.4, QColor(128, 50, 180));
    gem.setColorAt(1, QColor(50, 10, 80));
    p.setPen(QPen(QColor(40, 10, 60), 1));
    p.setBrush(gem);
    p.drawEllipse(c, r * 0.26, r * 0.26);
    p.restore();
}

// The ornament of the lower left corner; the right one is its mirror image.
void cornerOrnament(QPainter& p) {
    const QPointF c(96, 462);
    QPainterPath up;
    up.moveTo(c + QPointF(-6, -26));
    up.cubicTo(76, 420, 60, 412, 48, 404);
    QPainterPath in;
    in.moveTo(c + QPointF(26, -4));
    in.cubicTo(138, 452, 152, 444, 166, 442);
    QPainterPath curlLeft;
    curlLeft.moveTo(c + QPointF(-16, 20));
    curlLeft.cubicTo(70, 500, 50, 512, 40, 498);
    curlLeft.cubicTo(32, 486, 44, 476, 54, 484);
    curlLeft.cubicTo(60, 490, 54, 498, 48, 494);
    QPainterPath curlRight;
    curlRight.moveTo(c + QPointF(12, 24));
    curlRight.cubicTo(116, 506, 136, 520, 152, 510);
    curlRight.cubicTo(164, 500, 156, 486, 146, 490);
    curlRight.cubicTo(138, 494, 142, 504, 148, 502);
    QPainterPath leaf;
    leaf.moveTo(c + QPointF(-22, -14));
    leaf.cubicTo(50, 440, 40, 452, 36, 466);
    scroll(p, up, 6);
    scroll(p, in, 6);
    scroll(p, curlLeft, 5);
    scroll(p, curlRight, 5);
    scroll(p, leaf, 4);
    rosette(p, c, 30);
}

QPainterPath arrowPath(bool left) {
    QPainterPath path;
    path.moveTo(319, 393.5);
    path.lineTo(337, 379.5);
    path.quadTo(339, 378.5, 341, 378.5);
    path.lineTo(357.5, 378.5);
    path.lineTo(357.5, 408.5);
    path.lineTo(341, 408.5);
    path.quadTo(339, 408.5, 337, 407.5);
    path.closeSubpath();
    if (left)
        return path;
    return QTransform(-1, 0, 0, 1, 801, 0).map(path);
}

// Quarter 0 top left, 1 top right, 2 bottom left, 3 bottom right; a one pixel
// groove is left between neighbours so each reads as a button of its own.
QPainterPath quarterPath(int quarter) {
    const bool right = quarter % 2 == 1;
    const bool bottom = quarter >= 2;
    const QRectF clip(right ? kDiscCentre.x() + 0.5 : kDiscCentre.x() - 120,
                      bottom ? kDiscCentre.y() + 0.5 : kDiscCentre.y() - 60, 119.5, 59.5);
    QPainterPath box;
    box.addRect(clip);
    return ellipsePath(kDiscCentre, kDiscRx, kDiscRy).intersected(box);
}

void paintPagingArt(QPainter& p, bool left, Metal metal, const QColor& light) {
    fillRaised(p, arrowPath(left), metal, 2.5);
    const QRectF text = left ? QRectF(324, 379, 34, 29) : QRectF(443, 379, 34, 29);
    embossedText(p, text, Qt::AlignCenter, left ? "<<" : ">>", makeFont("DejaVu Sans", 13), kInk, light);
}

void paintFindInPageArt(QPainter& p, Metal metal, const QColor& light) {
    fillRaised(p, roundedPath(QRectF(361.5, 378.5, 75, 30), 15), metal, 2.5);
    const QFont f = makeFont("DejaVu Sans Condensed", 9);
    embossedText(p, QRectF(362, 379, 74, 15), Qt::AlignHCenter | Qt::AlignBottom, "ПОИСК", f, kInk, light);
    embossedText(p, QRectF(362, 393, 74, 14), Qt::AlignHCenter | Qt::AlignTop, "ПО ТЕКСТУ", f, kInk, light);
}

// The minimize bar (a dash) or the close bar (a cross).
void paintBarArt(QPainter& p, bool minimize, Metal metal, const QColor& light) {
    const qreal top = minimize ? 78 : 110;
    fillRaised(p, roundedPath(QRectF(733, top + 1, 53, 19), 9.5), metal, 2);
    const QPointF c(759.5, top + 10.5);
    QPen pen(kInk, 2.6, Qt::SolidLine, Qt::RoundCap);
    for (int pass = 0; pass < 2; ++pass) {
        const QPointF off = pass == 0 ? QPointF(0.7, 0.9) : QPointF();
        pen.setColor(pass == 0 ? light : kInk);
        p.setPen(pen);
        if (minimize) {
            p.drawLine(c + off + QPointF(-7, 3), c + off + QPointF(7, 3));
        } else {
            p.drawLine(c + off + QPointF(-5, -5), c + off + QPointF(5, 5));
            p.drawLine(c + off + QPointF(-5, 5), c + off + QPointF(5, -5));
        }
    }
}

// Quarter q of the mode disc (Алфавит, Кроссворд, Поиск, О программе).
void paintQuarterArt(QPainter& p, int q, Metal metal, const QColor& light) {
    const QPainterPath path = quarterPath(q);
    // Light the whole disc as one dome, so the four quarters join up.
    const QRectF disc(kDiscCentre.x() - kDiscRx, kDiscCentre.y() - kDiscRy, 2 * kDiscRx, 2 * kDiscRy);
    p.fillPath(path, metalGradient(metal, disc.topLeft(), disc.bottomLeft()));
    QRadialGradient shine(kDiscCentre + QPointF(-30, -22), 90);
    shine.setColorAt(0, QColor(255, 255, 255, 90));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillPath(path, shine);
    p.save();
    p.setClipPath(path);
    QLinearGradient edge(disc.topLeft(), disc.bottomLeft());
    edge.setColorAt(0, QColor(255, 255, 255, 200));
    edge.setColorAt(0.5, QColor(255, 255, 255, 0));
    edge.setColorAt(0.5, QColor(0, 0, 0, 0));
    edge.setColorAt(1, QColor(0, 0, 0, 150));
    p.strokePath(path, QPen(QBrush(edge), 5));
    p.restore();
    p.strokePath(path, QPen(metal == Metal::Gold ? QColor(92, 58, 12) : QColor(66, 68, 78), 1));

    static const char16_t* const kWords[] = {u"Алфавит", u"Кроссворд", u"Поиск", u"О программе"};
    // Each word sits where its quarter is widest.
    const qreal cx = kDiscCentre.x() + (q % 2 ? 40 : -42);
    const qreal cy = kDiscCentre.y() + (q >= 2 ? 14 : -17);
    QFont f = makeFont("DejaVu Sans Condensed", 12);
    if (q == 3) {
        f.setPixelSize(11);
        f.setLetterSpacing(QFont::PercentageSpacing, 94);
    }
    embossedText(p, QRectF(cx - 46, cy - 9, 92, 18), Qt::AlignCenter, QString::fromUtf16(kWords[q]), f, kInk, light);
}

void paintArt(QPainter& p, Art art, Metal metal) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QColor light = metal == Metal::Gold ? kInkLight : QColor(255, 255, 255);
    switch (art) {
    case Art::PageBack:
    case Art::PageForward:
        paintPagingArt(p, art == Art::PageBack, metal, light);
        break;
    case Art::FindInPage:
        paintFindInPageArt(p, metal, light);
        break;
    case Art::Minimize:
    case Art::Close:
        paintBarArt(p, art == Art::Minimize, metal, light);
        break;
    case Art::FindBall:
        break;
    case Art::Alphabet:
    case Art::Crossword:
    case Art::Search:
    case Art::About:
        paintQuarterArt(p, int(art) - int(Art::Alphabet), metal, light);
        break;
    }
    p.restore();
}

// Frame, tray and the mount of the window bars are one silver casting.
void paintFrame(QPainter& p) {
    const QPainterPath frame = roundedPath(kBody, 32).united(roundedPath(kTray, 28)).united(roundedPath(kRightTab, 12));
    p.fillPath(frame, QColor(0, 0, 0, 0));
    QLinearGradient g(0, kBody.top(), 0, kTray.bottom());
    g.setColorAt(0.0, QColor(242, 244, 248));
    g.setColorAt(0.08, QColor(206, 210, 218));
    g.setColorAt(0.5, QColor(176, 180, 190));
    g.setColorAt(0.7, QColor(206, 210, 218));
    g.setColorAt(0.74, QColor(160, 164, 176));
    g.setColorAt(1.0, QColor(118, 122, 134));
    p.fillPath(frame, g);
    // Fine horizontal brushing.
    p.save();
    p.setClipPath(frame);
    for (int y = int(kBody.top()); y < int(kTray.bottom()); y += 2) {
        const int a = (y * 37 % 11) + 4;
        p.setPen(QColor(255, 255, 255, a));
        p.drawLine(QPointF(0, y + 0.5), QPointF(800, y + 0.5));
    }
    QLinearGradient edge(0, kBody.top(), 0, kTray.bottom());
    edge.setColorAt(0, QColor(255, 255, 255, 230));
    edge.setColorAt(0.4, QColor(255, 255, 255, 0));
    edge.setColorAt(0.6, QColor(0, 0, 0, 0));
    edge.setColorAt(1, QColor(0, 0, 0, 170));
    p.strokePath(frame, QPen(QBrush(edge), 7));
    p.restore();
    p.strokePath(frame, QPen(QColor(58, 60, 70), 1.2));
}

// An engraved line running round the page, gold studs at its corners, and the
// page in a dark bevelled opening.
void paintPageSurround(QPainter& p) {
    const QPainterPath engraving = roundedPath(QRectF(50.5, 38.5, 699, 357), 18);
    p.strokePath(engraving.translated(0.8, 0.8), QPen(QColor(255, 255, 255, 170), 1.2));
    p.strokePath(engraving, QPen(QColor(90, 94, 106), 1.2));
    for (const QPointF c : {QPointF(50.5, 38.5), QPointF(749.5, 38.5), QPointF(50.5, 395.5), QPointF(749.5, 395.5)}) {
        fillRaised(p, ellipsePath(c, 5, 5), Metal::Gold, 1.2);
        p.fillPath(ellipsePath(c - QPointF(1.2, 1.4), 1.6, 1.6), QColor(255, 255, 240, 200));
    }
    fillSunken(p, roundedPath(QRectF(66.5, 46.5, 666, 345), 7), QColor(40, 40, 52), QColor(150, 154, 166));
    p.fillRect(kPage, Qt::white);
    p.setPen(QPen(QColor(120, 120, 132), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(kPage.adjusted(-0.5, -0.5, 0.5, 0.5));
}

// The title plate across the top edge.
void paintTitlePlate(QPainter& p) {
    QPainterPath plate = roundedPath(QRectF(198, 4, 404, 40), 12);
    plate = plate.united(ellipsePath(QPointF(196, 24), 14, 14)).united(ellipsePath(QPointF(604, 24), 14, 14));
    fillRaised(p, plate, Metal::Gold, 3);
    p.strokePath(roundedPath(QRectF(206.5, 9.5, 387, 30), 8), QPen(QColor(150, 100, 24, 180), 1));
    p.strokePath(roundedPath(QRectF(207.3, 10.3, 387, 30), 8), QPen(QColor(255, 246, 200, 160), 0.8));
    for (const qreal x : {196.0, 604.0}) {
        QRadialGradient gem(QPointF(x - 2, 21), 8);
        gem.setColorAt(0, QColor(230, 190, 255));
        gem.setColorAt(0.45, QColor(128, 50, 180));
        gem.setColorAt(1, QColor(50, 10, 80));
        p.setPen(QPen(QColor(70, 44, 8), 1));
        p.setBrush(gem);
        p.drawEllipse(QPointF(x, 24), 6.5, 6.5);
    }
    embossedText(p, QRectF(200, 6, 400, 36), Qt::AlignCenter, "Толковый словарь русского языка",
                 makeFont("DejaVu Serif", 17), kInk, kInkLight);
}

// The slots of the window bars, the recess of the paging buttons, the white
// well of the panels and the socket of the mode disc.
void paintRecesses(QPainter& p) {
    for (const qreal top : {74.0, 106.0})
        fillSunken(p, roundedPath(QRectF(729, top, 61, 29), 11), QColor(30, 30, 40), QColor(120, 124, 136));
    // Oval recess of the paging buttons: a raised silver rim round a dark hollow.
    fillRaised(p, ellipsePath(kRecessCentre, 112, 34), Metal::Silver, 2);
    fillSunken(p, ellipsePath(kRecessCentre, 106, 29), QColor(20, 18, 30), QColor(92, 88, 110));
    fillSunken(p, roundedPath(kWell.adjusted(-5, -5, 5, 5), 13), QColor(50, 50, 62), QColor(196, 200, 210));
    p.fillPath(roundedPath(kWell, 9), Qt::white);
    p.strokePath(roundedPath(kWell, 9), QPen(QColor(128, 128, 140), 1));
    // Its rim stops short of x 423, where the white panels end.
    fillRaised(p, ellipsePath(kDiscCentre, 94, 47.5), Metal::Silver, 2);
    fillSunken(p, ellipsePath(kDiscCentre, 91, 45.5), QColor(20, 18, 30), QColor(92, 88, 110));
}

QImage drawSkinBase() {
    QImage img = canvas(kSkinSize.width(), kSkinSize.height(), kGround);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    paintFrame(p);
    paintPageSurround(p);
    paintTitlePlate(p);
    paintRecesses(p);
    cornerOrnament(p);
    p.setTransform(QTransform(-1, 0, 0, 1, 800, 0));
    cornerOrnament(p);
    return img;
}

QImage withArt(const QImage& base, const SkinButton* hovered) {
    QImage img = base;
    QPainter p(&img);
    for (const SkinButton& b : kSkinButtons)
        paintArt(p, b.art, &b == hovered ? Metal::Silver : Metal::Gold);
    // A small jewel holds the four quarters of the disc together.
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath setting = ellipsePath(kDiscCentre, 6.5, 6.5);
    fillRaised(p, setting, Metal::Gold, 1.2);
    fillRaised(p, ellipsePath(kDiscCentre, 3.8, 3.8), Metal::Purple, 1);
    return img;
}

QImage drawBall(Metal metal) {
    QImage img = canvas(kBallSize.width(), kBallSize.height(), Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(22.5, 23.5);
    const qreal r = 21;
    QRadialGradient g(c + QPointF(-7, -8), r * 1.5);
    if (metal == Metal::Gold) {
        g.setColorAt(0, QColor(255, 250, 210));
        g.setColorAt(0.25, QColor(244, 206, 104));
        g.setColorAt(0.65, QColor(196, 138, 36));
        g.setColorAt(1, QColor(110, 70, 12));
    } else {
        g.setColorAt(0, QColor(246, 220, 255));
        g.setColorAt(0.25, QColor(176, 110, 224));
        g.setColorAt(0.65, QColor(106, 40, 156));
        g.setColorAt(1, QColor(46, 10, 76));
    }
    p.setPen(QPen(metal == Metal::Gold ? QColor(92, 58, 12) : QColor(40, 10, 60), 1));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    // A soft reflection along the lower rim.
    QRadialGradient low(c + QPointF(0, 14), 14);
    low.setColorAt(0, QColor(255, 255, 255, 80));
    low.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(low);
    p.drawEllipse(c, r - 1, r - 1);
    const bool gold = metal == Metal::Gold;
    embossedText(p, QRectF(0, 15, 45, 17), Qt::AlignCenter, "ПОИСК", makeFont("DejaVu Sans Condensed", 9),
                 gold ? kInk : QColor(255, 255, 255), gold ? kInkLight : QColor(40, 10, 60));
    return img;
}

// The face of letter button i.
QImage drawLetter(std::size_t i, bool mouseOver) {
    const QRect b = toRect(kLetters[i].rect);
    const QChar letter(static_cast<char16_t>(slovar::cp1251::toUnicode(slovar::kLetterPages[i].capital)));
    QImage img = canvas(b.width(), b.height(), Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal d = qMin(b.width(), b.height()) - 1;
    const QPointF c(b.width() / 2.0, b.height() / 2.0);
    const qreal r = d / 2;
    QLinearGradient rim(c - QPointF(r, r), c + QPointF(r, r));
    rim.setColorAt(0, QColor(252, 252, 255));
    rim.setColorAt(0.5, QColor(170, 174, 186));
    rim.setColorAt(1, QColor(96, 100, 112));
    p.setPen(QPen(QColor(84, 86, 98), 0.9));
    p.setBrush(rim);
    p.drawEllipse(c, r - 0.2, r - 0.2);
    QRadialGradient face(c + QPointF(-r * 0.35, -r * 0.4), r * 1.3);
    face.setColorAt(0, QColor(255, 255, 255));
    face.setColorAt(0.5, QColor(222, 225, 233));
    face.setColorAt(1, QColor(166, 170, 182));
    p.setPen(QPen(QColor(120, 124, 136, 160), 0.7));
    p.setBrush(face);
    p.drawEllipse(c, r - 2.4, r - 2.4);
    const QColor ink = mouseOver ? QColor(212, 16, 24) : QColor(88, 24, 130);
    embossedText(p, QRectF(0, 0, b.width(), b.height()).translated(0, 0.5), Qt::AlignCenter, QString(letter),
                 makeFont("DejaVu Sans", 12), ink, QColor(255, 255, 255, 200));
    p.end();
    return img;
}

}  // namespace

std::vector<NamedPicture> drawMainWindowPictures() {
    std::vector<NamedPicture> out;
    const QImage base = drawSkinBase();
    const QImage skin = withArt(base, nullptr);
    out.push_back({"skin", skin});

    for (const SkinButton& b : kSkinButtons) {
        QImage normal = cut(skin, b.rect);
        QImage over = cut(withArt(base, &b), b.rect);
        avoidColour(normal, b.key);
        avoidColour(over, b.key);
        out.push_back({QString::fromLatin1(b.name) + "_0", normal});
        out.push_back({QString::fromLatin1(b.name) + "_1", over});
    }

    const QString ball = QString::fromLatin1(skinlayout::kPanelButtons[skinlayout::kFindBall].name);
    out.push_back({ball + "_0", drawBall(Metal::Gold)});
    out.push_back({ball + "_1", drawBall(Metal::Purple)});

    for (std::size_t i = 0; i < std::size(kLetters); ++i) {
        const LetterButton& b = kLetters[i];
        for (const bool over : {false, true}) {
            QImage face = drawLetter(i, over);
            if (b.key != kWhite)
                avoidColour(face, b.key);
            out.push_back({QString::fromLatin1(b.picture) + (over ? "_1" : "_0"), face});
        }
    }
    return out;
}

QImage drawMainWindowPreview(const std::vector<NamedPicture>& pictures, bool mouseOver) {
    const auto find = [&pictures](const QString& name) -> QImage {
        for (const NamedPicture& pic : pictures)
            if (pic.name == name)
                return pic.image;
        return {};
    };
    const QString suffix = mouseOver ? "_1" : "_0";
    QImage img = canvas(skinlayout::kSkinPanel.width, skinlayout::kSkinPanel.height, Qt::black);
    QPainter p(&img);
    p.drawImage(0, 0, find("skin"));
    if (mouseOver)
        p.drawImage(kBallPos,
                    find(QString::fromLatin1(skinlayout::kPanelButtons[skinlayout::kFindBall].name) + suffix));
    for (const SkinButton& b : kSkinButtons)
        p.drawImage(b.rect.topLeft(), find(QString::fromLatin1(b.name) + suffix));
    // The page view with its flat border, then the panel of the mode shown.
    p.setPen(QColor(128, 128, 128));
    p.setBrush(Qt::white);
    p.drawRect(toRect(skinlayout::kPageView).adjusted(0, 0, -1, -1));
    p.setFont(makeFont("DejaVu Serif", 13, QFont::Normal));
    p.setPen(Qt::black);
    p.drawText(QRect(88, 66, 620, 300), Qt::AlignLeft | Qt::TextWordWrap,
               "АБАЖУР, -а, м. Колпак для лампы, отражающий и направляющий свет.");
    if (mouseOver) {
        p.fillRect(kCrosswordPanelRect, Qt::white);
        p.setPen(QColor(128, 128, 128));
        p.setBrush(Qt::NoBrush);
        p.drawRect(kCrosswordPanelRect.x() + 6, kCrosswordPanelRect.y() + 6, 128, 18);
        p.drawRect(kCrosswordPanelRect.x() + 6, kCrosswordPanelRect.y() + 30, 128, 60);
    } else {
        p.fillRect(toRect(skinlayout::kAlphabetPanel), Qt::white);
        for (const LetterButton& b : kLetters)
            p.drawImage(kAlphabetPanelPos + QPoint(b.rect.left, b.rect.top),
                        find(QString::fromLatin1(b.picture) + suffix));
    }
    return img;
}
