// Start-up: the splash window first, then the main window (whose creation
// reads the word index), the information window, and the message loop.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "accessibility.h"
#include "form1.h"
#include "splashform.h"

namespace {

bool variableSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

}  // namespace

int main(int argc, char** argv) {
    // Without a display Qt would abort with a core dump; say it plainly instead.
    if (!variableSet("QT_QPA_PLATFORM") && !variableSet("DISPLAY") && !variableSet("WAYLAND_DISPLAY")) {
        std::fputs("slovar: no display found; run it on a desktop or under xvfb-run\n", stderr);
        return 1;
    }

    QApplication application(argc, argv);  // the viewer reads no command line of its own
    slovar::installAccessibility();

    auto* splash = new slovar::SplashForm;  // destroyed by Form1's first show
    splash->showAndPaint();

    slovar::Form1 form1;  // creates Form3 at its end
    form1.showMaximized();
    return application.exec();
}
