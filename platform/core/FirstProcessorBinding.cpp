// The process affinity switch around high-resolution clock readings.
#include "platform/core/FirstProcessorBinding.h"

// The constructor saves the current set, then narrows it to its lowest member, so {2, 3} becomes
// {2}. The destructor restores only if both calls succeeded.
FirstProcessorBinding::FirstProcessorBinding() {
  CPU_ZERO(&previous);
  bound = sched_getaffinity(0, sizeof(previous), &previous) == 0;
  if (!bound) return;
  cpu_set_t first;
  CPU_ZERO(&first);
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &previous)) {
      CPU_SET(cpu, &first);
      break;
    }
  }
  bound = sched_setaffinity(0, sizeof(first), &first) == 0;
}

FirstProcessorBinding::~FirstProcessorBinding() {
  if (bound) sched_setaffinity(0, sizeof(previous), &previous);
}
