#pragma once
// Message boxes of the application stand in the middle of the screen.

class QMessageBox;

namespace slovar {

// Shows the box modally in the middle of the primary screen and returns its
// result. A message box settles its size only as it is shown, after Qt has
// placed it by its first guess; so it is measured off screen first. The
// window active before gets the activation back when the box closes.
int execCentredOnScreen(QMessageBox& box);

}  // namespace slovar
