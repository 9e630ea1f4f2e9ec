// Time-stamp counter calibration. The two readings are taken on one processor, since the
// counters of different cores need not agree.
#include "platform/core/HiResTimer.h"

#include <sched.h>
#include <x86intrin.h>

#include <cmath>
#include <ctime>

#include "platform/core/FirstProcessorBinding.h"
#include "platform/core/SystemInfo.h"

namespace {

// Measures time as the difference of two time-stamp readings divided by a rate. The first
// Instance() call sets that rate, from knownRate or a timed sleep; Start() and ElapsedMs() then
// share the stamps, so a new Start() discards the measurement under way.
constexpr int kTimeStampFeatureBit = 4;
double knownRate = 0.0;  // set by UseKnownRate

void SleepMilliseconds(long milliseconds) {
  timespec wanted{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  // An interrupted nanosleep stores the time left in its second argument, so the loop sleeps only
  // the remainder.
  while (nanosleep(&wanted, &wanted) != 0) {
  }
}

}  // namespace

HiResTimer& HiResTimer::Instance() {
  static HiResTimer timer = [] {
    HiResTimer t;
    t.hasTimeStamp = SystemInfo::Instance().HasFeature(kTimeStampFeatureBit);
    t.Calibrate();
    return t;
  }();
  return timer;
}

void HiResTimer::UseKnownRate(double ticksPerMillisecond) {
  knownRate = ticksPerMillisecond;
}

void HiResTimer::Calibrate() {
  if (!hasTimeStamp) return;
  if (knownRate > 0.0) {
    // Scaled to 500 ms of ticks, so both branches feed SetRates the same unit.
    SetRates(static_cast<uint64_t>(std::llround(knownRate * 500.0)));
  } else {
    FirstProcessorBinding binding;
    startStamp = __rdtsc();
    SleepMilliseconds(500);
    endStamp = __rdtsc();
    SetRates(endStamp - startStamp);
  }
  int64_t frequency = PerformanceCounterFrequency();
  // Gives 1000000 normally, but 0 for the fallback frequency of 1.
  counterTicksPerMs = frequency / 1000;
}

void HiResTimer::SetRates(uint64_t ticksIn500Ms) {
  ticksPerMs = static_cast<double>(ticksIn500Ms) / 500.0;
  // Integer division drops the fraction: 1500000000 ticks give 3000, and fewer than 500000 give 0.
  ticksPerMicrosecond = static_cast<int64_t>(ticksIn500Ms / 500000);
}

void HiResTimer::Start() {
  if (hasTimeStamp) startStamp = __rdtsc();
}

double HiResTimer::ElapsedMs() {
  if (!hasTimeStamp || ticksPerMs == 0.0) return 0.0;
  endStamp = __rdtsc();
  return static_cast<double>(endStamp - startStamp) / ticksPerMs;
}

uint64_t HiResTimer::ReadTimeStamp() {
  return hasTimeStamp ? __rdtsc() : 0;
}

int64_t HiResTimer::ReadPerformanceCounter() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

int64_t HiResTimer::PerformanceCounterFrequency() {
  timespec resolution{};
  if (clock_getres(CLOCK_MONOTONIC, &resolution) != 0) return 1;  // unreadable: frequency 1
  return 1000000000LL;
}
