// The panels' layer in a real window under Xvfb: a panel drawn in the cave's colours with the
// game's font, read back; a button clicked with the pointer; a field typed into, with SDL's text
// input on only while it types; the type sized for the window; the pads steering the panels
// through the game's own gamepad code, which the back end never opens a pad beside; and no file
// written into the working folder.
#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>
#include <string>

#include "platform/window/Gamepad.h"
#include "tests/support/GlTestWindow.h"
#include "ui/UiLayer.h"
#include "ui/UiStyle.h"

namespace {

const std::string kFont = std::string(GRAVLOX_RUN_DIRECTORY) + "/DejaVuSans.ttf";
constexpr int kWidth = 1280, kHeight = 720;

int Red(uint32_t rgb) {
  return static_cast<int>(rgb >> 16);
}
int Green(uint32_t rgb) {
  return static_cast<int>((rgb >> 8) & 0xFF);
}
int Blue(uint32_t rgb) {
  return static_cast<int>(rgb & 0xFF);
}

class UiPanelTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window.Open(kWidth, kHeight));
    ASSERT_TRUE(ui.Start(window.window, window.context, kFont));
  }
  void TearDown() override { ui.Stop(); }

  // One frame: the queued events through the layer (and the pads), the panel, the pass.
  // Without `pads` the queue is left alone, so no event of a pad reaches the game's Gamepad.
  template <typename Panel>
  void Frame(Panel panel, const Gamepad* pads = nullptr) {
    SDL_Event event;
    while (pads != nullptr && SDL_PollEvent(&event) != 0) {
      ui.ProcessEvent(event);
      pad.HandleEvent(event);
    }
    if (pads == nullptr) SDL_PumpEvents();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ui.BeginFrame(pads);
    ImGui::SetNextWindowPos(ImVec2(100, 100));
    ImGui::SetNextWindowSize(ImVec2(400, 220));
    ImGui::Begin("panel", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove);
    panel();
    ImGui::End();
    ui.EndFrame();
  }

  GlTestWindow window;
  UiLayer ui;
  Gamepad pad;
};

TEST_F(UiPanelTest, APanelInTheCaveColoursWithTheGamesFont) {
  bool clicked = false;
  for (int i = 0; i < 3; ++i) {
    Frame([&] {
      ImGui::SetCursorPos(ImVec2(40, 60));
      clicked |= ImGui::Button("DIG HERE", ImVec2(240, 80));
    });
  }
  EXPECT_FALSE(clicked);
  EXPECT_TRUE(ui.HasOwnFont());
  EXPECT_FLOAT_EQ(ui.Scale(), 1.0f);
  EXPECT_FLOAT_EQ(ImGui::GetFontSize(), kUiFontPixels);

  const uint32_t panel = window.PixelAt(120, 120);  // the rock: dark, blue above red
  EXPECT_LT(Red(panel), 30);
  EXPECT_GT(Blue(panel), Red(panel));
  const uint32_t button = window.PixelAt(150, 170);  // a lighter rock, away from the label
  EXPECT_NEAR(Red(button), 56, 4);
  EXPECT_NEAR(Green(button), 69, 4);
  EXPECT_NEAR(Blue(button), 97, 4);
  EXPECT_EQ(window.PixelAt(50, 50), 0u);  // outside the panel: the cleared black
  EXPECT_EQ(window.PixelAt(600, 200), 0u);

  // The label: light pixels across the middle of the button, and none above it.
  int light = 0, lightAbove = 0;
  for (int x = 150; x < 380; ++x) {
    for (int y = 190; y < 210; ++y) light += Green(window.PixelAt(x, y)) > 180 ? 1 : 0;
    lightAbove += Green(window.PixelAt(x, 165)) > 180 ? 1 : 0;
  }
  EXPECT_GT(light, 150);
  EXPECT_EQ(lightAbove, 0);
  EXPECT_FALSE(std::filesystem::exists("imgui.ini"));
  EXPECT_FALSE(std::filesystem::exists("imgui_log.txt"));
}

TEST_F(UiPanelTest, AButtonTakesAClickOfThePointer) {
  int clicks = 0;
  auto panel = [&] {
    ImGui::SetCursorPos(ImVec2(40, 60));
    if (ImGui::Button("PUSH", ImVec2(240, 80))) ++clicks;
  };
  Frame(panel);
  SDL_WarpMouseInWindow(window.window, 260, 200);
  Frame(panel);
  Frame(panel);
  EXPECT_TRUE(ui.WantsMouse());  // over the panel: the game leaves the pointer alone
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.state = SDL_PRESSED;
  ui.ProcessEvent(press);  // a press shorter than a frame still counts
  for (int i = 0; i < 4; ++i) Frame(panel);
  EXPECT_EQ(clicks, 1);
  SDL_WarpMouseInWindow(window.window, 900, 600);
  Frame(panel);
  Frame(panel);
  EXPECT_FALSE(ui.WantsMouse());
}

