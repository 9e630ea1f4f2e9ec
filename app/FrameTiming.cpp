// Frame timing's delta rules and the cave speed of each level.
#include "app/FrameTiming.h"

#include <algorithm>

#include "cave/ArcadeRules.h"

double FrameTiming::Step(int32_t mode, double now, int64_t counterTicksPerMs,
                         int64_t ticksPerMicrosecond) {
  double delta = RawDelta(mode, now, counterTicksPerMs, ticksPerMicrosecond);
  previousTime = now;
  return Limit(delta);
}

double FrameTiming::RawDelta(int32_t mode, double now, int64_t counterTicksPerMs,
                             int64_t ticksPerMicrosecond) const {
  if (previousTime == 0.0) return 0.0;
  double ticks = now - previousTime;
  switch (mode) {
    case kTimingPerformanceCounter:
      if (counterTicksPerMs == 0) return 0.0;
      return ticks / static_cast<double>(counterTicksPerMs);
    case kTimingTimeStamp:
      if (ticksPerMicrosecond == 0) return 0.0;
      return ticks / static_cast<double>(ticksPerMicrosecond) / 1000.0;
    default: return ticks;
  }
}

double FrameTiming::Limit(double delta) {
  if (delta > kMaxDeltaMs) {
    lastDelta = kMaxDeltaMs;
    return kMaxDeltaMs;
  }
  if (delta < 0.0) {
    // A clock stepping back repeats the last accepted step; with none yet, no time passed
    // (a negative step would run the cave and the camera backwards).
    return lastDelta > 0.0 ? lastDelta : 0.0;
  }
  lastDelta = delta;
  return delta;
}

int32_t NextTimingMode(int32_t mode) {
  return mode >= kTimingTimeStamp ? 1 : mode + 1;
}

float LevelSpeed(int32_t level) {
  // 0.007, 0.009, 0.01, 0.0105, 0.011: the cave's own ticks per 23 seconds, over 20000 (the
  // division rounds to the same float as those decimals written out).
  return static_cast<float>(LevelTicksPer23Seconds(level)) / 20000.0f;
}

double CaveTickFraction(double elapsedMs, int32_t level) {
  return elapsedMs * static_cast<double>(LevelSpeed(level)) / 1.15;
}
