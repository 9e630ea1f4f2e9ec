// Gives the pages of freed heap memory back to the system at a steady pace. The software
// renderer bins every frame into tens of megabytes of short-lived blocks; the allocator keeps
// the freed blocks mapped (it only returns the top of the heap), so without this the resident
// size climbs to the heaviest frame seen so far and stays there.
#pragma once

class HeapRelease {
 public:
  explicit HeapRelease(double interval) : intervalMs(interval) {}

  // Releases when at least the interval has passed since the last release (or since the start
  // of the clock); true when it did.
  bool Tick(double nowMs);

  // Returns every whole free page of the heap to the system at once.
  static void ReleaseNow();

 private:
  double intervalMs;
  double lastReleaseMs = 0.0;
};
