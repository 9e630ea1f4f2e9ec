// Frame pacing for displays whose swaps do not wait for the refresh.
#include "platform/core/FramePacer.h"

#include <algorithm>

void FramePacer::Configure(bool vsyncWanted, bool intervalAccepted, int refreshHz) {
  periodMs = 1000.0 / (refreshHz > 0 ? refreshHz : kFallbackRefreshHz);
  pacing = vsyncWanted && !intervalAccepted;
  watching = vsyncWanted && intervalAccepted;
  previousSwapMs = -1.0;
  swapsSeen = 0;
  watchedMs = 0.0;
  lastDueMs = -1.0;
}

double FramePacer::AfterSwap(double nowMs) {
  if (watching) {
    if (previousSwapMs >= 0.0) {
      watchedMs += nowMs - previousSwapMs;
      ++swapsSeen;
    }
    previousSwapMs = nowMs;
    if (swapsSeen == kSwapsWatched) {
      // A swap that waits for the display cannot come back twice within a refresh; swaps
      // averaging under half a refresh apart do not wait at all. Slower frames say nothing
      // either way, so the watch goes on with the next swaps.
      pacing = watchedMs < kSwapsWatched * periodMs * 0.5;
      watching = !pacing;
      swapsSeen = 0;
      watchedMs = 0.0;
    }
  }
  if (!pacing) return 0.0;
  // Frames are due one refresh apart. One that starts late keeps its place in the rhythm, so
  // the next ones start at once until they are back on it; after a stall the rhythm is only
  // kept as far back as the catch-up allows.
  const double dueMs = lastDueMs < 0.0 ? nowMs : lastDueMs + periodMs;
  lastDueMs = std::max(dueMs, nowMs - kCatchUpRefreshes * periodMs);
  return dueMs > nowMs ? dueMs - nowMs : 0.0;
}
