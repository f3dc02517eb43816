// Checks the embedded pictures against what the windows rely on: sizes, 24-bit
// colour, key colours, the splash and information outlines, and that every
// skin button's normal face matches the skin beneath it.

#include "assets/skinlayoutqt.h"
#include "assets/slovarassets.h"

#include <QImage>
#include <QPainterPath>
#include <QTest>
#include <vector>

namespace {

QImage load(const QString& name) {
    QImage img = assetPicture(name);
    return img.convertToFormat(QImage::Format_RGB32);
}

int countRgb(const QImage& img, QRgb colour) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += (img.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
    return n;
}

struct Face {
    QString name;
    int width, height;
    QRgb key;
    bool keyIsGround;  // the key colour fills the ground round the button
    QPoint onSkin;     // where the button stands on the skin; (-1,-1) if elsewhere
};

constexpr QRgb kWhite = skinlayout::kWhite;
constexpr QPoint kOff(-1, -1);

// Every button face the windows load: the skin panel's buttons (cut from the
// skin but for the find ball), the letter buttons and the information
// window's OK.
std::vector<Face> faces() {
    std::vector<Face> out;
    for (int i = 0; i < skinlayout::kPanelButtonCount; ++i) {
        const skinlayout::Button& b = skinlayout::kPanelButtons[i];
        const bool ball = i == skinlayout::kFindBall;
        out.push_back({QString::fromLatin1(b.name), b.rect.width, b.rect.height, b.key, ball,
                       ball ? kOff : QPoint(b.rect.left, b.rect.top)});
    }
    // A letter whose key does not occur on its face reacts all over, white ground included.
    for (const skinlayout::LetterButton& b : skinlayout::kLetters)
        out.push_back(
            {QString::fromLatin1(b.picture), b.rect.width, b.rect.height, b.key, b.key == kWhite, kOff});
    // Its face is one pixel wider and taller than the button.
    const skinlayout::Button& ok = skinlayout::kInfoOk;
    out.push_back({QStringLiteral("info_ok"), ok.rect.width + 1, ok.rect.height + 1, ok.key, false, kOff});
    return out;
}

const std::vector<Face> kFaces = faces();

}  // namespace

