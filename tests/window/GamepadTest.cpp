// Gamepads into actions: controller events on SDL's queue, taken by the window's message pump,
// hold and release the game's actions together with the keyboard's keys. The pad is one of
// SDL's virtual controllers, so plugging it in and out is real hot-plugging.
#include <SDL.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/window/GamepadFixture.h"

namespace {

TEST_F(GamepadTest, ButtonsPressTheirKeysWhileHeld) {
  AttachPad();
  struct Case {
    SDL_GameControllerButton button;
    std::set<int> keys;
  };
  const Case cases[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_UP, {VirtualKey::Up}},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, {VirtualKey::Down}},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {VirtualKey::Left}},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {VirtualKey::Right}},
      {SDL_CONTROLLER_BUTTON_A, {VirtualKey::Space}},
      {SDL_CONTROLLER_BUTTON_START, {kR}},
      {SDL_CONTROLLER_BUTTON_BACK, {}},  // Escape only after its hold time
      {SDL_CONTROLLER_BUTTON_B, {}},
      {SDL_CONTROLLER_BUTTON_X, {}},
      {SDL_CONTROLLER_BUTTON_Y, {VirtualKey::Letter('M')}},  // mutes and unmutes
      {SDL_CONTROLLER_BUTTON_GUIDE, {}},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, {}},
  };
  for (const Case& c : cases) {
    const std::string name = SDL_GameControllerGetStringForButton(c.button);
    Button(c.button, true);
    Pump();
    EXPECT_EQ(Down(), c.keys) << name;
    Pump();  // held: still down on the next pass
    EXPECT_EQ(Down(), c.keys) << name;
    Button(c.button, false);
    Pump();
    EXPECT_EQ(Down(), std::set<int>{}) << name;
  }
}

TEST(StickSectors, DeadZoneThenEightSectors) {
  struct Case {
    int x, y;
    std::set<PadInput> keys;
  };
  const PadInput L = PadInput::StickLeft, R = PadInput::StickRight, U = PadInput::StickUp,
                 D = PadInput::StickDown;
  const Case cases[] = {
      {0, 0, {}},
      {7999, 0, {}},
      {8000, 0, {}},  // the dead zone's edge still rests
      {8001, 0, {R}},
      {0, -8001, {U}},
      {5600, 5600, {}},  // each axis past 5000, but the stick moved less than the dead zone
      {-32768, 0, {L}},
      {32767, 0, {R}},
      {0, -32768, {U}},
      {0, 32767, {D}},
      {32767, 12000, {R}},     // about 20 degrees below the horizontal: still straight right
      {32767, 16000, {R, D}},  // about 26 degrees: the diagonal sector
      {23170, 23170, {R, D}},
      {-23170, -23170, {L, U}},
      {-12000, 32767, {D}},
  };
  for (const Case& c : cases) {
    PadInput inputs[2] = {};
    int count = StickSectors(c.x, c.y, inputs);
    ASSERT_LE(count, 2);
    EXPECT_EQ(std::set<PadInput>(inputs, inputs + count), c.keys) << c.x << ", " << c.y;
  }
}

TEST_F(GamepadTest, LeftStickHoldsArrowsBeyondTheDeadZoneOnly) {
  AttachPad();
  Stick(4000, -3000);  // a stick resting a little off centre
  Pump();
  EXPECT_EQ(Down(), std::set<int>{});
  Stick(20000, -1000);
  Pump();
  EXPECT_EQ(Down(), std::set<int>{VirtualKey::Right});
  Stick(20000, -20000);
  Pump();
  EXPECT_EQ(Down(), (std::set<int>{VirtualKey::Right, VirtualKey::Up}));
  Stick(0, 0);
  Pump();
  EXPECT_EQ(Down(), std::set<int>{});

  // The right stick and the triggers press nothing.
  SDL_Event event{};
  event.type = SDL_CONTROLLERAXISMOTION;
  event.caxis.which = padId;
  event.caxis.value = 32767;
  for (auto axis : {SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY,
                    SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT}) {
    event.caxis.axis = static_cast<Uint8>(axis);
    Push(event);
  }
  Pump();
  EXPECT_EQ(Down(), std::set<int>{});
}

TEST_F(GamepadTest, DPadAndStickTogetherReleaseOnlyWhenBothAre) {
  AttachPad();
  Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  Stick(-30000, 0);
  Pump();
  Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  Pump();
  EXPECT_EQ(Down(), std::set<int>{VirtualKey::Left});
  Stick(0, 0);
  Pump();
  EXPECT_EQ(Down(), std::set<int>{});
}

TEST_F(GamepadTest, KeyAndButtonOfOneActionHoldItUntilBothAreReleased) {
  AttachPad();
  for (bool keyFirst : {true, false}) {
    SCOPED_TRACE(keyFirst ? "key released first" : "button released first");
    Key(SDLK_RIGHT, true);
    Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    Pump();
    EXPECT_EQ(Down(), std::set<int>{VirtualKey::Right});
    if (keyFirst) {
      Key(SDLK_RIGHT, false);
    } else {
      Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    }
    Pump();
    EXPECT_EQ(Down(), std::set<int>{VirtualKey::Right});
    if (keyFirst) {
      Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    } else {
      Key(SDLK_RIGHT, false);
    }
    Pump();
    EXPECT_EQ(Down(), std::set<int>{});
  }
}

