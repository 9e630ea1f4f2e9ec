// The processor's time-stamp counter as a stopwatch, calibrated once against a half-second
// sleep, and the operating system's monotonic performance counter.
#pragma once

#include <cstdint>

class HiResTimer {
 public:
  static HiResTimer& Instance();  // calibrates on the first call (about 500 ms)

  // Makes Instance() skip the calibration and use this rate instead (time-stamp ticks per
  // millisecond). For test programs only; must be called before the first Instance().
  static void UseKnownRate(double ticksPerMillisecond);

  void Start();              // startStamp = now
  double ElapsedMs();        // milliseconds since Start(); 0 without a time-stamp counter
  uint64_t ReadTimeStamp();  // 0 without a time-stamp counter
  static int64_t ReadPerformanceCounter();       // nanoseconds of CLOCK_MONOTONIC
  static int64_t PerformanceCounterFrequency();  // counts per second

  uint64_t startStamp = 0;
  uint64_t endStamp = 0;
  int64_t ticksPerMicrosecond = 0;  // whole ticks per microsecond (the clock in whole MHz)
  int64_t counterTicksPerMs = 0;    // performance-counter ticks per millisecond
  double ticksPerMs = 0.0;

 private:
  void Calibrate();
  void SetRates(uint64_t ticksIn500Ms);
  bool hasTimeStamp = false;
};
