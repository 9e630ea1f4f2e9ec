// The millisecond clock on CLOCK_MONOTONIC: never steps back with the calendar.
#include "app/AppClock.h"

#include <ctime>

double AppClock::startMs = 0.0;

double AppClock::Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

void AppClock::Start() {
  startMs = Now();
}

double AppClock::Elapsed() {
  return Now() - startMs;
}
