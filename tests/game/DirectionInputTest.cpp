// Direction keys into move requests: which held key wins, the combination memory, and the
// snap flag that holds through the second half of a tick.
#include <gtest/gtest.h>

#include "app/DirectionInput.h"

namespace {

struct Keys {
  bool up = false, down = false, left = false, right = false, snap = false;
};

// One frame: reads the keys and ends the frame, returning the request.
int32_t Frame(DirectionInput& input, Keys keys, double tickFraction = 0.0) {
  int32_t request = input.Read(keys.up, keys.down, keys.left, keys.right, keys.snap, tickFraction);
  input.EndFrame();
  return request;
}

constexpr int32_t kUp = 0, kRight = 2, kDown = 4, kLeft = 6;

TEST(DirectionInput, SingleKeysAndNone) {
  DirectionInput input;
  EXPECT_EQ(Frame(input, {}), kNoRequest);
  EXPECT_EQ(Frame(input, {.up = true}), kUp);
  EXPECT_EQ(Frame(input, {.down = true}), kDown);
  EXPECT_EQ(Frame(input, {.left = true}), kLeft);
  EXPECT_EQ(Frame(input, {.right = true}), kRight);
}

TEST(DirectionInput, PressingRightWhileUpIsHeldTurnsRightAndReleasingItTurnsBackUp) {
  DirectionInput input;
  EXPECT_EQ(Frame(input, {.up = true}), kUp);
  EXPECT_EQ(Frame(input, {.up = true, .right = true}), kRight);
  EXPECT_EQ(Frame(input, {.up = true, .right = true}), kRight);  // unchanged mask keeps it
  EXPECT_EQ(Frame(input, {.up = true}), kUp);  // a single key wins over any memory
}

TEST(DirectionInput, NewestKeyWinsAndReleasingItReturnsToTheRememberedOne) {
  DirectionInput input;
  Frame(input, {.up = true});
  EXPECT_EQ(Frame(input, {.up = true, .right = true}), kRight);
  EXPECT_EQ(Frame(input, {.up = true, .left = true, .right = true}), kLeft);
  EXPECT_EQ(Frame(input, {.up = true, .right = true}), kRight);  // memory of Up+Right
}

TEST(DirectionInput, ReleasingIntoACombinationNeverEnteredUsesTheMaskItself) {
  DirectionInput input;
  // All four at once: nothing newer than the others, so the first match, Right, wins.
  EXPECT_EQ(Frame(input, {.up = true, .down = true, .left = true, .right = true}), kRight);
  // Letting go of Right leaves Up+Down+Left, never entered by a press: the mask resolves to
  // its first match, Left.
  EXPECT_EQ(Frame(input, {.up = true, .down = true, .left = true}), kLeft);
  EXPECT_EQ(input.chosenDirection, kKeyMaskUp | kKeyMaskDown | kKeyMaskLeft);
}

TEST(DirectionInput, SnapHoldsThroughTheSecondHalfOfATick) {
  DirectionInput input;
  EXPECT_EQ(Frame(input, {.snap = true}, 0.1), kNoRequest | kSnapFlag);
  EXPECT_EQ(Frame(input, {}, 0.2), kNoRequest);  // first half: released means released
  EXPECT_EQ(Frame(input, {.left = true, .snap = true}, 0.6), kLeft | kSnapFlag);
  EXPECT_EQ(Frame(input, {.left = true}, 0.7), kLeft | kSnapFlag);  // held by the latch
  EXPECT_EQ(Frame(input, {.left = true}, 0.9), kLeft | kSnapFlag);
  EXPECT_EQ(Frame(input, {.left = true}, 0.05), kLeft);  // the next tick has begun
  EXPECT_EQ(input.snapLatch, 0);
}

TEST(DirectionInput, PreviousMaskChangesOnlyAtTheEndOfTheFrame) {
  DirectionInput input;
  input.Read(true, false, false, true, false, 0.0);
  EXPECT_EQ(input.previousDirectionMask, 0);
  EXPECT_EQ(input.lastMask, kKeyMaskUp | kKeyMaskRight);
  input.EndFrame();
  EXPECT_EQ(input.previousDirectionMask, kKeyMaskUp | kKeyMaskRight);
}

}  // namespace
