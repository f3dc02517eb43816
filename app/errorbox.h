#pragma once
// The application's default error handler: every handler runs through
// guarded(), and an error it raises ends that handler and is reported in a
// message box (the message with its full stop, the application's title as
// caption, the error icon, one OK button); the program then goes on.

#include <QString>
#include <exception>
#include <string_view>

class QWidget;

namespace slovar {

// The caption of the box: the title made from the executable's path.
QString applicationCaption();

// Shows the box for a raw error message and waits until it is closed.
void showErrorBox(QWidget* parent, std::string_view message);

// Tests replace the box: the hook gets caption and text instead of a box.
using ErrorBoxHook = void (*)(const QString& caption, const QString& text);
ErrorBoxHook setErrorBoxHook(ErrorBoxHook hook);  // returns the previous one

template <class Handler>
void guarded(QWidget* parent, Handler&& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        showErrorBox(parent, error.what());
    } catch (...) {
        showErrorBox(parent, "Unknown error");
    }
}

}  // namespace slovar
