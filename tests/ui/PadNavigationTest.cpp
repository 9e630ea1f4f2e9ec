// The pads' buttons and stick as the panels' navigation inputs.
#include <gtest/gtest.h>

#include "ui/PadNavigation.h"

namespace {

// An empty list is a case too: the button must then leave every input at 0.
struct ButtonCase {
  SDL_GameControllerButton button;
  std::vector<ImGuiNavInput> inputs;  // exactly these are 1, every other input 0
};

// Each case presses one button in a fresh reading and checks the whole array, so a button that
// also drove some other input would fail here.
TEST(PadNavigationTest, EachButtonDrivesItsInputsAndNothingElse) {
  const ButtonCase cases[] = {
      {SDL_CONTROLLER_BUTTON_A, {ImGuiNavInput_Activate}},
      {SDL_CONTROLLER_BUTTON_B, {ImGuiNavInput_Cancel}},
      {SDL_CONTROLLER_BUTTON_X, {ImGuiNavInput_Menu}},
      {SDL_CONTROLLER_BUTTON_Y, {ImGuiNavInput_Input}},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, {ImGuiNavInput_DpadUp}},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, {ImGuiNavInput_DpadDown}},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {ImGuiNavInput_DpadLeft}},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {ImGuiNavInput_DpadRight}},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, {ImGuiNavInput_FocusPrev, ImGuiNavInput_TweakSlow}},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, {ImGuiNavInput_FocusNext, ImGuiNavInput_TweakFast}},
      {SDL_CONTROLLER_BUTTON_START, {}},  // the game's own: pause, restart
      {SDL_CONTROLLER_BUTTON_BACK, {}},
  };
  for (const ButtonCase& c : cases) {
    Gamepad::Reading pad;
    pad.button[c.button] = true;
    float nav[ImGuiNavInput_COUNT];
    // 0.5 is neither of the expected values, so an entry left untouched fails whether 1 or 0 is
    // wanted.
    std::fill(std::begin(nav), std::end(nav), 0.5f);  // every input must be written
    WritePadNavigation(pad, nav);
    for (int input = 0; input < ImGuiNavInput_COUNT; ++input) {
      const bool wanted = std::find(c.inputs.begin(), c.inputs.end(), input) != c.inputs.end();
      EXPECT_EQ(nav[input], wanted ? 1.0f : 0.0f) << "button " << c.button << " input " << input;
    }
  }
}

// Raw axis values and the push expected in each direction. Directions are separate inputs from 0
// to 1, so a negative x is a positive left with right at 0.
struct StickCase {
  int x, y;
  float left, right, up, down;
};

TEST(PadNavigationTest, TheStickPushesFromItsDeadZoneToItsEnd) {
  // The dead zone is taken off both the value and the range: 8384 / 24767, about 0.339, although
  // 16384 is half of the axis.
  const float half = (16384.0f - 8000.0f) / (32767.0f - 8000.0f);
  const StickCase cases[] = {
      {0, 0, 0, 0, 0, 0},
      {8000, -8000, 0, 0, 0, 0},  // at the dead zone's edge: nothing yet
      {-32768, 0, 1, 0, 0, 0},
      {32767, 0, 0, 1, 0, 0},
      {0, -32768, 0, 0, 1, 0},
      {0, 32767, 0, 0, 0, 1},  // y grows downwards, as on the screen
      {16384, 16384, 0, half, 0, half},
  };
  for (const StickCase& c : cases) {
    Gamepad::Reading pad;
    pad.stickX = c.x;
    pad.stickY = c.y;
    float nav[ImGuiNavInput_COUNT];
    WritePadNavigation(pad, nav);
    // The negative end lies one step further out than the positive one: 24768 / 24767 is about
    // 1.00004, a difference within the tolerance.
    EXPECT_NEAR(nav[ImGuiNavInput_LStickLeft], c.left, 1e-4) << c.x << "," << c.y;
    EXPECT_NEAR(nav[ImGuiNavInput_LStickRight], c.right, 1e-4) << c.x << "," << c.y;
    EXPECT_NEAR(nav[ImGuiNavInput_LStickUp], c.up, 1e-4) << c.x << "," << c.y;
    EXPECT_NEAR(nav[ImGuiNavInput_LStickDown], c.down, 1e-4) << c.x << "," << c.y;
  }
}

}  // namespace
