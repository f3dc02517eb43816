#pragma once
// Screen readers and outside test tools see every image button as a push
// button with a press action; the other controls carry their names already.

namespace slovar {

// Registers the accessible interface of ImageButton; safe to call repeatedly.
void installAccessibility();

}  // namespace slovar