TEST_F(UiPanelTest, TextInputIsOnOnlyWhileAFieldTypes) {
  char name[32] = "";
  bool field = true;
  auto panel = [&] {
    if (!field) return;
    if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();
    ImGui::InputText("name", name, sizeof name);
  };
  for (int i = 0; i < 3; ++i) Frame(panel);
  EXPECT_TRUE(ui.WantsText());
  EXPECT_EQ(SDL_IsTextInputActive(), SDL_TRUE);
  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "Ledge");
  ui.ProcessEvent(typed);
  Frame(panel);
  EXPECT_STREQ(name, "Ledge");
  field = false;
  Frame(panel);
  Frame(panel);
  EXPECT_FALSE(ui.WantsText());
  EXPECT_EQ(SDL_IsTextInputActive(), SDL_FALSE);
}

TEST_F(UiPanelTest, TheTypeAndTheSizesFollowTheWindow) {
  Frame([] {});
  EXPECT_FLOAT_EQ(ImGui::GetFontSize(), 20.0f);
  const float padding = ImGui::GetStyle().FramePadding.y;
  SDL_SetWindowSize(window.window, 1920, 1080);
  Frame([] {});
  EXPECT_FLOAT_EQ(ui.Scale(), 1.5f);
  EXPECT_FLOAT_EQ(ImGui::GetFontSize(), 30.0f);
  EXPECT_FLOAT_EQ(ImGui::GetStyle().FramePadding.y, padding * 1.5f);
  EXPECT_TRUE(ui.HasOwnFont());
}

TEST(UiScaleTest, OneAt1280x720AndTheSmallerRatioElsewhere) {
  EXPECT_FLOAT_EQ(UiScaleFor(1280, 720), 1.0f);
  EXPECT_FLOAT_EQ(UiScaleFor(1920, 1080), 1.5f);
  EXPECT_FLOAT_EQ(UiScaleFor(2560, 1080), 1.5f);  // wide: the height decides
  EXPECT_FLOAT_EQ(UiScaleFor(1024, 768), 0.8f);   // narrow: the width decides
  EXPECT_FLOAT_EQ(UiScaleFor(640, 480), 0.75f);   // never too small to read
}

// The back end would open pad 0 every frame and never close it; the pads steer the panels only
// through the game's Gamepad, which opened the pad itself.
TEST_F(UiPanelTest, ThePadsSteerThePanelsThroughTheGamesOwnGamepad) {
  ASSERT_TRUE(pad.Start()) << SDL_GetError();
  const int device = SDL_JoystickAttachVirtual(
      SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);

  int focused = -1;
  auto panel = [&] {
    for (int i = 0; i < 3; ++i) {
      ImGui::PushID(i);
      ImGui::Button("row", ImVec2(200, 40));
      if (i == 0 && ImGui::IsWindowAppearing()) ImGui::SetItemDefaultFocus();
      if (ImGui::IsItemFocused()) focused = i;
      ImGui::PopID();
    }
  };
  // Without the game's pads nothing opens the controller.
  for (int i = 0; i < 3; ++i) Frame(panel, nullptr);
  SDL_GameController* opened = SDL_GameControllerFromInstanceID(id);
  EXPECT_EQ(opened, nullptr) << "the back end opened the pad itself";

  // The game's Gamepad takes the pad (its "device added" event) and steers.
  Frame(panel, &pad);
  ASSERT_EQ(pad.PadCount(), 1u);
  auto button = [id](SDL_GameControllerButton which, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    event.cbutton.which = id;
    event.cbutton.button = static_cast<Uint8>(which);
    event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
  };
  ImGui::SetWindowFocus("panel");
  button(SDL_CONTROLLER_BUTTON_A, true);  // the pad's first press shows the focus
  Frame(panel, &pad);
  button(SDL_CONTROLLER_BUTTON_A, false);
  Frame(panel, &pad);
  Frame(panel, &pad);
  const int before = focused;
  button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  Frame(panel, &pad);
  button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
  for (int i = 0; i < 3; ++i) Frame(panel, &pad);
  EXPECT_GE(before, 0);
  EXPECT_EQ(focused, before + 1);

  pad.Stop();
  SDL_JoystickDetachVirtual(device);
  Frame(panel, nullptr);
}

}  // namespace
