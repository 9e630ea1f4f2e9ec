// Frame timing: the three clocks' deltas, the 100 ms limit, a clock that steps back, clocks
// without a rate, and the cave speed of each level.
#include <gtest/gtest.h>

#include <cmath>

#include "app/FrameTiming.h"

namespace {

TEST(FrameTiming, FirstReadingOfEveryModeDrawsNothing) {
  for (int32_t mode : {1, 2, 3}) {
    FrameTiming timing;
    EXPECT_EQ(timing.Step(mode, 5000.0, 1000000, 3000), 0.0) << "mode " << mode;
    EXPECT_EQ(timing.previousTime, 5000.0);
  }
}

TEST(FrameTiming, EachModeConvertsItsUnitsToMilliseconds) {
  struct Case {
    int32_t mode;
    double first, second;
    double expectedMs;
  } cases[] = {
      {1, 1000.0, 1016.5, 16.5},                   // AppClock milliseconds
      {2, 4.0e9, 4.0e9 + 20.0e6, 20.0},            // 1,000,000 counter ticks a millisecond
      {3, 9.0e9, 9.0e9 + 3000.0 * 12000.0, 12.0},  // 3000 cycles a microsecond
  };
  for (const Case& c : cases) {
    FrameTiming timing;
    timing.Step(c.mode, c.first, 1000000, 3000);
    EXPECT_DOUBLE_EQ(timing.Step(c.mode, c.second, 1000000, 3000), c.expectedMs)
        << "mode " << c.mode;
    EXPECT_DOUBLE_EQ(timing.lastDelta, c.expectedMs);
  }
}

TEST(FrameTiming, LongPauseGivesOneFrameOfOneHundredMilliseconds) {
  FrameTiming timing;
  timing.Step(1, 1000.0, 0, 0);
  EXPECT_EQ(timing.Step(1, 3000.0, 0, 0), 100.0);
  EXPECT_EQ(timing.lastDelta, 100.0);
  EXPECT_EQ(timing.Step(1, 3010.0, 0, 0), 10.0);
}

TEST(FrameTiming, ClockSteppingBackRepeatsThePreviousDelta) {
  FrameTiming timing;
  timing.Step(1, 1000.0, 0, 0);
  timing.Step(1, 1020.0, 0, 0);
  EXPECT_EQ(timing.Step(1, 1005.0, 0, 0), 20.0);
  EXPECT_EQ(timing.lastDelta, 20.0);
  EXPECT_EQ(timing.previousTime, 1005.0);
  EXPECT_EQ(timing.Step(1, 1012.0, 0, 0), 7.0);
}

TEST(FrameTiming, ClockSteppingBackBeforeAnyAcceptedDeltaDrawsNothing) {
  FrameTiming timing;
  timing.Step(1, 1000.0, 0, 0);
  EXPECT_EQ(timing.Step(1, 990.0, 0, 0), 0.0);
  EXPECT_EQ(timing.lastDelta, 0.0);
}

TEST(FrameTiming, TwoReadingsInTheSameMillisecondDrawNothing) {
  FrameTiming timing;
  timing.Step(1, 1000.0, 0, 0);
  timing.Step(1, 1010.0, 0, 0);
  EXPECT_EQ(timing.Step(1, 1010.0, 0, 0), 0.0);
  EXPECT_EQ(timing.lastDelta, 0.0);
}

TEST(FrameTiming, ClocksWithoutARateNeverDrawAFrame) {
  // Mode 3 without a time-stamp counter reads 0 with a rate of 0; a reading that still moves
  // (or a performance counter with a zero rate) must not turn into an infinite or NaN delta.
  FrameTiming timeStamp;
  for (double reading : {0.0, 0.0, 0.0}) EXPECT_EQ(timeStamp.Step(3, reading, 1000, 0), 0.0);
  FrameTiming moving;
  moving.Step(3, 100.0, 1000, 0);
  double delta = moving.Step(3, 200.0, 1000, 0);
  EXPECT_EQ(delta, 0.0);
  EXPECT_FALSE(std::isnan(moving.lastDelta));
  FrameTiming counter;
  counter.Step(2, 100.0, 0, 3000);
  EXPECT_EQ(counter.Step(2, 5000.0, 0, 3000), 0.0);
}

TEST(FrameTiming, ModeChangeMakesTheNextReadingTheFirst) {
  FrameTiming timing;
  timing.Step(1, 1000.0, 1000000, 3000);
  timing.Step(1, 1010.0, 1000000, 3000);
  timing.ForgetPreviousReading();
  EXPECT_EQ(timing.Step(2, 7.0e9, 1000000, 3000), 0.0);
  EXPECT_DOUBLE_EQ(timing.Step(2, 7.0e9 + 5.0e6, 1000000, 3000), 5.0);
}

TEST(FrameTiming, TimingModeCyclesFromThreeBackToOne) {
  EXPECT_EQ(NextTimingMode(1), 2);
  EXPECT_EQ(NextTimingMode(2), 3);
  EXPECT_EQ(NextTimingMode(3), 1);
}

TEST(CaveSpeed, TickLengthsOfTheLevels) {
  // One tick is 1.15 / speed milliseconds: about 164.3 ms at level 1 and 104.5 ms at level 5.
  EXPECT_NEAR(1.0 / CaveTickFraction(1.0, 0), 164.2857, 1e-3);
  EXPECT_NEAR(1.0 / CaveTickFraction(1.0, 4), 104.5454, 1e-3);
  EXPECT_FLOAT_EQ(LevelSpeed(1), 0.009f);
  EXPECT_FLOAT_EQ(LevelSpeed(2), 0.01f);
  EXPECT_FLOAT_EQ(LevelSpeed(3), 0.0105f);
  // The longest frame stays below one tick at every level.
  for (int level = 0; level < 5; ++level) EXPECT_LT(CaveTickFraction(100.0, level), 1.0);
  EXPECT_FLOAT_EQ(LevelSpeed(-3), 0.007f);  // a level out of range takes the nearest
  EXPECT_FLOAT_EQ(LevelSpeed(9), 0.011f);
}

}  // namespace
