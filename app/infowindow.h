#pragma once
// The information window: a borderless 450 x 276 picture whose outline is the
// capsule along its top joined to the oval below it. Opened modally by the
// main window, dragged with any mouse button, closed (as cancelled, only
// hidden) by its one button.

#include <QDialog>

#include "skinlayout.h"

namespace slovar {

class ImageButton;
class PictureWindow;

class InfoWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = skinlayout::kInfo.width;
    static constexpr int kHeight = skinlayout::kInfo.height;

    explicit InfoWindow(QWidget* parent = nullptr);

    ImageButton* okButton = nullptr;

    // Shows the window modally and returns when it is closed. The first time
    // it is centred on the screen; later it opens where it was left.
    int showModalWindow();

    // (W - 450) / 2, (H - 276) / 2 rounded down, never less than 0.
    static QPoint firstPlacement(QSize screen);
    // The capsule (29,6)-(421,42) with round ends united with the oval
    // (8,23)-(442,269).
    static QRegion outline();

public slots:
    void onOk();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    PictureWindow* picture_;
    bool placed_ = false;
};

}  // namespace slovar
