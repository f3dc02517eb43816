#include "base/threadpriority.h"

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace slovar {

void runBehindTheWindow() {
#ifdef __linux__
    // On Linux a thread's nice value is its own, set through its thread id.
    constexpr int kBackgroundNice = 10;
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kBackgroundNice);
#endif
}

}  // namespace slovar
