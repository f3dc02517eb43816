#pragma once
// Background threads below the window's own work.

namespace slovar {

// Lowers the calling thread to a nice value, 10 unless told. Qt's thread
// priorities change nothing under Linux's normal scheduling, but a thread's
// nice value does: a thread that indexes, reads or plans a page in the
// background then takes the processor only when the window does not want
// it, and typing stays quick while it runs. Elsewhere it does nothing.
void runBehindTheWindow(int niceness = 10);

}  // namespace slovar
