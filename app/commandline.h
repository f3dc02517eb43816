#pragma once
// The viewer's command line: `slovar [FOLDER]`. FOLDER holds the dictionary
// (its text/ and data/); without it the dictionary is read from the folder of
// the executable. Qt's own options (-platform, -display, ...) are taken out by
// the application object before this reads what is left.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace slovar {

struct StartupArguments {
    QString appDir;     // absolute, with its trailing '/'; empty: the executable's folder
    bool help = false;  // --help: print the usage line and end
    QString error;      // not empty: print it with the usage line and end with 2
};

// arguments: the program name first, as QCoreApplication::arguments() gives them.
StartupArguments parseStartupArguments(const QStringList& arguments);

QString usageLine();

// The platform plugin to ask for when the user named none: in a Wayland
// session that also offers X11 (XWayland), xcb, where windows can place
// themselves, take the skin's shapes and be dragged; otherwise nothing (Qt
// chooses, which is Wayland itself when only Wayland is there).
QByteArray preferredPlatform(const QByteArray& qpaPlatform, const QByteArray& display,
                             const QByteArray& waylandDisplay);

}  // namespace slovar
