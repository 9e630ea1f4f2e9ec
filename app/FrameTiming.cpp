// Frame timing's delta rules and the cave speed of each level.
#include "app/FrameTiming.h"

#include <algorithm>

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
  static constexpr float kLevelSpeed[5] = {0.007f, 0.009f, 0.01f, 0.0105f, 0.011f};
  return kLevelSpeed[std::clamp(level, 0, 4)];
}

double CaveTickFraction(double elapsedMs, int32_t level) {
  return elapsedMs * static_cast<double>(LevelSpeed(level)) / 1.15;
}
