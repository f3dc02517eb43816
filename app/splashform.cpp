#include "app/splashform.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QWindow>

#include "app/errorbox.h"
#include "app/picturewindow.h"
#include "app/progressfill.h"
#include "assets/skinlayout.h"
#include "assets/slovarassets.h"
#include "app/uifont.h"

namespace slovar {

namespace {

SplashForm* theSplash = nullptr;

constexpr QRect kProgressRect(skinlayout::kSplashProgress.left, skinlayout::kSplashProgress.top,
                              skinlayout::kSplashProgress.width, skinlayout::kSplashProgress.height);

// How long the splash waits for the window manager to put it on the screen
// before loading starts all the same.
constexpr int kExposeWaitMs = 3000;
constexpr int kExposePollMs = 5;

}  // namespace

SplashForm::SplashForm(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("SplashForm"));
    setAccessibleName(QStringLiteral("Идет загрузка"));
    setWindowTitle(applicationCaption());
    setFont(uiFont());
    picture_ = new PictureWindow(this, QStringLiteral("splash"), PictureWindow::Drag::No);
    setFixedSize(kWidth, kHeight);
    picture_->setOutline(shapeOf(picture_->picture()));

    progressBar = new ProgressFill(this);
    progressBar->setGeometry(kProgressRect);
    theSplash = this;
}

SplashForm::~SplashForm() {
    if (theSplash == this)
        theSplash = nullptr;
}

SplashForm* SplashForm::current() { return theSplash; }

QPoint SplashForm::placement(QSize screen) {
    const int left = (screen.width() - kWidth) / 2;
    const int top = (screen.height() - kHeight) / 2;
    return {left < 0 ? 0 : left, top < 0 ? 0 : top};
}

bool SplashForm::isGround(QRgb pixel) { return skinlayout::isSplashGround(pixel); }

QRegion SplashForm::shapeOf(const QImage& picture) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    QImage mask(rgb.size(), QImage::Format_Mono);
    mask.setColor(0, qRgb(255, 255, 255));  // bit 0: outside
    mask.setColor(1, qRgb(0, 0, 0));        // bit 1: inside
    mask.fill(0);
    // Bit by bit into the lines, the first pixel in the highest bit: the
    // splash is shaped while the user waits for it.
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* bits = mask.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x)
            if (!isGround(line[x]))
                bits[x >> 3] |= static_cast<uchar>(0x80 >> (x & 7));
    }
    return QRegion(QBitmap::fromImage(mask));
}

void SplashForm::showAndPaint() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    move(placement(screen ? screen->geometry().size() : QSize()));
    show();
    waitUntilExposed();
    repaint();
    handlePaintEvents();
}

void SplashForm::waitUntilExposed() {
    // A window manager maps the window when it gets round to it; what is
    // painted before that is lost. Until then only the window system's own
    // events are handled: user input stays queued for the main window.
    QElapsedTimer waited;
    waited.start();
    while (!painted_ || !windowHandle() || !windowHandle()->isExposed()) {
        if (waited.elapsed() >= kExposeWaitMs)
            break;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(kExposePollMs);
    }
}

void SplashForm::handlePaintEvents() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

void SplashForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    picture_->paint(painter);
    if (windowHandle() && windowHandle()->isExposed())
        painted_ = true;
}

void AdvanceSplashProgress() {
    if (theSplash == nullptr)
        return;
    theSplash->progressBar->stepIt();
    // A window manager may expose the window again (late mapping, a frame
    // put round it): repaint what it asks for before the loading goes on.
    theSplash->handlePaintEvents();
}

}  // namespace slovar
