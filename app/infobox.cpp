#include "infobox.h"

#include <QMessageBox>
#include <utility>

namespace slovar {

namespace {
InformationHook& hook() {
    static InformationHook current;
    return current;
}
}  // namespace

InformationHook setInformationHook(InformationHook next) {
    return std::exchange(hook(), std::move(next));
}

void showInformation(const QString& text) {
    if (hook()) {
        hook()(text);
        return;
    }
    // No parent: a parentless box is centred on the screen, not on a window.
    QMessageBox box(QMessageBox::Information, QStringLiteral("Information"), text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setObjectName(QStringLiteral("informationBox"));
    box.exec();
}

}  // namespace slovar
