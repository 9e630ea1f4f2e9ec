// The translation of SDL keys into the key table's codes, and the full-screen refresh-rate
// choice among display modes.
#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include "platform/window/DisplayModes.h"
#include "platform/window/SdlKeys.h"
#include "tests/support/LogCapture.h"

// Checks two pure lookups against tables of expected results, with no window opened. The first
// turns SDL key codes into the key table's numbers; the second picks a refresh rate from a list of
// display modes and is also judged by the log lines it writes, caught through LogCapture.
TEST(VirtualKeyFromSdl, GivesTheCodesTheGameReads) {
  struct Case {
    SDL_Keycode key;
    int code;
  };
  // Left and right Shift, Ctrl and Alt share one code each, as do Return and keypad Enter; a key
  // without a code gives 0.
  const Case cases[] = {
      {SDLK_a, 65},          {SDLK_q, 81},       {SDLK_w, 87},      {SDLK_z, 90},
      {SDLK_0, 48},          {SDLK_9, 57},       {SDLK_LEFT, 37},   {SDLK_UP, 38},
      {SDLK_RIGHT, 39},      {SDLK_DOWN, 40},    {SDLK_SPACE, 32},  {SDLK_RETURN, 13},
      {SDLK_KP_ENTER, 13},   {SDLK_ESCAPE, 27},  {SDLK_HOME, 36},   {SDLK_INSERT, 45},
      {SDLK_F1, 112},        {SDLK_F10, 121},    {SDLK_F11, 122},   {SDLK_F12, 123},
      {SDLK_BACKQUOTE, 192}, {SDLK_EQUALS, 187}, {SDLK_MINUS, 189}, {SDLK_LALT, 18},
      {SDLK_RALT, 18},       {SDLK_F13, 0},      {SDLK_LSHIFT, 16}, {SDLK_KP_PLUS, 0},
      {SDLK_RSHIFT, 16},     {SDLK_LCTRL, 17},   {SDLK_RCTRL, 17},  {SDLK_DELETE, 46},
      {SDLK_BACKSPACE, 8},   {SDLK_TAB, 9},      {SDLK_LGUI, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VirtualKeyFromSdl(c.key), c.code) << SDL_GetKeyName(c.key);
  }
  EXPECT_EQ(VirtualKey::Letter('W'), 87);
  EXPECT_EQ(VirtualKey::Digit(5), 53);
}

TEST(ChooseRefreshRate, PrefersTheRateNearest85AmongModesOfTheWindowSize) {
  struct Case {
    const char* what;
    std::vector<DisplayModeInfo> modes;
    int rate;
    // Modes that match the size and have more than 8 bits, each logged once, chosen or not.
    int loggedModes;
  };
  // 75 and 95 both lie 10 from 85, so the earlier in the list wins; 0 means no mode fitted.
  const Case cases[] = {
      {"85 Hz wins", {{800, 600, 32, 60}, {800, 600, 32, 85}, {800, 600, 32, 100}}, 85, 3},
      {"75 before 95", {{800, 600, 32, 75}, {800, 600, 32, 95}}, 75, 2},
      {"95 before 75", {{800, 600, 32, 95}, {800, 600, 32, 75}}, 95, 2},
      {"other sizes and 8 bits ignored",
       {{1024, 768, 32, 85}, {800, 600, 8, 85}, {800, 601, 32, 85}, {800, 600, 16, 60}},
       60,
       1},
      {"no mode of the size", {{1024, 768, 32, 85}}, 0, 0},
      {"no modes at all", {}, 0, 0},
  };
  for (const Case& c : cases) {
    // Made anew per case: construction empties the shared lines, so counts don't add up across
    // cases.
    LogCapture log;
    EXPECT_EQ(ChooseRefreshRate(c.modes, 800, 600), c.rate) << c.what;
    EXPECT_EQ(log.CountStartingWith("# ScreenMode: 800x600x"), c.loggedModes) << c.what;
  }
  LogCapture log;
  ChooseRefreshRate({{800, 600, 32, 75}}, 800, 600);
  EXPECT_TRUE(log.Has("# ScreenMode: 800x600x32:75"));
}
