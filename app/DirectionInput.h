// The direction keys turned into the hero's move request: which of several held keys wins,
// and the snap flag that holds through the rest of a tick. Pure: key states come in as flags.
#pragma once

#include <cstdint>

#include "cave/CaveElements.h"

// Bits of the direction key mask.
constexpr int kKeyMaskUp = 8;
constexpr int kKeyMaskDown = 4;
constexpr int kKeyMaskLeft = 2;
constexpr int kKeyMaskRight = 1;

struct DirectionInput {
  // Resolves this frame's key state into a request (direction code OR snap bit).
  // `tickFraction` is the cave's progress into the current tick (0 .. 1).
  int32_t Read(bool up, bool down, bool left, bool right, bool snap, double tickFraction);

  // The frame's last control step: this frame's mask becomes the previous one.
  void EndFrame() { previousDirectionMask = lastMask; }

  int chosenDirection = 0;           // key-mask bits of the winning key(s)
  int previousDirectionMask = 0;     // raw mask of the previous frame
  int combinationMemory[16] = {};    // per mask: the key that won when it was last entered
  int32_t snapLatch = 0;             // snap bit of the previous frame
  int lastMask = 0;                  // this frame's mask (the debug overlay shows it)
  int32_t lastRequest = kNoRequest;  // this frame's request

 private:
  void Resolve(int mask);
};

// Direction code of a resolved key set, first match Right, Left, Down, Up; else none.
int32_t DirectionCodeOf(int keys);
