// Frame pacing: when frames are paced, how long each sleep is, and how a swap that does or
// does not wait for the display is told apart.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/FramePacer.h"

namespace {

// Swaps `count` frames that each take `frameMs` after the previous sleep; returns the sleeps.
std::vector<double> RunFrames(FramePacer& pacer, double& clockMs, int count, double frameMs) {
  std::vector<double> sleeps;
  for (int frame = 0; frame < count; ++frame) {
    clockMs += frameMs;
    double sleepMs = pacer.AfterSwap(clockMs);
    sleeps.push_back(sleepMs);
    clockMs += sleepMs;
  }
  return sleeps;
}

}  // namespace

TEST(FramePacer, PacesOnlyWhenVsyncIsWantedButRefused) {
  struct Case {
    bool wanted, accepted;
    int refreshHz;
    bool pacing;
    double periodMs;
  } cases[] = {
      {true, false, 0, true, 1000.0 / 60},     // refused, the display reads 0 Hz: 60
      {true, false, 75, true, 1000.0 / 75},    // refused on a 75 Hz display
      {true, false, -5, true, 1000.0 / 60},    // nonsense rate: 60
      {true, true, 60, false, 1000.0 / 60},    // taken: the driver waits (watched, below)
      {false, false, 60, false, 1000.0 / 60},  // vsync 0: as fast as it goes, for measuring
      {false, true, 60, false, 1000.0 / 60},
  };
  for (const Case& c : cases) {
    FramePacer pacer;
    pacer.Configure(c.wanted, c.accepted, c.refreshHz);
    EXPECT_EQ(pacer.Pacing(), c.pacing) << c.wanted << c.accepted << c.refreshHz;
    EXPECT_DOUBLE_EQ(pacer.PeriodMs(), c.periodMs) << c.refreshHz;
    double clockMs = 1000.0;
    std::vector<double> sleeps = RunFrames(pacer, clockMs, 5, 2.0);
    EXPECT_EQ(sleeps[0], 0.0);  // the first frame has nothing to keep time with
    for (int i = 1; i < 5; ++i) {
      EXPECT_NEAR(sleeps[i], c.pacing ? c.periodMs - 2.0 : 0.0, 1e-9) << i;
    }
  }
}

TEST(FramePacer, KeepsFramesOnTheirRefreshAndCatchesUpAfterALateOne) {
  FramePacer pacer;
  pacer.Configure(true, false, 50);  // 20 ms a frame
  double clockMs = 0.0;
  EXPECT_EQ(pacer.AfterSwap(clockMs += 5.0), 0.0);          // frame 1 ends at 5: frame 2 starts now
  EXPECT_DOUBLE_EQ(pacer.AfterSwap(clockMs += 6.0), 14.0);  // 11: due at 25
  clockMs += 14.0;
  EXPECT_DOUBLE_EQ(pacer.AfterSwap(clockMs += 19.0), 1.0);  // 44: due at 45
  clockMs += 1.0;
  EXPECT_EQ(pacer.AfterSwap(clockMs += 25.0), 0.0);         // 70, 5 late for 65: at once
  EXPECT_DOUBLE_EQ(pacer.AfterSwap(clockMs += 4.0), 11.0);  // 74: due at 85, not 94
  clockMs += 11.0;
  EXPECT_EQ(pacer.AfterSwap(clockMs += 100.0), 0.0);       // 185, a stall past 105: at once, and
  EXPECT_EQ(pacer.AfterSwap(clockMs += 4.0), 0.0);         // two refreshes are made up (189, 193),
  EXPECT_EQ(pacer.AfterSwap(clockMs += 4.0), 0.0);         // the rest of the stall is not:
  EXPECT_DOUBLE_EQ(pacer.AfterSwap(clockMs += 4.0), 8.0);  // 197: due at 205
}

// Frames whose cost wanders about the refresh: as many as the refresh allows, and where they
// cost more than a refresh on average, as many as they would come unpaced.
TEST(FramePacer, LosesNoFramesToFramesThatWanderAboutTheRefresh) {
  struct Case {
    std::vector<double> frameMs;  // repeated in turn
    double expectedFps;
  } cases[] = {
      {{12.0, 21.0}, 60.0},              // 16.5 on average: the full rate
      {{10.0, 10.0, 10.0, 35.0}, 60.0},  // 16.25, one dear frame in four
      {{14.0, 22.0}, 1000.0 / 18.0},     // 18 on average: never waits
      {{16.0, 20.0, 15.0, 21.0}, 1000.0 / 18.0},
      {{5.0}, 60.0},
  };
  for (const Case& c : cases) {
    FramePacer pacer;
    pacer.Configure(true, false, 60);
    double clockMs = 0.0;
    const int frames = 600;
    for (int frame = 0; frame < frames; ++frame) {
      clockMs += c.frameMs[static_cast<size_t>(frame) % c.frameMs.size()];
      clockMs += pacer.AfterSwap(clockMs);
    }
    EXPECT_NEAR(frames * 1000.0 / clockMs, c.expectedFps, c.expectedFps * 0.005)
        << c.frameMs[0] << ", " << c.frameMs.size() << " frames";
  }
}

TEST(FramePacer, WatchesAnAcceptedIntervalAndPacesWhenSwapsReturnAtOnce) {
  struct Case {
    double frameMs;  // how far apart the swaps return
    bool pacing;     // after the watched swaps
  } cases[] = {
      {1.0, true},    // swaps that never wait
      {8.0, true},    // just under half a refresh
      {16.7, false},  // a display that really waits
      {33.4, false},  // every other refresh, a slow frame: no sign either way
  };
  for (const Case& c : cases) {
    FramePacer pacer;
    pacer.Configure(true, true, 60);
    double clockMs = 0.0;
    std::vector<double> sleeps = RunFrames(pacer, clockMs, FramePacer::kSwapsWatched, c.frameMs);
    EXPECT_FALSE(pacer.Pacing()) << "decided before a whole watch";
    for (double sleepMs : sleeps) EXPECT_EQ(sleepMs, 0.0);
    RunFrames(pacer, clockMs, 1, c.frameMs);
    EXPECT_EQ(pacer.Pacing(), c.pacing) << c.frameMs;
    std::vector<double> paced = RunFrames(pacer, clockMs, 3, c.frameMs);
    if (c.pacing) {
      EXPECT_NEAR(paced[2], 1000.0 / 60 - c.frameMs, 1e-9) << c.frameMs;
    }
  }
  // Frames that were slow and then get fast are still caught by a later watch.
  FramePacer pacer;
  pacer.Configure(true, true, 60);
  double clockMs = 0.0;
  RunFrames(pacer, clockMs, 3 * FramePacer::kSwapsWatched, 20.0);
  EXPECT_FALSE(pacer.Pacing());
  RunFrames(pacer, clockMs, 2 * FramePacer::kSwapsWatched + 1, 1.0);
  EXPECT_TRUE(pacer.Pacing());
}
