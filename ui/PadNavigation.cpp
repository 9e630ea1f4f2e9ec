// Which pad button drives which navigation input, and how far the stick pushes one.
#include "ui/PadNavigation.h"

#include <algorithm>

namespace {

// Turns one pad reading into Dear ImGui's navigation array. Buttons go through a table and give 0
// or 1, while the left stick's axes go through StickPush once per direction and give a graded
// push. UiLayer::BeginFrame calls this after the back end's NewFrame and before ImGui::NewFrame,
// which reads the array.
struct ButtonInput {
  SDL_GameControllerButton button;
  ImGuiNavInput input;
};

// Each shoulder has two rows, so one press sets both its focus input and its tweak input.
constexpr ButtonInput kButtonInputs[] = {
    {SDL_CONTROLLER_BUTTON_A, ImGuiNavInput_Activate},
    {SDL_CONTROLLER_BUTTON_B, ImGuiNavInput_Cancel},
    {SDL_CONTROLLER_BUTTON_X, ImGuiNavInput_Menu},
    {SDL_CONTROLLER_BUTTON_Y, ImGuiNavInput_Input},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, ImGuiNavInput_DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, ImGuiNavInput_DpadRight},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, ImGuiNavInput_DpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, ImGuiNavInput_DpadDown},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, ImGuiNavInput_FocusPrev},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, ImGuiNavInput_FocusNext},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, ImGuiNavInput_TweakSlow},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, ImGuiNavInput_TweakFast},
};

// How far past the dead zone an axis is, towards `end` (-32768 or 32767): 0 .. 1.
float StickPush(int value, int end) {
  const float deadZone = static_cast<float>(Gamepad::kStickDeadZone);
  const float along = end < 0 ? -static_cast<float>(value) : static_cast<float>(value);
  const float reach = end < 0 ? -static_cast<float>(end) : static_cast<float>(end);
  // A push the other way makes `along` negative, which clamps to 0; a full push makes it equal
  // `reach`, which gives 1.
  return std::clamp((along - deadZone) / (reach - deadZone), 0.0f, 1.0f);
}

}  // namespace

void WritePadNavigation(const Gamepad::Reading& pad, float nav[ImGuiNavInput_COUNT]) {
  // The loop below only writes 1, so released buttons and unlisted inputs get their 0 here.
  std::fill(nav, nav + ImGuiNavInput_COUNT, 0.0f);
  for (const ButtonInput& map : kButtonInputs) {
    if (pad.button[map.button]) nav[map.input] = 1.0f;
  }
  nav[ImGuiNavInput_LStickLeft] = StickPush(pad.stickX, -32768);
  nav[ImGuiNavInput_LStickRight] = StickPush(pad.stickX, 32767);
  nav[ImGuiNavInput_LStickUp] = StickPush(pad.stickY, -32768);
  nav[ImGuiNavInput_LStickDown] = StickPush(pad.stickY, 32767);
}
