// Frame pacing for displays whose swaps do not wait for the refresh.
#include "platform/core/FramePacer.h"

void FramePacer::Configure(bool vsyncWanted, bool intervalAccepted, int refreshHz) {
  periodMs = 1000.0 / (refreshHz > 0 ? refreshHz : kFallbackRefreshHz);
  pacing = vsyncWanted && !intervalAccepted;
  watching = vsyncWanted && intervalAccepted;
  previousSwapMs = -1.0;
  swapsSeen = 0;
  watchedMs = 0.0;
  lastStartMs = -1.0;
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
  // Frames start one refresh apart; a frame that ran late (or the first) lets the next one
  // start at once, and the rhythm goes on from there instead of hurrying to catch up.
  double dueMs = lastStartMs < 0.0 ? nowMs : lastStartMs + periodMs;
  if (dueMs <= nowMs) {
    lastStartMs = nowMs;
    return 0.0;
  }
  lastStartMs = dueMs;
  return dueMs - nowMs;
}
