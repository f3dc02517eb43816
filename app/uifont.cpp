#include "app/uifont.h"

#include <QStringList>

namespace slovar {

namespace {
const QStringList kFamilies{QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")};
}

QFont uiFont() {
    QFont font;
    font.setFamilies(kFamilies);
    font.setPixelSize(11);
    return font;
}

QFont hintFont() {
    QFont font;
    font.setFamilies(kFamilies);
    font.setPointSize(8);
    return font;
}

}  // namespace slovar
