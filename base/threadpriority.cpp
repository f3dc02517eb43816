#include "base/threadpriority.h"

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace slovar {

void runBehindTheWindow([[maybe_unused]] int niceness) {
#ifdef __linux__
    // On Linux a thread's nice value is its own, set through its thread id.
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), niceness);
#endif
}

}  // namespace slovar
