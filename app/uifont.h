#pragma once
// The window font: "MS Sans Serif", 11 pixels, with a Cyrillic font that
// exists on Linux behind it; nothing follows the system's font size.

#include <QFont>

namespace slovar {

QFont uiFont();
QFont hintFont();  // "MS Sans Serif", 8 points, for the balloon hints

}  // namespace slovar
