#include "messagebox.h"

#include <QGuiApplication>
#include <QMessageBox>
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
    return box.exec();
}

}  // namespace slovar
