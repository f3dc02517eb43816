#pragma once
// Modal windows of the application: message boxes stand in the middle of the
// screen, and every modal window hands the activation back when it closes.

class QDialog;
class QMessageBox;

namespace slovar {

// Shows the box modally in the middle of the primary screen and returns its
// result. A message box settles its size only as it is shown, after Qt has
// placed it by its first guess; so it is measured off screen first. The
// window active before gets the activation back when the box closes.
int execCentredOnScreen(QMessageBox& box);

// Runs the dialog modally; the window that was active before becomes active
// again when it closes. Qt leaves that to the window manager, which may not
// do it (without one the activation goes nowhere).
int execRestoringActivation(QDialog& dialog);

}  // namespace slovar
