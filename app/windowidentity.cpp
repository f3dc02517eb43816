#include "app/windowidentity.h"

#include <QGuiApplication>
#include <QPixmap>

#include "assets/slovarassets.h"

namespace slovar {

QIcon applicationIcon() {
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(assetPicture(QStringLiteral("icon-64"))));
    icon.addPixmap(QPixmap::fromImage(assetPicture(QStringLiteral("icon"))));
    return icon;
}

void setWindowIdentity() {
    // The window class is the application's name (Qt reads it when the first
    // window is made); the caption comes from the executable's name.
    QCoreApplication::setApplicationName(QString::fromLatin1(kWindowClass));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopFileName));
    QGuiApplication::setWindowIcon(applicationIcon());
}

}  // namespace slovar
