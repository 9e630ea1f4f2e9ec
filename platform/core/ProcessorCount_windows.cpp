// The processors in the process's affinity mask, on Windows.
#include <windows.h>

#include <bit>
#include <thread>

#include "platform/core/ProcessorCount.h"

int UsableProcessorCount() {
  DWORD_PTR process = 0, system = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0) {
    return std::popcount(static_cast<unsigned long long>(process));
  }
  unsigned machine = std::thread::hardware_concurrency();
  return machine > 0 ? static_cast<int>(machine) : 1;
}
