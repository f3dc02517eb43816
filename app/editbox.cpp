#include "app/editbox.h"

#include <limits>

#include "app/uifont.h"
#include "app/zoom.h"

namespace slovar {

namespace {

QString boxStyle(qreal zoom) {
    const int line = zoom::scaled(1, zoom);
    return QStringLiteral(
               "QLineEdit { border: %1px solid black; background: white;"
               " color: black; padding: 0px %1px; }")
        .arg(line);
}

}  // namespace

EditBox::EditBox(const char* objectName, const char* accessibleName, QWidget* parent) : QLineEdit(parent) {
    setObjectName(QString::fromLatin1(objectName));
    setAccessibleName(QString::fromUtf8(accessibleName));
    setMaxLength(std::numeric_limits<int>::max());
    setFrame(false);
    setStyleSheet(boxStyle(1.0));
}

void EditBox::setZoom(qreal zoom) {
    setStyleSheet(boxStyle(zoom));
    // A box with a style sheet takes no font from its window: it is set here.
    setFont(zoom::scaledFont(uiFont(), zoom));
}

}  // namespace slovar
