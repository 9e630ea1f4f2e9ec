// Gamepads: SDL's game controllers, picked up and dropped as they are plugged in and out, read
// into the pad inputs of the action table (d-pad, the left stick's sectors, the buttons, and
// Back once it has been held for a second). The action table says what each input does.
#pragma once

#include <SDL_events.h>
#include <SDL_gamecontroller.h>
#include <SDL_timer.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/input/Actions.h"

class Gamepad {
 public:
  using Clock = uint32_t (*)();  // milliseconds since some fixed start

  static constexpr int kStickDeadZone = 8000;    // of 32767: a resting stick presses nothing
  static constexpr uint32_t kBackHoldMs = 1000;  // Back this long down holds PadInput::BackHeld

  // The pads stay open until Stop (the window's Destroy calls it), else until the process ends.
  // Taking another Gamepad's place first stops this one.
  Gamepad() = default;
  Gamepad(Gamepad&& other) noexcept { *this = std::move(other); }
  Gamepad& operator=(Gamepad&& other) noexcept;
  Gamepad(const Gamepad&) = delete;
  Gamepad& operator=(const Gamepad&) = delete;

  // Starts SDL's game-controller subsystem; pads already connected then arrive as "device
  // added" events. False when SDL has no controller support here (the keyboard still plays).
  bool Start();
  void Stop();  // closes every pad; their inputs count as released

  // Takes the controller events (devices added and removed, buttons, axes). True when the
  // event was one of them.
  bool HandleEvent(const SDL_Event& event);
  void Update();  // re-reads the clock, for the hold time of Back

  bool Holds(PadInput input) const { return held[static_cast<size_t>(input)] != 0; }
  // The inputs some pad holds now, kPadInputCount entries by PadInput (ActionInput reads them).
  const uint8_t* Held() const { return held; }
  size_t PadCount() const { return pads.size(); }

  // The pads' own buttons and left stick, for what steers by them rather than by inputs (the
  // panels' navigation): a button any pad holds, and the stick deflected the most.
  struct Reading {
    bool button[SDL_CONTROLLER_BUTTON_MAX] = {};  // by SDL_GameControllerButton
    int stickX = 0, stickY = 0;                   // -32768 .. 32767, y down
  };
  Reading Read() const;

  Clock millisecondClock = &SDL_GetTicks;  // a test may put its own clock here

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;  // owned: closed when the pad goes
    SDL_JoystickID id = -1;
    bool button[SDL_CONTROLLER_BUTTON_MAX] = {};
    int stickX = 0, stickY = 0;  // left stick, -32768 .. 32767, y down
    uint32_t backDownSince = 0;  // clock reading when Back went down
  };

  void AddDevice(int deviceIndex);
  void RemoveDevice(SDL_JoystickID id);
  Pad* Find(SDL_JoystickID id);
  void SetButton(Pad& pad, int button, bool down);
  void Recompute();  // `held` from every pad's buttons and stick

  std::vector<Pad> pads;
  bool started = false;
  uint8_t held[kPadInputCount] = {};  // inputs some pad holds down now
};

// The stick inputs a left stick position holds, into `inputs` (at most 2; returns the count).
// Inside the dead zone nothing; beyond it the stick's angle picks one of eight 45-degree
// sectors: a straight direction or a diagonal pair.
int StickSectors(int x, int y, PadInput inputs[2]);
