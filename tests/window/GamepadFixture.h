// The gamepad tests' fixture: the window's message pump with its gamepad started on a fake
// clock, one of SDL's virtual controllers as the pad, controller and key events pushed onto
// SDL's queue, and both read into the frame's actions as the game reads them.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <set>

#include "platform/input/ActionInput.h"
#include "platform/window/Gamepad.h"
#include "platform/window/GlWindow.h"

namespace {

const int kR = VirtualKey::Letter('R');
// The actions a pad can ask for, each by the keyboard key that asks the same.
struct KeyAction {
  int key;
  Action action;
};
const KeyAction kPadActions[] = {
    {VirtualKey::Up, Action::MoveUp},        {VirtualKey::Down, Action::MoveDown},
    {VirtualKey::Left, Action::MoveLeft},    {VirtualKey::Right, Action::MoveRight},
    {VirtualKey::Space, Action::Snap},       {kR, Action::Restart},
    {VirtualKey::Letter('M'), Action::Mute}, {VirtualKey::Escape, Action::Back},
};

uint32_t fakeNow = 0;
uint32_t FakeClock() {
  return fakeNow;
}

class GamepadTest : public testing::Test {
 protected:
  void SetUp() override {
    window() = GlWindow();
    fakeNow = 5000;
    window().gamepad.millisecondClock = &FakeClock;
    ASSERT_TRUE(window().gamepad.Start()) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    DetachPad();
    window().gamepad.Stop();
  }
  static GlWindow& window() { return GlWindow::Instance(); }

  // Plugs in a virtual controller with every standard button and axis; the pump opens it.
  void AttachPad() {
    deviceIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                            SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(deviceIndex, 0) << SDL_GetError();
    padId = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    Pump();
    ASSERT_EQ(window().gamepad.PadCount(), 1u);
  }
  void DetachPad() {
    if (deviceIndex < 0) return;
    SDL_JoystickDetachVirtual(deviceIndex);
    deviceIndex = -1;
    Pump();
  }

  // The messages, then the frame's actions from the keyboard and the pad, as the game's frame.
  void Pump() {
    ASSERT_TRUE(window().PumpMessages());
    actions.BeginFrame(window().keyboardDown, window().gamepad.Held());
  }
  void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

  void Button(SDL_GameControllerButton button, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    event.cbutton.which = padId;
    event.cbutton.button = static_cast<Uint8>(button);
    event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    Push(event);
  }
  void Stick(int x, int y) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = padId;
    event.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    event.caxis.value = static_cast<Sint16>(x);
    Push(event);
    event.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    event.caxis.value = static_cast<Sint16>(y);
    Push(event);
  }
  void Key(SDL_Keycode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    Push(event);
  }

  // The actions a pad can ask for that are held, each named by its keyboard key.
  std::set<int> Down() const {
    std::set<int> down;
    for (const KeyAction& pair : kPadActions) {
      if (actions.Held(pair.action)) down.insert(pair.key);
    }
    return down;
  }

  ActionInput actions{window().keyDown};
  int deviceIndex = -1;
  SDL_JoystickID padId = -1;
};

}  // namespace
