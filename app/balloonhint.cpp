/*
 * Shows tooltips as a balloon whose pointer ends at the mouse. attach() puts a filter on a
 * control; its events start or stop the show timer, and when that fires, showHint() measures the
 * text, picks a side and shows the window. Sizes are kept unzoomed in the members, and
 * paintEvent() scales them up while drawing. resting_ and shownForResting_ remember which control
 * the pointer is on and whether its hint is used up.
 */
#include "app/balloonhint.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <algorithm>

#include "app/uifont.h"
#include "app/zoom.h"

namespace slovar {

namespace balloon {

// Short texts are widened to the minimum; the extras are added after that.
QSize windowSize(QSize text) {
    return {std::max(text.width(), kMinTextWidth) + kExtraWidth, text.height() + kExtraHeight};
}

int wrapWidth(QSize screen) { return screen.width() / 4; }

// The name says where the balloon lies from the mouse, which is always at one of its corners.
QRect rectFor(Placement placement, QPoint mouse, QSize size) {
    switch (placement) {
    case Placement::AboveRight:
        return {QPoint(mouse.x(), mouse.y() - size.height()), size};
    case Placement::BelowLeft:
        return {QPoint(mouse.x() - size.width(), mouse.y()), size};
    case Placement::BelowRight:
        return {mouse, size};
    case Placement::AboveLeft:
        return {QPoint(mouse.x() - size.width(), mouse.y() - size.height()), size};
    }
    return {mouse, size};
}

// The first placement that fits wholly on the screen wins. With the mouse at (1900, 500), a 200 by
// 100 balloon and a 1920 by 1080 screen, AboveRight would run past the right edge, so BelowLeft is
// taken, from (1700, 500). If none fits, AboveLeft is used all the same.
Placement choose(QPoint mouse, QSize size, const QRect& screen) {
    constexpr Placement order[] = {Placement::AboveRight, Placement::BelowLeft, Placement::BelowRight,
                                   Placement::AboveLeft};
    for (Placement p : order)
        if (screen.contains(rectFor(p, mouse, size)))
            return p;
    return Placement::AboveLeft;
}

}  // namespace balloon

BalloonHint::BalloonHint(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("hint"));
    setWindowTitle(QStringLiteral("hint"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The balloon touches the pointer, so mouse events must pass through it to the control.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(hintFont());
    showTimer_.setSingleShot(true);
    showTimer_.setInterval(balloon::kShowDelayMs);
    hideTimer_.setSingleShot(true);
    hideTimer_.setInterval(balloon::kHideDelayMs);
    connect(&showTimer_, &QTimer::timeout, this, [this] {
        // The control may have been hidden or left during the delay.
        if (resting_ && resting_->isVisible()) {
            showHint(resting_->toolTip(), QCursor::pos());
            shownForResting_ = true;
        }
    });
    connect(&hideTimer_, &QTimer::timeout, this, &BalloonHint::hideHint);
}

void BalloonHint::attach(QWidget* control) {
    // Makes Qt send HoverMove even while no button is held.
    control->setAttribute(Qt::WA_Hover);
    control->installEventFilter(this);
}

bool BalloonHint::eventFilter(QObject* watched, QEvent* event) {
    auto* control = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::ToolTip:
        return true;  // the balloon takes the place of the platform's tooltip
    case QEvent::Enter:
    case QEvent::HoverMove:
    case QEvent::MouseMove:
        if (control && control != resting_)
            restAt(control);
        else if (control && !shownForResting_ && !isVisible())
            showTimer_.start();
        break;
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Hide:
        showTimer_.stop();
        hideHint();
        // Leaving forgets the control, so coming back counts as a new rest. A click keeps it but
        // marks its hint as used.
        if (event->type() == QEvent::Leave || event->type() == QEvent::Hide)
            resting_ = nullptr;
        else
            shownForResting_ = true;  // no hint again until the pointer comes back
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void BalloonHint::restAt(QWidget* control) {
    hideHint();
    resting_ = control;
    shownForResting_ = false;
    showTimer_.start();
}

void BalloonHint::hideHint() {
    hideTimer_.stop();
    hide();
}

void BalloonHint::showHint(const QString& text, QPoint mouse) {
    QScreen* screen = QGuiApplication::screenAt(mouse);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 640, 480);

    text_ = text;
    const QFontMetrics metrics(font());
    // Measured at 1x and drawn at the zoom.
    const int wrap = static_cast<int>(balloon::wrapWidth(screenRect.size()) / zoom_);
    const QRect bounds = metrics.boundingRect(QRect(0, 0, wrap, 100000), Qt::TextWordWrap | Qt::TextHideMnemonic, text);
    balloonSize_ = balloon::windowSize(bounds.size());
    const QSize size = zoom::scaled(balloonSize_, zoom_);
    placement_ = balloon::choose(mouse, size, screenRect);
    const QRect window = balloon::rectFor(placement_, mouse, size);

    // Below the mouse, the pointer is at the top and pushes the body down by its depth; above, it
    // hangs under the body, which starts at 0.
    const bool below = placement_ == balloon::Placement::BelowLeft || placement_ == balloon::Placement::BelowRight;
    const int bodyTop = below ? balloon::kPointerDepth : 0;
    const int bodyWidth = balloonSize_.width() - balloon::kShadow;
    const int bodyHeight = balloonSize_.height() - balloon::kShadow - balloon::kPointerDepth;
    textRect_ = QRect(0, bodyTop, bodyWidth, bodyHeight);

    // Grabbed before show(), or the balloon itself could be in the picture. It serves as the
    // background around the rounded shape.
    beneath_ = screen ? screen->grabWindow(0, window.x(), window.y(), size.width(), size.height()) : QPixmap();
    setGeometry(window);
    show();
    raise();
    update();
    hideTimer_.start();
}

// Uses textRect_, placement_ and balloonSize_, so showHint() must have set them.
QPainterPath BalloonHint::balloonPath() const {
    const int r = balloon::kCornerDiameter;
    QPainterPath body;
    body.addRoundedRect(QRectF(textRect_).adjusted(0.5, 0.5, -0.5, -0.5), r / 2.0, r / 2.0);

    // The pointer leaves the side of the body that faces the mouse and ends at
    // the window's corner nearest the mouse.
    const bool below = placement_ == balloon::Placement::BelowLeft || placement_ == balloon::Placement::BelowRight;
    const bool right = placement_ == balloon::Placement::AboveRight || placement_ == balloon::Placement::BelowRight;
    // The pointer's base lies slightly inside the body, so that united() melts the two into one
    // outline with no line between them.
    const qreal edgeY = below ? textRect_.top() + 1.0 : textRect_.bottom();
    const qreal tipY = below ? 0.5 : balloonSize_.height() - balloon::kShadow - 0.5;
    const qreal tipX = right ? 0.5 : textRect_.right();
    const qreal baseStart = right ? r / 2.0 : textRect_.right() - r / 2.0 - balloon::kPointerBase;
    QPainterPath pointer;
    pointer.moveTo(baseStart, edgeY);
    pointer.lineTo(tipX, tipY);
    pointer.lineTo(baseStart + balloon::kPointerBase, edgeY);
    pointer.closeSubpath();
    return body.united(pointer);
}

// The picture of the screen is drawn before scaling, as it was grabbed at the zoomed size;
// everything after it uses unzoomed measures. The shadow is the same path, offset, and goes first
// so that the balloon covers it.
void BalloonHint::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!beneath_.isNull())
        painter.drawPixmap(0, 0, beneath_);
    else
        painter.fillRect(rect(), palette().color(QPalette::Window));
    if (zoom_ != 1.0)
        painter.scale(zoom_, zoom_);

    const QPainterPath path = balloonPath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::Dark));
    painter.drawPath(path.translated(balloon::kShadow, balloon::kShadow));
    painter.setBrush(palette().color(QPalette::ToolTipBase));
    painter.setPen(QPen(Qt::black, 1));
    painter.drawPath(path);

    painter.setPen(palette().color(QPalette::ToolTipText));
    const QRect textArea = textRect_.adjusted(11, 4, -11, -4);
    painter.drawText(textArea, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextHideMnemonic, text_);
}

}  // namespace slovar
