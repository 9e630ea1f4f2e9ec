// The application's millisecond clock: milliseconds since InitApplication started it, from the
// system's monotonic clock. Feeds timing mode 1.
#pragma once

class AppClock {
 public:
  static void Start();      // the start becomes the current reading
  static double Elapsed();  // milliseconds since Start(), fractions allowed
  static double Now();      // the monotonic clock in milliseconds (any origin)

 private:
  static double startMs;
};