TEST_F(GamepadTest, KeyAndButtonOfDifferentActionsAreBothHeld) {
  AttachPad();
  Key(SDLK_UP, true);
  Button(SDL_CONTROLLER_BUTTON_A, true);
  Pump();
  EXPECT_EQ(Down(), (std::set<int>{VirtualKey::Up, VirtualKey::Space}));
  Key(SDLK_UP, false);
  Pump();
  EXPECT_EQ(Down(), std::set<int>{VirtualKey::Space});
  Key(SDLK_SPACE, true);  // Space on the keyboard as well
  Button(SDL_CONTROLLER_BUTTON_A, false);
  Pump();
  EXPECT_EQ(Down(), std::set<int>{VirtualKey::Space});
  Key(SDLK_SPACE, false);
  Pump();
  EXPECT_EQ(Down(), std::set<int>{});
}

// The game takes a one-shot action when it acts on it; a held button does not ask it again.
TEST_F(GamepadTest, StartFiresOncePerPress) {
  AttachPad();
  int fired = 0;
  auto frame = [&] {
    Pump();
    if (actions.Take(Action::Restart)) ++fired;
  };
  Button(SDL_CONTROLLER_BUTTON_START, true);
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(fired, 1);
  Button(SDL_CONTROLLER_BUTTON_START, false);
  frame();
  Button(SDL_CONTROLLER_BUTTON_START, true);
  frame();
  EXPECT_EQ(fired, 2);
  Button(SDL_CONTROLLER_BUTTON_START, false);
  frame();
}

TEST_F(GamepadTest, BackAsksBackOnlyAfterASecond) {
  AttachPad();
  Button(SDL_CONTROLLER_BUTTON_BACK, true);
  Pump();
  fakeNow += 999;
  Pump();
  EXPECT_FALSE(actions.Held(Action::Back));
  fakeNow += 1;
  Pump();  // no event: the pump's pass notices the time
  EXPECT_TRUE(actions.Held(Action::Back));
  Button(SDL_CONTROLLER_BUTTON_BACK, false);
  Pump();
  EXPECT_FALSE(actions.Held(Action::Back));

  // A short press, and the time it was up, count for nothing on the next press.
  Button(SDL_CONTROLLER_BUTTON_BACK, true);
  Pump();
  fakeNow += 600;
  Button(SDL_CONTROLLER_BUTTON_BACK, false);
  Pump();
  fakeNow += 5000;
  Button(SDL_CONTROLLER_BUTTON_BACK, true);
  Pump();
  fakeNow += 600;
  Pump();
  EXPECT_FALSE(actions.Held(Action::Back));
  fakeNow += 400;
  Pump();
  EXPECT_TRUE(actions.Held(Action::Back));
}

TEST_F(GamepadTest, EventsOfAPadNeverOpenedAreIgnored) {
  AttachPad();
  padId += 100;
  Button(SDL_CONTROLLER_BUTTON_A, true);
  Stick(32767, 0);
  Pump();
  EXPECT_EQ(Down(), std::set<int>{});
}

// Plugging in and out while the game runs: the pad's own button changes, from SDL's joystick
// update, reach the actions, and unplugging releases whatever it held.
TEST_F(GamepadTest, PadsArePickedUpAndDroppedWhileRunning) {
  EXPECT_EQ(window().gamepad.PadCount(), 0u);
  AttachPad();
  SDL_Joystick* joystick = SDL_JoystickFromInstanceID(padId);
  ASSERT_NE(joystick, nullptr);
  ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED), 0);
  ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 32767), 0);
  Pump();
  EXPECT_EQ(Down(), (std::set<int>{VirtualKey::Space, VirtualKey::Down}));

  Key(SDLK_SPACE, true);  // the keyboard's Space outlasts the pad
  Pump();
  DetachPad();
  EXPECT_EQ(window().gamepad.PadCount(), 0u);
  EXPECT_EQ(Down(), std::set<int>{VirtualKey::Space});
  Key(SDLK_SPACE, false);
  Pump();
  EXPECT_EQ(Down(), std::set<int>{});

  AttachPad();  // plugged in again: a new pad, opened again
  Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  Pump();
  EXPECT_EQ(Down(), std::set<int>{VirtualKey::Up});
}

TEST_F(GamepadTest, StoppingClosesEveryPadAndReleasesItsInputs) {
  AttachPad();
  Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  Pump();
  window().gamepad.Stop();  // ends SDL's controllers, and with them the virtual pad
  deviceIndex = -1;
  EXPECT_EQ(window().gamepad.PadCount(), 0u);
  EXPECT_FALSE(window().gamepad.Holds(PadInput::DPadDown));
  window().gamepad.Stop();  // a second stop does nothing
  ASSERT_TRUE(window().gamepad.Start());
  AttachPad();
}

}  // namespace
