// The thread's affinity switch around high-resolution clock readings, on Windows: the calling
// thread is bound to the lowest processor of the process's set, and its previous mask kept in
// `previous`.
#include <windows.h>

#include <cstring>

#include "platform/core/FirstProcessorBinding.h"

FirstProcessorBinding::FirstProcessorBinding() {
  DWORD_PTR process = 0, system = 0;
  if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system) || process == 0) return;
  const DWORD_PTR first = process & (~process + 1);  // the lowest set bit
  const DWORD_PTR saved = SetThreadAffinityMask(GetCurrentThread(), first);
  bound = saved != 0;
  static_assert(sizeof(saved) <= sizeof(previous));
  std::memcpy(previous, &saved, sizeof(saved));
}

FirstProcessorBinding::~FirstProcessorBinding() {
  if (!bound) return;
  DWORD_PTR saved = 0;
  std::memcpy(&saved, previous, sizeof(saved));
  SetThreadAffinityMask(GetCurrentThread(), saved);
}
