#include "messagebox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>

namespace slovar {

int execCentredOnScreen(QMessageBox& box) {
    box.setAttribute(Qt::WA_DontShowOnScreen, true);
    box.show();
    const QSize size = box.frameGeometry().size();
    box.hide();
    box.setAttribute(Qt::WA_DontShowOnScreen, false);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        box.move(area.x() + (area.width() - size.width()) / 2,
                 area.y() + (area.height() - size.height()) / 2);
    }
    return execRestoringActivation(box);
}

int execRestoringActivation(QDialog& dialog) {
    QPointer<QWidget> before = QApplication::activeWindow();
    const int result = dialog.exec();
    if (before) before->activateWindow();
    return result;
}

}  // namespace slovar
