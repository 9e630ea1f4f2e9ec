// The processors in the process's affinity set.
#include <sched.h>

#include <thread>

#include "platform/core/ProcessorCount.h"

// Counts the calling thread's affinity set; if it is unreadable or empty, uses the hardware count,
// or 1 when that is 0.
int UsableProcessorCount() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    int count = CPU_COUNT(&allowed);
    if (count > 0) return count;
  }
  unsigned machine = std::thread::hardware_concurrency();
  return machine > 0 ? static_cast<int>(machine) : 1;
}
