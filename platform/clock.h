// The clock the backends pace themselves by: monotonic, so that a change of the time of day
// never stretches or cuts a wait.
#pragma once

#include <time.h>

namespace platform {

// Microseconds since an arbitrary fixed point; only differences mean anything.
inline long long monotonicus() {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

}  // namespace platform
