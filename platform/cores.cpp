/*
 * Counts the processors in the affinity mask, falling back to the hardware's thread count, which
 * may be reported as 0 and is then raised to 1.
 */
#include "platform/cores.hpp"

#include <sched.h>

namespace platform {

unsigned usable_cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
    return std::max(1U, std::thread::hardware_concurrency());
}

}  // namespace platform
