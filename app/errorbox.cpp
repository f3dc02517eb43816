#include "app/errorbox.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "app/messagebox.h"
#include "base/messages.h"
#include "app/qtext.h"

namespace slovar {

namespace {
ErrorBoxHook errorBoxHook = nullptr;
}

QString applicationCaption() {
    const QByteArray path = QCoreApplication::applicationFilePath().toUtf8();
    return QString::fromStdString(applicationTitle(std::string_view(path.constData(), path.size())));
}

ErrorBoxHook setErrorBoxHook(ErrorBoxHook hook) {
    ErrorBoxHook previous = errorBoxHook;
    errorBoxHook = hook;
    return previous;
}

void showErrorBox(QWidget* parent, std::string_view message) {
    const QString caption = applicationCaption();
    const QString text = messageToQString(messageWithFullStop(message));
    if (errorBoxHook != nullptr) {
        errorBoxHook(caption, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);  // a file name is no markup
    box.setObjectName(QStringLiteral("ErrorBox"));
    execCentredOnScreen(box);
}

}  // namespace slovar
