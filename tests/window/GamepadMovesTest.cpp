// The gamepad and the keyboard driving the hero: pad and key events through the frame's actions
// into the game's move requests, with the direction keys' rules of which key wins.
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/DirectionInput.h"
#include "tests/window/GamepadFixture.h"

namespace {

constexpr int32_t kUp = 0, kRight = 2, kDown = 4, kLeft = 6, kSnap = 0x80;

class GamepadMovesTest : public GamepadTest {
 protected:
  // One frame as the game reads it: pump the messages, then the moves and the snap.
  int32_t Frame() {
    Pump();
    int32_t request = input.Read(actions.Held(Action::MoveUp), actions.Held(Action::MoveDown),
                                 actions.Held(Action::MoveLeft), actions.Held(Action::MoveRight),
                                 actions.Held(Action::Snap), 0.0);
    input.EndFrame();
    return request;
  }

  DirectionInput input;
};

TEST_F(GamepadMovesTest, StickMovesOnlyBeyondTheDeadZone) {
  AttachPad();
  Stick(7000, 2000);
  EXPECT_EQ(Frame(), kNoRequest);
  Stick(-7000, -7000);        // each axis near the edge, but together just past it: a diagonal
  EXPECT_EQ(Frame(), kLeft);  // Left wins over Up among keys pressed together
  Stick(0, 0);
  EXPECT_EQ(Frame(), kNoRequest);
  Stick(0, -9000);
  EXPECT_EQ(Frame(), kUp);
  Stick(0, 30000);
  EXPECT_EQ(Frame(), kDown);
  Stick(0, 0);
  EXPECT_EQ(Frame(), kNoRequest);
}

TEST_F(GamepadMovesTest, KeyHeldAndButtonPressedResolveAsTwoKeys) {
  AttachPad();
  Key(SDLK_UP, true);
  EXPECT_EQ(Frame(), kUp);
  Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);  // the newer key wins
  EXPECT_EQ(Frame(), kRight);
  EXPECT_EQ(Frame(), kRight);
  Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);  // back to the key still held
  EXPECT_EQ(Frame(), kUp);
  Stick(-32768, 0);  // the stick is a key as well
  EXPECT_EQ(Frame(), kLeft);
  Key(SDLK_UP, false);
  EXPECT_EQ(Frame(), kLeft);
  Stick(0, 0);
  EXPECT_EQ(Frame(), kNoRequest);
}

TEST_F(GamepadMovesTest, AButtonSnapsInTheDirectionOfAKey) {
  AttachPad();
  Key(SDLK_LEFT, true);
  Button(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_EQ(Frame(), kLeft | kSnap);
  Key(SDLK_LEFT, false);
  EXPECT_EQ(Frame(), kNoRequest | kSnap);
  Button(SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_EQ(Frame(), kNoRequest);
}

}  // namespace
