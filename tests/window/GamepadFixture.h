// The gamepad tests' fixture: the window's message pump with its gamepad started on a fake
// clock, one of SDL's virtual controllers as the pad, and controller and key events pushed onto
// SDL's queue.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <set>

#include "platform/window/Gamepad.h"
#include "platform/window/GlWindow.h"
#include "platform/window/VirtualKeys.h"

namespace {

const int kR = VirtualKey::Letter('R');
const int kPadCodes[] = {VirtualKey::Up,          VirtualKey::Down,  VirtualKey::Left,
                         VirtualKey::Right,       VirtualKey::Space, kR,
                         VirtualKey::Letter('M'), VirtualKey::Escape};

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

  void Pump() { ASSERT_TRUE(window().PumpMessages()); }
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

  // The pad codes that are down in the key table.
  std::set<int> Down() const {
    std::set<int> down;
    for (int code : kPadCodes) {
      if (window().keyDown[code] != 0) down.insert(code);
    }
    return down;
  }

  int deviceIndex = -1;
  SDL_JoystickID padId = -1;
};

}  // namespace
