#pragma once
// The information window: a borderless 450 x 276 picture whose outline is the
// capsule along its top joined to the oval below it. Opened modally by the
// main window, dragged with any mouse button, closed (as cancelled, only
// hidden) by its one button, Escape or Enter. Under the program's own text
// it names the dictionary shown, when the dictionary names itself.

#include <QDialog>

class QLabel;

#include "assets/skinlayout.h"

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
    QLabel* dictionaryName = nullptr;  // hidden while the dictionary has no name

    // The dictionary's own name; one too long for its line is cut with "…"
    // and shows whole as a tooltip.
    void setDictionaryName(const QString& name);
    // Draws the window at a zoom (zoom.h); the next show centres it again.
    void setZoom(qreal zoom);
    qreal zoom() const { return zoom_; }

    // Shows the window modally and returns when it is closed. The first time
    // it is centred on the screen; later it opens where it was left.
    int showModalWindow();

    // (W - 450) / 2, (H - 276) / 2 rounded down, never less than 0.
    // (A window of another size, at a zoom, is centred the same way.)
    static QPoint firstPlacement(QSize screen, QSize window = QSize(kWidth, kHeight));
    // The capsule (29,6)-(421,42) with round ends united with the oval
    // (8,23)-(442,269).
    static QRegion outline(qreal zoom = 1.0);

public slots:
    void onOk();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void placeDictionaryName();

    PictureWindow* picture_;
    bool placed_ = false;
    qreal zoom_ = 1.0;
    QString dictionaryName_;
};

}  // namespace slovar
