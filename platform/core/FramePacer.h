// Keeps frames to the display's refresh rate when vsync was asked for but the swap does not
// wait for the display: the driver refused the swap interval, or its swaps return at once
// (virtual and some remote displays). Without it such a game would draw as fast as it can and
// keep every processor busy. Pure: the caller reads the clock and does the sleeping.
#pragma once

class FramePacer {
 public:
  static constexpr int kFallbackRefreshHz = 60;  // for a display that reports no rate
  // Swaps watched at a time for whether they wait for the display.
  static constexpr int kSwapsWatched = 30;

  // vsyncWanted: a swap interval of 1 was asked for; intervalAccepted: the driver took it.
  // refreshHz: the display's rate, 0 or less when unknown. Starts watching afresh.
  void Configure(bool vsyncWanted, bool intervalAccepted, int refreshHz);

  // How far frames may fall behind their rhythm and still catch up, in refreshes: a frame
  // that ran late, or a sleep that woke late, is made up by the next frames starting at once,
  // so that frames cheaper than a refresh on average come at the full rate, and frames
  // dearer than that never wait. A lag beyond this (a stall) is forgotten.
  static constexpr double kCatchUpRefreshes = 2.0;

  // Called right after each swap returns, with a monotonic clock in milliseconds. Returns
  // how many milliseconds to sleep so that the next frame starts on its refresh, one after
  // the previous frame's; 0 when frames are not paced or the next frame is already due.
  double AfterSwap(double nowMs);

  bool Pacing() const { return pacing; }
  double PeriodMs() const { return periodMs; }

 private:
  bool watching = false;  // vsync asked for and taken: do the swaps wait?
  bool pacing = false;
  double periodMs = 1000.0 / kFallbackRefreshHz;
  double previousSwapMs = -1.0;  // < 0: none yet
  int swapsSeen = 0;
  double watchedMs = 0.0;   // time spanned by the swaps seen
  double lastDueMs = -1.0;  // when the last frame was due to start; < 0: none yet
};
