// Checks the embedded pictures against what the windows rely on: sizes, 24-bit
// colour, key colours, the splash and information outlines, and that every
// skin button's normal face matches the skin beneath it.

#include "slovarassets.h"

#include <QFile>
#include <QImage>
#include <QPainterPath>
#include <QTest>

namespace {

QImage load(const QString &name)
{
    QImage img(assetPath(name));
    return img.convertToFormat(QImage::Format_RGB32);
}

int countRgb(const QImage &img, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += (img.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
    return n;
}

bool nearlyGreen(QRgb c)
{
    return qGreen(c) > 200 && qRed(c) < 60 && qBlue(c) < 60;
}

struct Face {
    const char *name;
    int width, height;
    QRgb key;
    bool keyIsGround; // the key colour fills the ground round the button
    QPoint onSkin;    // where the button stands on the skin; (-1,-1) if elsewhere
};

constexpr QRgb kBlack = 0xff000000, kWhite = 0xffffffff;
constexpr QPoint kOff(-1, -1);

const Face kFaces[] = {
    {"LMDMMButton6", 47, 35, kBlack, false, {316, 376}},
    {"LMDMMButton5", 79, 35, qRgb(215, 215, 215), false, {360, 376}},
    {"LMDMMButton7", 47, 35, kBlack, false, {438, 376}},
    {"LMDMMButton10", 55, 21, kBlack, false, {732, 78}},
    {"LMDMMButton11", 55, 21, kBlack, false, {732, 110}},
    {"LMDMMButton1", 93, 45, qRgb(231, 231, 231), false, {426, 424}},
    {"LMDMMButton2", 97, 45, qRgb(231, 101, 26), false, {518, 424}},
    {"LMDMMButton3", 95, 45, qRgb(231, 101, 26), false, {426, 468}},
    {"LMDMMButton4", 97, 43, qRgb(231, 101, 26), false, {518, 468}},
    {"LMDMMButton41", 45, 47, kWhite, true, kOff},
    {"LMDMMButton12", 25, 25, kWhite, true, kOff}, {"LMDMMButton13", 25, 23, kWhite, true, kOff},
    {"LMDMMButton14", 25, 25, kWhite, true, kOff}, {"LMDMMButton15", 25, 25, kWhite, true, kOff},
    {"LMDMMButton16", 23, 23, kWhite, true, kOff}, {"LMDMMButton17", 23, 23, kWhite, true, kOff},
    {"LMDMMButton42", 23, 23, kWhite, true, kOff}, {"LMDMMButton18", 23, 23, kWhite, true, kOff},
    {"LMDMMButton19", 23, 23, kWhite, true, kOff}, {"LMDMMButton20", 23, 23, kWhite, true, kOff},
    {"LMDMMButton21", 23, 23, kWhite, true, kOff}, {"LMDMMButton22", 23, 23, kWhite, true, kOff},
    {"LMDMMButton23", 23, 23, kWhite, true, kOff}, {"LMDMMButton24", 23, 23, kWhite, true, kOff},
    {"LMDMMButton25", 25, 23, kWhite, true, kOff}, {"LMDMMButton26", 23, 23, kWhite, true, kOff},
    {"LMDMMButton27", 23, 23, kWhite, true, kOff}, {"LMDMMButton28", 23, 21, kWhite, true, kOff},
    {"LMDMMButton29", 23, 23, kWhite, true, kOff}, {"LMDMMButton30", 23, 23, kWhite, true, kOff},
    {"LMDMMButton31", 23, 23, kWhite, true, kOff}, {"LMDMMButton32", 23, 23, kWhite, true, kOff},
    {"LMDMMButton33", 23, 23, kWhite, true, kOff}, {"LMDMMButton34", 23, 23, kWhite, true, kOff},
    {"LMDMMButton35", 23, 23, kWhite, true, kOff},
    // Its key does not occur, so the whole face, white ground included, reacts.
    {"LMDMMButton36", 23, 23, qRgb(249, 247, 251), false, kOff},
    {"LMDMMButton37", 23, 23, kWhite, true, kOff}, {"LMDMMButton38", 23, 23, kWhite, true, kOff},
    {"LMDMMButton39", 21, 23, kWhite, true, kOff}, {"LMDMMButton40", 23, 23, kWhite, true, kOff},
    {"info_ok", 104, 46, qRgb(161, 154, 202), false, kOff},
};

} // namespace

class AssetCheck : public QObject {
    Q_OBJECT

private slots:
    void pictureSizes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::newRow("skin") << "skin" << QSize(800, 544);
        QTest::newRow("splash") << "splash" << QSize(400, 290);
        QTest::newRow("info") << "info" << QSize(450, 276);
        QTest::newRow("icon") << "icon" << QSize(256, 256);
        QTest::newRow("icon-64") << "icon-64" << QSize(64, 64);
        for (const Face &f : kFaces)
            for (const char *face : {"_0", "_1"}) {
                const QString name = QString::fromLatin1(f.name) + face;
                QTest::newRow(qPrintable(name)) << name << QSize(f.width, f.height);
            }
    }
    void pictureSizes()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QVERIFY2(QFile::exists(assetPath(name)), qPrintable(name));
        const QImage img(assetPath(name));
        QCOMPARE(img.size(), size);
        QVERIFY(!img.hasAlphaChannel());
        QCOMPARE(img.depth(), 32); // Qt reads 24-bit PNGs as RGB32
        // Every picture but the icons (drawn large) has its twin drawn at 2x.
        if (name.startsWith(QLatin1String("icon")))
            return;
        const QImage twin(assetPath(name + QStringLiteral("@2x")));
        QCOMPARE(twin.size(), size * 2);
        QVERIFY(!twin.hasAlphaChannel());
    }

    void keyColours_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<uint>("key");
        QTest::addColumn<bool>("keyIsGround");
        for (const Face &f : kFaces)
            for (const char *face : {"_0", "_1"}) {
                const QString name = QString::fromLatin1(f.name) + face;
                QTest::newRow(qPrintable(name)) << name << uint(f.key) << f.keyIsGround;
            }
    }
    void keyColours()
    {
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
    void letterShGroundIsWhite()
    {
        for (const char *face : {"LMDMMButton36_0", "LMDMMButton36_1"})
            QCOMPARE(load(face).pixel(0, 0), kWhite);
    }

    // The skin buttons' normal faces are cut from the skin, so the window looks
    // the same with or without them; the mouse-over faces differ.
    void facesMatchSkin()
    {
        const QImage skin = load("skin");
        for (const Face &f : kFaces) {
            if (f.onSkin == kOff)
                continue;
            const QImage normal = load(QString::fromLatin1(f.name) + "_0");
            const QImage over = load(QString::fromLatin1(f.name) + "_1");
            int mismatched = 0, changed = 0;
            for (int y = 0; y < normal.height(); ++y)
                for (int x = 0; x < normal.width(); ++x) {
                    const QRgb s = skin.pixel(f.onSkin + QPoint(x, y));
                    const QRgb n = normal.pixel(x, y);
                    mismatched += qAbs(qRed(s) - qRed(n)) + qAbs(qGreen(s) - qGreen(n)) + qAbs(qBlue(s) - qBlue(n)) > 3;
                    changed += over.pixel(x, y) != n;
                }
            QVERIFY2(mismatched == 0, f.name);
            QVERIFY2(changed > normal.width() * normal.height() / 5, f.name);
        }
    }

    // RichEdit1 and the panels of the tray stand on white.
    void skinWhiteAreas()
    {
        const QImage skin = load("skin");
        for (const QRect r : {QRect(78, 58, 641, 300), QRect(192, 428, 231, 85), QRect(378, 470, 40, 47)})
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    QVERIFY2(skin.pixel(x, y) == kWhite, qPrintable(QString("%1,%2").arg(x).arg(y)));
    }

    // The splash window's shape is read from the picture: pure green and the
    // nearly green fringe are outside, everything else inside.
    void splashOutline()
    {
        const QImage img = load("splash");
        QRect inside;
        int fringe = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb c = img.pixel(x, y);
                if (!nearlyGreen(c))
                    inside |= QRect(x, y, 1, 1);
                else if ((c & 0xffffff) != 0x00ff00)
                    ++fringe;
            }
        QCOMPARE(inside, QRect(QPoint(5, 3), QPoint(395, 285)));
        QVERIFY(fringe > 200);
        for (int y = 248; y < 263; ++y)
            for (int x = 126; x < 271; ++x)
                QCOMPARE(img.pixel(x, y), kWhite);
    }

    // The information window's outline: the capsule joined to the oval, and
    // the flat ground exactly outside it.
    void infoOutline()
    {
        const QImage img = load("info");
        const QRgb ground = img.pixel(0, 0);
        QPainterPath outline;
        outline.addRoundedRect(QRectF(29, 6, 393, 37), 18.5, 18.5);
        outline.addEllipse(QRectF(8, 23, 435, 247));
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
