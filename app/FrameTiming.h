// Frame timing: turns readings of the clock chosen by the timing mode into the elapsed
// milliseconds of one frame, limited so that a stall never jumps the game ahead. Pure: the
// clock readings come in as numbers, so every rule can be checked without a clock.
#pragma once

#include <cstdint>

// The three clocks a player can choose between (the `syncro` setting, changed by F1).
enum TimingMode : int32_t {
  kTimingAppClock = 1,            // AppClock, milliseconds
  kTimingPerformanceCounter = 2,  // monotonic counter, counterTicksPerMs ticks a millisecond
  kTimingTimeStamp = 3,  // processor cycle counter, ticksPerMicrosecond ticks a microsecond
};

class FrameTiming {
 public:
  static constexpr double kMaxDeltaMs = 100.0;  // one frame never runs more game time

  // Takes one reading `now` in the mode's own units and returns the frame's elapsed
  // milliseconds after the limits; 0 means "no time has passed, draw no frame". A rate of 0
  // (a clock that cannot be converted) gives 0, so such a clock never draws a frame.
  double Step(int32_t mode, double now, int64_t counterTicksPerMs, int64_t ticksPerMicrosecond);

  void ForgetPreviousReading() { previousTime = 0.0; }  // after a mode change

  double previousTime = 0.0;  // previous reading in the mode's units; 0 = none yet
  double lastDelta = 0.0;     // last accepted elapsed time, milliseconds

 private:
  double RawDelta(int32_t mode, double now, int64_t counterTicksPerMs,
                  int64_t ticksPerMicrosecond) const;
  double Limit(double delta);
};

// The next timing mode after `mode`, from 3 back to 1.
int32_t NextTimingMode(int32_t mode);

// Cave time: the fraction of a tick that `elapsedMs` (after slow motion) is worth at `level`.
// Levels outside 0 .. 4 count as the nearest valid one.
float LevelSpeed(int32_t level);  // ticks per 1.15 milliseconds
double CaveTickFraction(double elapsedMs, int32_t level);
