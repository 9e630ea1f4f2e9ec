// Gamepads into pad inputs: the buttons, the stick's dead zone and sectors, the hold time of Back.
#include "platform/window/Gamepad.h"

#include <SDL.h>

#include <algorithm>
#include <iterator>

namespace {

// One row per plain button. Recompute walks the table for each pad, so such a button is mapped by
// its row alone.
struct ButtonInput {
  SDL_GameControllerButton button;
  PadInput input;
};

// Back is missing: it holds BackHeld only after its hold time.
constexpr ButtonInput kButtonInputs[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadInput::DPadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadInput::DPadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadInput::DPadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadInput::DPadRight},
    {SDL_CONTROLLER_BUTTON_A, PadInput::ButtonA},
    {SDL_CONTROLLER_BUTTON_B, PadInput::ButtonB},
    {SDL_CONTROLLER_BUTTON_X, PadInput::ButtonX},
    {SDL_CONTROLLER_BUTTON_Y, PadInput::ButtonY},
    {SDL_CONTROLLER_BUTTON_START, PadInput::Start},
};

// Only ever sets an entry, so several pads can hold the same input; Recompute does the clearing.
void Hold(uint8_t held[kPadInputCount], PadInput input) {
  held[static_cast<size_t>(input)] = 1;
}

// sin^2(22.5 degrees): an axis counts when its share of the stick's deflection is at least
// this, so each straight direction and each diagonal gets a 45-degree sector.
constexpr double kSectorEdgeSquared = 0.14644660940672624;

}  // namespace

// Compares squares, so no angle or root is computed. For (20000, -10000) the squared length is 500
// million and the edge about 73 million; 400 and 100 million both pass, giving StickRight and
// StickUp. For (20000, 5000) the y share of 25 million is below the edge of about 62 million,
// leaving StickRight alone. A deflection of exactly the dead zone still counts as rest.
int StickSectors(int x, int y, PadInput inputs[2]) {
  const double dx = x, dy = y;
  const double lengthSquared = dx * dx + dy * dy;
  const double deadZone = Gamepad::kStickDeadZone;
  if (lengthSquared <= deadZone * deadZone) return 0;
  int count = 0;
  if (dx * dx >= lengthSquared * kSectorEdgeSquared) {
    inputs[count++] = x < 0 ? PadInput::StickLeft : PadInput::StickRight;
  }
  if (dy * dy >= lengthSquared * kSectorEdgeSquared) {
    inputs[count++] = y < 0 ? PadInput::StickUp : PadInput::StickDown;
  }
  return count;
}

// Stops this object first, so its own controllers are closed before their list is replaced.
// Clearing the other's list and its started flag leaves one owner to close the pads and quit the
// subsystem.
Gamepad& Gamepad::operator=(Gamepad&& other) noexcept {
  if (this == &other) return *this;
  Stop();
  pads = std::move(other.pads);
  other.pads.clear();
  started = std::exchange(other.started, false);
  std::copy(std::begin(other.held), std::end(other.held), std::begin(held));
  millisecondClock = other.millisecondClock;
  return *this;
}

bool Gamepad::Start() {
  if (started) return true;
  started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  return started;
}

// Recompute runs after the list is emptied, which releases all held inputs. The subsystem is quit
// only if Start succeeded, because SDL counts its initialisations.
void Gamepad::Stop() {
  for (Pad& pad : pads) SDL_GameControllerClose(pad.controller);
  pads.clear();
  Recompute();
  if (started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  started = false;
}

bool Gamepad::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    // For an added device SDL sends a device index, for a removed one the instance id, so the two
    // handlers take different kinds of number.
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
  // Starting below zero lets the first pad count even with a centred stick; on a tie the earlier
  // pad stays.
  long long strongest = -1;
  for (const Pad& pad : pads) {
    for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
      reading.button[button] = reading.button[button] || pad.button[button];
    }
    // Widened because two axes at -32768 give 2147483648, one more than a 32-bit int holds.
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

// A pad that is plugged in is read as it stands, so a button already down counts at once.
void Gamepad::AddDevice(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) return;  // a joystick SDL knows no button layout for
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (Find(id) != nullptr) {
    SDL_GameControllerClose(controller);  // opened twice: SDL counts the openings
    return;
  }
  // Growing the vector may move the pads, so a pointer from Find must not be kept across this
  // call.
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
  // Only the change from up to down stamps the clock, so a repeated down report does not restart
  // the hold time.
  if (button == SDL_CONTROLLER_BUTTON_BACK && down && !pad.button[button]) {
    pad.backDownSince = millisecondClock();
  }
  pad.button[button] = down;
}

// Rebuilds the whole array from the pads' stored state, so an input stays held while another pad
// still holds it.
void Gamepad::Recompute() {
  std::fill(std::begin(held), std::end(held), 0);
  const uint32_t now = pads.empty() ? 0 : millisecondClock();
  for (const Pad& pad : pads) {
    for (const ButtonInput& button : kButtonInputs) {
      if (pad.button[button.button]) Hold(held, button.input);
    }
    PadInput stick[2];
    const int count = StickSectors(pad.stickX, pad.stickY, stick);
    for (int i = 0; i < count; ++i) Hold(held, stick[i]);
    // The unsigned difference survives the clock's wrap: Back down at 4294967000 and read at 704
    // gives 1000, which is just long enough.
    if (pad.button[SDL_CONTROLLER_BUTTON_BACK] && now - pad.backDownSince >= kBackHoldMs) {
      Hold(held, PadInput::BackHeld);
    }
  }
}
