/*
 * Counts the cores in the calling thread's affinity mask, falling back to hardware_concurrency,
 * which may return 0.
 */
#include "docx/body/detail/usable_cores.hpp"

#include <algorithm>
#include <sched.h>
#include <thread>

namespace docx {

std::size_t usable_cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<std::size_t>(std::max(1, CPU_COUNT(&set)));
    return std::max(1U, std::thread::hardware_concurrency());
}

}  // namespace docx
