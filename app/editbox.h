#pragma once
// An edit box of the main window: a black line round white, the window's
// font and no length limit (Qt's default would cut text at 32767). At a zoom
// its line and font are that much larger.

#include <QLineEdit>

namespace slovar {

class EditBox : public QLineEdit {
public:
    EditBox(const char* objectName, const char* accessibleName, QWidget* parent);

    void setZoom(qreal zoom);
};

}  // namespace slovar
