#pragma once
// The splash window's progress bar: range 0-100, step 10,
// the filled part from the left in a blue-to-black gradient of 16 bands, the
// rest white, a lowered bevel and the percentage centred, white over the
// filled part and black over the rest.

#include <QWidget>

namespace slovar {

class ProgressFill : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinimum = 0;
    static constexpr int kMaximum = 100;
    static constexpr int kStep = 10;
    static constexpr int kGradientColours = 16;

    explicit ProgressFill(QWidget* parent = nullptr);

    int position() const { return position_; }
    void setPosition(int position);
    // Position + Step, painted at once (no message loop runs during start-up).
    void stepIt();

    // Width of the filled part of an inner width at a position, rounded down.
    static int filledWidth(int innerWidth, int position);
    // Colour of gradient band i (0 = top) of kGradientColours.
    static QColor bandColour(int band);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int position_ = kMinimum;
};

}  // namespace slovar
