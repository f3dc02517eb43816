#pragma once
// The "Information" box: modal, information icon, one "OK" button, centred on
// the screen. Tests replace the box with a hook that records the text.

#include <QString>
#include <functional>

namespace slovar {

using InformationHook = std::function<void(const QString& text)>;

// Shows the box (or calls the hook when one is set) and returns when it closes.
void showInformation(const QString& text);

// Replaces the box; an empty hook restores it. Returns the previous hook.
InformationHook setInformationHook(InformationHook hook);

}  // namespace slovar
