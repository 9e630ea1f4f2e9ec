// Gamepads as a second keyboard: SDL's game controllers, picked up and dropped as they are
// plugged in and out, pressing the codes of the game's key table (d-pad and left stick as the
// arrow keys, A as Space, Start as R, Y as M, Back held for a second as Escape).
#pragma once

#include <SDL_events.h>
#include <SDL_gamecontroller.h>
#include <SDL_timer.h>

#include <cstdint>
#include <utility>
#include <vector>

class Gamepad {
 public:
  using Clock = uint32_t (*)();  // milliseconds since some fixed start

  static constexpr int kStickDeadZone = 8000;    // of 32767: a resting stick presses nothing
  static constexpr uint32_t kBackHoldMs = 1000;  // Back this long down presses Escape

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
  void Stop();  // closes every pad; their keys count as released

  // Takes the controller events (devices added and removed, buttons, axes). True when the
  // event was one of them.
  bool HandleEvent(const SDL_Event& event);
  void Update();  // re-reads the clock, for the hold time of Back

  bool Holds(int code) const { return code >= 0 && code < 256 && held[code] != 0; }
  size_t PadCount() const { return pads.size(); }

  // The pads' own buttons and left stick, for what steers by them rather than by key codes
  // (the panels' navigation): a button any pad holds, and the stick deflected the most.
  struct Reading {
    bool button[SDL_CONTROLLER_BUTTON_MAX] = {};  // by SDL_GameControllerButton
    int stickX = 0, stickY = 0;                   // -32768 .. 32767, y down
  };
  Reading Read() const;

  // Writes what the pads pressed and released since the last call into the 256-entry key table:
  // a newly held code is set; a released code is cleared unless `keyboardDown` still holds it.
  void ApplyTo(uint8_t keyDown[256], const uint8_t keyboardDown[256]);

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
  uint8_t held[256] = {};     // codes some pad holds down now
  uint8_t applied[256] = {};  // `held` as last written into a key table
};

// The arrow keys a left stick position presses, as VirtualKey codes into `codes` (at most 2;
// returns the count). Inside the dead zone nothing; beyond it the stick's angle picks one of
// eight 45-degree sectors: a straight direction or a diagonal pair.
int StickArrowKeys(int x, int y, int codes[2]);
