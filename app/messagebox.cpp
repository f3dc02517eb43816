#include "app/messagebox.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <algorithm>

namespace slovar {

namespace {

// Room left beside the icon and the margins of a box, and the most lines kept.
constexpr int kBoxFrameAllowance = 200;
constexpr int kMaxTextWidth = 800;
constexpr int kMaxLines = 24;

// Copies the full text, which the box may show shortened.
class FullTextCopy : public QObject {
public:
    FullTextCopy(QString text, QObject* box) : QObject(box), text_(std::move(text)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy))
            return false;
        if (event->type() == QEvent::KeyPress)
            QGuiApplication::clipboard()->setText(text_);
        event->accept();
        return true;
    }

private:
    QString text_;
};

}  // namespace

void fitToScreen(QMessageBox& box) {
    const QString full = box.text();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->availableGeometry().width() : kMaxTextWidth;
    const int room = std::clamp(screenWidth - kBoxFrameAllowance, kBoxFrameAllowance, kMaxTextWidth);
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QFontMetrics metrics = label ? label->fontMetrics() : box.fontMetrics();

    QStringList lines = full.split(QLatin1Char('\n'));
    if (lines.size() > kMaxLines) {
        const QStringList tail = lines.mid(lines.size() - kMaxLines / 2);
        lines = lines.mid(0, kMaxLines / 2 - 1);
        lines << QStringLiteral("…") << tail;
    }
    for (QString& line : lines) {
        if (metrics.horizontalAdvance(line) > room)
            line = metrics.elidedText(line, Qt::ElideMiddle, room);
    }
    const QString shown = lines.join(QLatin1Char('\n'));
    if (shown == full)
        return;
    box.setText(shown);
    // On the box and on whichever of its controls holds the focus.
    auto* copy = new FullTextCopy(full, &box);
    box.installEventFilter(copy);
    for (QWidget* child : box.findChildren<QWidget*>())
        child->installEventFilter(copy);
}

int execCentredOnScreen(QMessageBox& box) {
    fitToScreen(box);
    box.setAttribute(Qt::WA_DontShowOnScreen, true);
    box.show();
    const QSize size = box.frameGeometry().size();
    box.hide();
    box.setAttribute(Qt::WA_DontShowOnScreen, false);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        box.move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
    }
    return execRestoringActivation(box);
}

int execRestoringActivation(QDialog& dialog) {
    QPointer<QWidget> before = QApplication::activeWindow();
    const int result = dialog.exec();
    if (before)
        before->activateWindow();
    return result;
}

}  // namespace slovar
