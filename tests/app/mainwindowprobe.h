#pragma once
// The tests' one way into the main window: its private part (its controls,
// the session it shows, the hits of its two searches) and its page load by
// file name. Everything else a test does goes through the window's public
// actions and its keys. Benchmarks that drive the window use it too.

#include <string>

#include "app/editbox.h"
#include "app/hitcount.h"
#include "app/listbox.h"
#include "app/mainwindow.h"
#include "app/mainwindowprivate.h"

namespace slovar {

class MainWindowProbe {
public:
    static MainWindowPrivate& of(const MainWindow& window) { return *window.d; }
    // Reads the page of that bare name in the volume on show, the viewer emptied first.
    static void loadPage(MainWindow& window, const std::string& file) { window.loadPage(file, true); }
};

// inside(form).pageView, inside(form).session ...
inline MainWindowPrivate& inside(const MainWindow& window) { return MainWindowProbe::of(window); }

}  // namespace slovar
