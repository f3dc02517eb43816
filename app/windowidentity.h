#pragma once
// What the desktop knows the viewer by: the window class that the desktop
// entry's StartupWMClass names (so that task switchers show the entry's name
// and icon), the desktop file's name, and the icon every window carries.
// Window titles are the application's title, the caption of its error boxes.

#include <QIcon>

namespace slovar {

// WM_CLASS is "<executable name>", "Slovar"; the desktop entry says StartupWMClass=Slovar.
inline constexpr char kWindowClass[] = "Slovar";
inline constexpr char kDesktopFileName[] = "slovar";

// Sets the class, the desktop file's name and the icon for every window;
// call before the first window is created.
void setWindowIdentity();

QIcon applicationIcon();

}  // namespace slovar
