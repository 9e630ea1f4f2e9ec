// Direction key resolution: a newly pressed key wins over the ones held before it, and when a
// key of a combination is let go, the key remembered for the remaining combination returns.
#include "app/DirectionInput.h"

int32_t DirectionCodeOf(int keys) {
  if (keys & kKeyMaskRight) return 2;
  if (keys & kKeyMaskLeft) return 6;
  if (keys & kKeyMaskDown) return 4;
  if (keys & kKeyMaskUp) return 0;
  return kNoRequest;
}

void DirectionInput::Resolve(int mask) {
  bool singleOrNone = (mask & (mask - 1)) == 0;
  if (singleOrNone) {
    chosenDirection = mask;
    return;
  }
  if (mask == previousDirectionMask) return;
  int newlyPressed = mask & ~previousDirectionMask;
  if (newlyPressed != 0) {
    chosenDirection = newlyPressed;
    combinationMemory[mask] = newlyPressed;
  } else {
    chosenDirection = combinationMemory[mask] != 0 ? combinationMemory[mask] : mask;
  }
}

int32_t DirectionInput::Read(bool up, bool down, bool left, bool right, bool snap,
                             double tickFraction) {
  int mask = (up ? kKeyMaskUp : 0) | (down ? kKeyMaskDown : 0) | (left ? kKeyMaskLeft : 0) |
             (right ? kKeyMaskRight : 0);
  Resolve(mask);
  int32_t snapBit = snap ? kSnapFlag : 0;
  // A snap pressed in the second half of a tick holds until the next tick begins.
  if (tickFraction >= 0.5) snapBit |= snapLatch;
  snapLatch = snapBit;
  lastMask = mask;
  lastRequest = DirectionCodeOf(chosenDirection) | snapBit;
  return lastRequest;
}
