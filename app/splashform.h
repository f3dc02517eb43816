#pragma once
// SplashForm: the borderless start-up window with its picture and the
// progress bar. Its shape is the picture without its pure
// green ground and the nearly green fringe. It is created and painted before
// anything else and destroyed by MainWindow's first show.

#include <QImage>
#include <QRegion>
#include <QWidget>

#include "assets/skinlayout.h"

namespace slovar {

class PictureWindow;
class ProgressFill;

class SplashForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = skinlayout::kSplash.width;
    static constexpr int kHeight = skinlayout::kSplash.height;

    explicit SplashForm(QWidget* parent = nullptr);
    ~SplashForm() override;

    // Places the window by the screen's size, shows it, waits (bounded) until
    // the window system has put it on the screen and paints it.
    void showAndPaint();
    // Handles pending window-system events (expose, paint), never user input.
    void handlePaintEvents();

    ProgressFill* progressBar = nullptr;

    // The one splash window while it exists, else nullptr.
    static SplashForm* current();

    // (W - 400) / 2, (H - 290) / 2 on whole numbers, negatives replaced by 0.
    static QPoint placement(QSize screen);
    // The pixels of the picture that are not green ground or its fringe.
    static QRegion shapeOf(const QImage& picture);
    static bool isGround(QRgb pixel);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void waitUntilExposed();

    PictureWindow* picture_;
    bool painted_ = false;  // painted while on the screen
};

// One step of the splash progress; nothing when no splash window exists.
void AdvanceSplashProgress();

}  // namespace slovar
