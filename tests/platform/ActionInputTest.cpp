// The frame's actions as the screens read them: keys and pad inputs through the one table, the
// one-shot presses, Ctrl chords, and the press that changed the screen used up until released.
#include <gtest/gtest.h>

#include "platform/input/ActionInput.h"

namespace {

class ActionInputTest : public testing::Test {
 protected:
  // The window's side of a frame: what the keyboard and the pad hold, then the frame's start.
  void Frame() { actions.BeginFrame(keysHeld, pad); }
  void PressKey(int code) { keyDown[code] = keysHeld[code] = 1; }  // also its auto-repeat
  void ReleaseKey(int code) { keyDown[code] = keysHeld[code] = 0; }
  void Pad(PadInput input, bool held) { pad[static_cast<size_t>(input)] = held ? 1 : 0; }

  uint8_t keyDown[256] = {};   // the key table: the game clears what it takes
  uint8_t keysHeld[256] = {};  // what the keyboard holds
  uint8_t pad[kPadInputCount] = {};
  ActionInput actions{keyDown};
};

TEST_F(ActionInputTest, EveryActionOfTheTableIsAskedByItsInputs) {
  for (const ActionBinding& binding : kActionBindings) {
    ActionInput fresh{keyDown};
    if (binding.input < kPadInputBase) {
      PressKey(binding.input);
    } else {
      Pad(static_cast<PadInput>(binding.input - kPadInputBase), true);
    }
    fresh.BeginFrame(keysHeld, pad);
    EXPECT_TRUE(fresh.Held(binding.action)) << binding.input;
    EXPECT_TRUE(fresh.Take(binding.action)) << binding.input;
    EXPECT_FALSE(fresh.Held(binding.action)) << binding.input;  // taken
    for (uint8_t& key : keyDown) key = 0;
    for (uint8_t& key : keysHeld) key = 0;
    for (uint8_t& input : pad) input = 0;
  }
}

TEST_F(ActionInputTest, AKeyRepeatsAtTheKeyRateAPadButtonOncePerPress) {
  PressKey(VirtualKey::Letter('R'));
  Frame();
  EXPECT_TRUE(actions.Take(Action::Restart));
  Frame();
  EXPECT_FALSE(actions.Take(Action::Restart));  // held, but no repeat has come yet
  keyDown[VirtualKey::Letter('R')] = 1;         // the key's auto-repeat
  Frame();
  EXPECT_TRUE(actions.Take(Action::Restart));
  ReleaseKey(VirtualKey::Letter('R'));

  Pad(PadInput::Start, true);
  for (int frame = 0; frame < 3; ++frame) {
    Frame();
    EXPECT_EQ(actions.Take(Action::Restart), frame == 0) << frame;
  }
  Pad(PadInput::Start, false);
  Frame();
  Pad(PadInput::Start, true);
  Frame();
  EXPECT_TRUE(actions.Take(Action::Restart));
}

TEST_F(ActionInputTest, HeldMovesComeFromTheKeyboardAndThePadTogether) {
  PressKey(VirtualKey::Right);
  Pad(PadInput::StickRight, true);
  Frame();
  EXPECT_TRUE(actions.Held(Action::MoveRight));
  ReleaseKey(VirtualKey::Right);
  Frame();
  EXPECT_TRUE(actions.Held(Action::MoveRight));  // the stick still holds it
  Pad(PadInput::StickRight, false);
  Frame();
  EXPECT_FALSE(actions.Held(Action::MoveRight));
}

TEST_F(ActionInputTest, WithCtrlHeldAGameKeyIsTakenButDoesNotAct) {
  PressKey(VirtualKey::Control);
  PressKey(VirtualKey::Letter('S'));
  Frame();
  EXPECT_FALSE(actions.TakeUnlessCtrl(Action::NextCave));
  EXPECT_EQ(keyDown[VirtualKey::Letter('S')], 0);
}

// Return on one screen leads to the next; held on, and repeated by the keyboard, it neither
// confirms there nor raises the level, the other action of the same key, until it is let go.
TEST_F(ActionInputTest, APressThatChangedTheScreenIsUsedUpUntilReleased) {
  PressKey(VirtualKey::Return);
  Frame();
  ASSERT_TRUE(actions.Take(Action::Confirm));
  actions.UseUpTaken();
  for (int frame = 0; frame < 3; ++frame) {
    keyDown[VirtualKey::Return] = 1;  // auto-repeat
    Frame();
    EXPECT_FALSE(actions.Held(Action::NextLevel)) << frame;
    EXPECT_FALSE(actions.Take(Action::NextLevel)) << frame;
    EXPECT_FALSE(actions.Take(Action::Confirm)) << frame;
    EXPECT_EQ(keyDown[VirtualKey::Return], 0) << "the editor's own key reads see it up too";
  }
  ReleaseKey(VirtualKey::Return);
  Frame();
  PressKey(VirtualKey::Return);
  Frame();
  EXPECT_TRUE(actions.Take(Action::NextLevel));
}

TEST_F(ActionInputTest, APadPressThatChangedTheScreenIsUsedUpUntilReleased) {
  Pad(PadInput::BackHeld, true);
  Frame();
  ASSERT_TRUE(actions.Take(Action::Back));
  actions.UseUpTaken();
  Frame();
  EXPECT_FALSE(actions.Held(Action::Back));
  Pad(PadInput::BackHeld, false);
  Frame();
  Pad(PadInput::BackHeld, true);
  Frame();
  EXPECT_TRUE(actions.Take(Action::Back));
}

// Only what was taken in the frame of the change is used up: a move held through it goes on.
TEST_F(ActionInputTest, HeldMovesAreNotUsedUpByAChange) {
  PressKey(VirtualKey::Left);
  PressKey(VirtualKey::F1 + 3);
  Frame();
  ASSERT_TRUE(actions.Take(Action::Editor));
  actions.UseUpTaken();
  Frame();
  EXPECT_TRUE(actions.Held(Action::MoveLeft));
  EXPECT_FALSE(actions.UsedUp(VirtualKey::Left));
  EXPECT_TRUE(actions.UsedUp(VirtualKey::F1 + 3));
}

}  // namespace

namespace {

// A move bound to another key: the old key no longer moves, the new one does and has lost its
// own action (W is no longer step mode's tick); the menus keep the arrows; the pad is untouched.
TEST_F(ActionInputTest, ABoundKeyTakesTheActionAloneAndTheMenusKeepTheirKeys) {
  actions.BindKey(Action::MoveUp, VirtualKey::Letter('W'));
  PressKey(VirtualKey::Letter('W'));
  Frame();
  EXPECT_TRUE(actions.Held(Action::MoveUp));
  EXPECT_FALSE(actions.Held(Action::StepTick));
  ReleaseKey(VirtualKey::Letter('W'));
  PressKey(VirtualKey::Up);
  Frame();
  EXPECT_FALSE(actions.Held(Action::MoveUp));
  EXPECT_TRUE(actions.Held(Action::MenuUp));
  ReleaseKey(VirtualKey::Up);
  Pad(PadInput::DPadUp, true);
  Frame();
  EXPECT_TRUE(actions.Held(Action::MoveUp));
  Pad(PadInput::DPadUp, false);
  // The pause on P: Escape stays the menus' back key, but no longer pauses.
  actions.BindKey(Action::Pause, VirtualKey::Letter('P'));
  PressKey(VirtualKey::Escape);
  Frame();
  EXPECT_FALSE(actions.Held(Action::Pause));
  EXPECT_TRUE(actions.Held(Action::MenuBack));
}

}  // namespace
