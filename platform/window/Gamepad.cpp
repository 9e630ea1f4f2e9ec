// Gamepads into key codes: which button presses which key, the stick's dead zone and sectors,
// the hold time of Back, and merging the pads' keys with the keyboard's in the key table.
#include "platform/window/Gamepad.h"

#include <SDL.h>

#include <algorithm>
#include <iterator>

#include "platform/window/VirtualKeys.h"

namespace {

struct ButtonKey {
  SDL_GameControllerButton button;
  int code;
};

// Back is missing: it presses Escape only after its hold time.
constexpr ButtonKey kButtonKeys[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, VirtualKey::Up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, VirtualKey::Down},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, VirtualKey::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, VirtualKey::Right},
    {SDL_CONTROLLER_BUTTON_A, VirtualKey::Space},
    {SDL_CONTROLLER_BUTTON_START, VirtualKey::Letter('R')},
    {SDL_CONTROLLER_BUTTON_Y, VirtualKey::Letter('M')},
};

// Every code a pad can press.
constexpr int kPadCodes[] = {VirtualKey::Up,          VirtualKey::Down,  VirtualKey::Left,
                             VirtualKey::Right,       VirtualKey::Space, VirtualKey::Letter('R'),
                             VirtualKey::Letter('M'), VirtualKey::Escape};

// sin^2(22.5 degrees): an axis counts when its share of the stick's deflection is at least
// this, so each straight direction and each diagonal gets a 45-degree sector.
constexpr double kSectorEdgeSquared = 0.14644660940672624;

}  // namespace

int StickArrowKeys(int x, int y, int codes[2]) {
  const double dx = x, dy = y;
  const double lengthSquared = dx * dx + dy * dy;
  const double deadZone = Gamepad::kStickDeadZone;
  if (lengthSquared <= deadZone * deadZone) return 0;
  int count = 0;
  if (dx * dx >= lengthSquared * kSectorEdgeSquared) {
    codes[count++] = x < 0 ? VirtualKey::Left : VirtualKey::Right;
  }
  if (dy * dy >= lengthSquared * kSectorEdgeSquared) {
    codes[count++] = y < 0 ? VirtualKey::Up : VirtualKey::Down;
  }
  return count;
}

Gamepad& Gamepad::operator=(Gamepad&& other) noexcept {
  if (this == &other) return *this;
  Stop();
  pads = std::move(other.pads);
  other.pads.clear();
  started = std::exchange(other.started, false);
  std::copy(std::begin(other.held), std::end(other.held), std::begin(held));
  std::copy(std::begin(other.applied), std::end(other.applied), std::begin(applied));
  millisecondClock = other.millisecondClock;
  return *this;
}

bool Gamepad::Start() {
  if (started) return true;
  started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  return started;
}

void Gamepad::Stop() {
  for (Pad& pad : pads) SDL_GameControllerClose(pad.controller);
  pads.clear();
  Recompute();
  if (started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  started = false;
}

bool Gamepad::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: AddDevice(event.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: RemoveDevice(event.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (Pad* pad = Find(event.cbutton.which)) {
        SetButton(*pad, event.cbutton.button, event.cbutton.state == SDL_PRESSED);
        Recompute();
      }
      return true;
    case SDL_CONTROLLERAXISMOTION:
      if (Pad* pad = Find(event.caxis.which)) {
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad->stickX = event.caxis.value;
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad->stickY = event.caxis.value;
        Recompute();
      }
      return true;
    default: return false;
  }
}

Gamepad::Reading Gamepad::Read() const {
  Reading reading;
  long long strongest = -1;
  for (const Pad& pad : pads) {
    for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
      reading.button[button] = reading.button[button] || pad.button[button];
    }
    const long long deflection = 1LL * pad.stickX * pad.stickX + 1LL * pad.stickY * pad.stickY;
    if (deflection > strongest) {
      strongest = deflection;
      reading.stickX = pad.stickX;
      reading.stickY = pad.stickY;
    }
  }
  return reading;
}

void Gamepad::Update() {
  Recompute();
}

void Gamepad::ApplyTo(uint8_t keyDown[256], const uint8_t keyboardDown[256]) {
  for (int code : kPadCodes) {
    if (held[code] == applied[code]) continue;
    if (held[code] != 0) {
      keyDown[code] = 1;
    } else if (keyboardDown[code] == 0) {
      keyDown[code] = 0;
    }
    applied[code] = held[code];
  }
}

// A pad that is plugged in is read as it stands, so a button already down counts at once.
void Gamepad::AddDevice(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) return;  // a joystick SDL knows no button layout for
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (Find(id) != nullptr) {
    SDL_GameControllerClose(controller);  // opened twice: SDL counts the openings
    return;
  }
  Pad& pad = pads.emplace_back();
  pad.controller = controller;
  pad.id = id;
  for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
    auto which = static_cast<SDL_GameControllerButton>(button);
    SetButton(pad, button, SDL_GameControllerGetButton(controller, which) != 0);
  }
  pad.stickX = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
  pad.stickY = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY);
  Recompute();
}

void Gamepad::RemoveDevice(SDL_JoystickID id) {
  auto gone = std::find_if(pads.begin(), pads.end(), [id](const Pad& pad) { return pad.id == id; });
  if (gone == pads.end()) return;
  SDL_GameControllerClose(gone->controller);
  pads.erase(gone);
  Recompute();
}

Gamepad::Pad* Gamepad::Find(SDL_JoystickID id) {
  for (Pad& pad : pads) {
    if (pad.id == id) return &pad;
  }
  return nullptr;
}

void Gamepad::SetButton(Pad& pad, int button, bool down) {
  if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return;
  if (button == SDL_CONTROLLER_BUTTON_BACK && down && !pad.button[button]) {
    pad.backDownSince = millisecondClock();
  }
  pad.button[button] = down;
}

void Gamepad::Recompute() {
  std::fill(std::begin(held), std::end(held), 0);
  const uint32_t now = pads.empty() ? 0 : millisecondClock();
  for (const Pad& pad : pads) {
    for (const ButtonKey& key : kButtonKeys) {
      if (pad.button[key.button]) held[key.code] = 1;
    }
    int stickCodes[2];
    int count = StickArrowKeys(pad.stickX, pad.stickY, stickCodes);
    for (int i = 0; i < count; ++i) held[stickCodes[i]] = 1;
    if (pad.button[SDL_CONTROLLER_BUTTON_BACK] && now - pad.backDownSince >= kBackHoldMs) {
      held[VirtualKey::Escape] = 1;
    }
  }
}
