// A steady, cheap hand-back of freed heap pages: one release at most once an interval.
#include "platform/core/HeapRelease.h"

bool HeapRelease::Tick(double nowMs) {
  if (nowMs - lastReleaseMs < intervalMs) return false;
  lastReleaseMs = nowMs;
  ReleaseNow();
  return true;
}
