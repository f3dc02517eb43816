/*
 * Shows a modal information message, unless a hook is set, which then receives the text instead.
 */
#include "app/infobox.h"

#include <QMessageBox>
#include <utility>

#include "app/messagebox.h"

namespace slovar {

namespace {
// A function-local static, built on first use, so it is ready whenever it is called.
InformationHook& hook() {
    static InformationHook current;
    return current;
}
}  // namespace

InformationHook setInformationHook(InformationHook next) { return std::exchange(hook(), std::move(next)); }

void showInformation(const QString& text) {
    if (hook()) {
        hook()(text);
        return;
    }
    QMessageBox box(QMessageBox::Information, QStringLiteral("Information"), text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setObjectName(QStringLiteral("informationBox"));
    execCentredOnScreen(box);
}

}  // namespace slovar
