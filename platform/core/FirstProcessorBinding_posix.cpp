// The thread's affinity switch around high-resolution clock readings, on Linux: the calling
// thread (sched_setaffinity with 0) is bound, and its previous set kept in `previous`.
#include <sched.h>

#include <cstring>

#include "platform/core/FirstProcessorBinding.h"

FirstProcessorBinding::FirstProcessorBinding() {
  static_assert(sizeof(cpu_set_t) <= sizeof(previous));
  cpu_set_t saved;
  CPU_ZERO(&saved);
  bound = sched_getaffinity(0, sizeof(saved), &saved) == 0;
  if (!bound) return;
  std::memcpy(previous, &saved, sizeof(saved));
  cpu_set_t first;
  CPU_ZERO(&first);
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &saved)) {
      CPU_SET(cpu, &first);
      break;
    }
  }
  bound = sched_setaffinity(0, sizeof(first), &first) == 0;
}

FirstProcessorBinding::~FirstProcessorBinding() {
  if (!bound) return;
  cpu_set_t saved;
  std::memcpy(&saved, previous, sizeof(saved));
  sched_setaffinity(0, sizeof(saved), &saved);
}
