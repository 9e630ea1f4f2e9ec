// A steady, cheap hand-back of freed heap pages: one malloc_trim at most once an interval.
#include "platform/core/HeapRelease.h"

#include <malloc.h>

bool HeapRelease::Tick(double nowMs) {
  if (nowMs - lastReleaseMs < intervalMs) return false;
  lastReleaseMs = nowMs;
  ReleaseNow();
  return true;
}

void HeapRelease::ReleaseNow() {
  malloc_trim(0);
}