class AssetCheck : public QObject {
    Q_OBJECT

private slots:
    void pictureSizes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        // clang-format off
        QTest::newRow("skin") << "skin" << QSize(skinlayout::kSkin.width, skinlayout::kSkin.height);
        QTest::newRow("splash") << "splash" << QSize(skinlayout::kSplash.width, skinlayout::kSplash.height);
        QTest::newRow("info") << "info" << QSize(skinlayout::kInfo.width, skinlayout::kInfo.height);
        QTest::newRow("icon") << "icon" << QSize(256, 256);
        QTest::newRow("icon-64") << "icon-64" << QSize(64, 64);
        // clang-format on
        for (const Face& f : kFaces)
            for (const char* face : {"_0", "_1"}) {
                const QString name = f.name + face;
                QTest::newRow(qPrintable(name)) << name << QSize(f.width, f.height);
            }
    }
    void pictureSizes() {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        const QImage img = assetPicture(name);
        QVERIFY2(!img.isNull(), qPrintable(name));
        QCOMPARE(img.size(), size);
        QVERIFY(!img.hasAlphaChannel());
        QCOMPARE(img.format(), QImage::Format_RGB32);  // stored ready to draw
        // Every picture but the icons (drawn large) has its twin drawn at 2x.
        if (name.startsWith(QLatin1String("icon")))
            return;
        const QImage twin = assetPicture(name + QStringLiteral("@2x"));
        QCOMPARE(twin.size(), size * 2);
        QVERIFY(!twin.hasAlphaChannel());
    }

    void keyColours_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<uint>("key");
        QTest::addColumn<bool>("keyIsGround");
        for (const Face& f : kFaces)
            for (const char* face : {"_0", "_1"}) {
                const QString name = f.name + face;
                QTest::newRow(qPrintable(name)) << name << uint(f.key) << f.keyIsGround;
            }
    }
    void keyColours() {
        QFETCH(QString, name);
        QFETCH(uint, key);
        QFETCH(bool, keyIsGround);
        const QImage img = load(name);
        const int keyed = countRgb(img, key);
        if (keyIsGround) {
            // The ground round the badge is the key and does not react...
            const int w = img.width() - 1, h = img.height() - 1;
            for (const QPoint corner : {QPoint(0, 0), QPoint(w, 0), QPoint(0, h), QPoint(w, h)})
                QCOMPARE(img.pixel(corner) & 0xffffff, key & 0xffffff);
            // ...while the badge itself does.
            QCOMPARE_NE(img.pixel(img.width() / 2, img.height() / 2) & 0xffffff, key & 0xffffff);
            QVERIFY(keyed < img.width() * img.height() / 2);
        } else {
            QVERIFY2(keyed <= 12, qPrintable(QString::number(keyed)));
        }
    }

    // The letter Ш keeps a pure white ground, which is not its key.
    void letterShGroundIsWhite() {
        for (const char* face : {"letter_26_0", "letter_26_1"})
            QCOMPARE(load(face).pixel(0, 0), kWhite);
    }

    // The skin buttons' normal faces are cut from the skin, so the window looks
    // the same with or without them; the mouse-over faces differ.
    void facesMatchSkin() {
        const QImage skin = load("skin");
        for (const Face& f : kFaces) {
            if (f.onSkin == kOff)
                continue;
            const QImage normal = load(f.name + "_0");
            const QImage over = load(f.name + "_1");
            int mismatched = 0, changed = 0;
            for (int y = 0; y < normal.height(); ++y)
                for (int x = 0; x < normal.width(); ++x) {
                    const QRgb s = skin.pixel(f.onSkin + QPoint(x, y));
                    const QRgb n = normal.pixel(x, y);
                    mismatched += qAbs(qRed(s) - qRed(n)) + qAbs(qGreen(s) - qGreen(n)) + qAbs(qBlue(s) - qBlue(n)) > 3;
                    changed += over.pixel(x, y) != n;
                }
            QVERIFY2(mismatched == 0, qPrintable(f.name));
            QVERIFY2(changed > normal.width() * normal.height() / 5, qPrintable(f.name));
        }
    }

    // The page view and the panels of the tray stand on white: the page above
    // the paging recess, the alphabet panel whole and the find ball's place up
    // to the rim of the mode disc.
    void skinWhiteAreas() {
        const QImage skin = load("skin");
        const QRect page = toRect(skinlayout::kPageView).adjusted(0, 0, 0, -21);
        const QRect ball = toRect(skinlayout::kPanelButtons[skinlayout::kFindBall].rect).adjusted(0, 0, -5, 0);
        for (const QRect r : {page, toRect(skinlayout::kAlphabetPanel), ball})
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    QVERIFY2(skin.pixel(x, y) == kWhite, qPrintable(QString("%1,%2").arg(x).arg(y)));
    }

    // The splash window's shape is read from the picture: pure green and the
    // nearly green fringe are outside, everything else inside.
    void splashOutline() {
        const QImage img = load("splash");
        QRect inside;
        int fringe = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb c = img.pixel(x, y);
                if (!skinlayout::isSplashGround(c))
                    inside |= QRect(x, y, 1, 1);
                else if ((c & 0xffffff) != 0x00ff00)
                    ++fringe;
            }
        QCOMPARE(inside, QRect(QPoint(5, 3), QPoint(395, 285)));
        QVERIFY(fringe > 200);
        const skinlayout::Rect& progress = skinlayout::kSplashProgress;
        for (int y = progress.top; y < progress.top + progress.height; ++y)
            for (int x = progress.left; x < progress.left + progress.width; ++x)
                QCOMPARE(img.pixel(x, y), kWhite);
    }

    // The information window's outline: the capsule joined to the oval, and
    // the flat ground exactly outside it.
    void infoOutline() {
        const QImage img = load("info");
        const QRgb ground = img.pixel(0, 0);
        const QRectF capsule = toRectF(skinlayout::kInfoCapsule);
        QPainterPath outline;
        outline.addRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
        outline.addEllipse(toRectF(skinlayout::kInfoOval));
        outline.setFillRule(Qt::WindingFill);
        QRect inside;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const bool in = outline.contains(QPointF(x + 0.5, y + 0.5));
                QVERIFY2(in == (img.pixel(x, y) != ground), qPrintable(QString("%1,%2").arg(x).arg(y)));
                if (in)
                    inside |= QRect(x, y, 1, 1);
            }
        QCOMPARE(inside, QRect(QPoint(8, 6), QPoint(442, 269)));
    }
};

QTEST_GUILESS_MAIN(AssetCheck)
#include "assetcheck.moc"
