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

// Keeps the box within the screen: a line too wide for it is elided in its
// middle and a text of very many lines loses lines from its middle; Ctrl+C
// copies the full text all the same. execCentredOnScreen does this first.
void fitToScreen(QMessageBox& box);

// Runs the dialog modally; the window that was active before becomes active
// again when it closes. Qt leaves that to the window manager, which may not
// do it (without one the activation goes nowhere).
int execRestoringActivation(QDialog& dialog);

}  // namespace slovar
