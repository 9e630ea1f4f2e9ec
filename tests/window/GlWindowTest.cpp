// The game window in a real X server: its logged creation and tear-down, full screen, the
// messages that reach the key table, the GL error report and the screenshots it saves.
#include <SDL.h>
#include <SDL_opengl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/input/VirtualKeys.h"
#include "platform/window/GlWindow.h"
#include "tests/support/LogCapture.h"
#include "tests/window/KeepVideo.h"
#include "tests/window/Picture.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;

class GlWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(KeepVideoUp());
    GlWindow::Instance() = GlWindow();
  }
  void TearDown() override {
    if (window().window != nullptr) window().Destroy();
  }
  static GlWindow& window() { return GlWindow::Instance(); }
  bool CreateGameWindow(int w = kWidth, int h = kHeight) {
    return window().Create("Gravlox", w, h, 8, 8, 8, 8, 32, 8, false, 1);
  }
  void Push(const SDL_Event& event) {
    SDL_Event copy = event;
    ASSERT_EQ(SDL_PushEvent(&copy), 1);
  }
  static SDL_Event Key(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event event{};
    event.type = type;
    event.key.windowID = SDL_GetWindowID(window().window);
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    event.key.keysym.mod = mod;
    return event;
  }
  static SDL_Event WindowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(window().window);
    event.window.event = what;
    return event;
  }
  // Pumps until `done` holds or a second has passed (real X events take a moment).
  template <typename Condition>
  bool PumpUntil(Condition done) {
    for (int i = 0; i < 100 && !done(); ++i) {
      window().PumpMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
  }
};

// A scratch working directory for the screenshots, removed afterwards.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    char pattern[] = "/tmp/gx-window-XXXXXX";
    path = mkdtemp(pattern);
    previous = std::filesystem::current_path();
    std::filesystem::current_path(path);
  }
  ~ScratchDirectory() {
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(path);
  }
  std::filesystem::path path, previous;
};

TEST_F(GlWindowTest, CreationAndDestructionLogTheirStepsInOrder) {
  LogCapture log;
  ASSERT_TRUE(CreateGameWindow());
  // Mesa under Xvfb has no 32-bit depth buffer with stencil: the retry is logged.
  EXPECT_EQ(log.CountStartingWith("- Pixel format with 32 depth and 8 stencil bits not offered"),
            1);
  const std::vector<std::string> steps = {
      "- Window Class Registered",
      "- Trying to switch fullscreen on window 0",
      "- DC Created",
      "- Pixel format found",
      "- Pixel format set",
      "- Context Created",
      "- GL rendering context made current",
      "- EXTGL initialized",
      "# OpenGL Maximum Lights: 8",
      "- Window Created!",
      "- Window Size: (640, 480)",
      "- Color Buffer Bits (R, G, B, A): (8, 8, 8, 8)",
      "- Depth Buffer Bits: 32",
      "- Stencil Buffer Bits: 8",
      "- Initialized standart!",
  };
  EXPECT_EQ(log.Only(steps), steps);
  EXPECT_EQ(log.CountStartingWith("# OpenGL vendor: "), 1);
  EXPECT_EQ(log.CountStartingWith("# OpenGL extensions: GL_"), 1);
  EXPECT_EQ(log.CountStartingWith("# OpenGL Maximum Texture Size: "), 1);
  EXPECT_EQ(log.CountStartingWith("# OpenGL Maximum Texture Units: ") +
                log.CountStartingWith("# OpenGL MultiTexture is NOT SUPPORTED"),
            1);
  EXPECT_EQ(log.CountStartingWith("# ScreenMode: "), 0);  // the display has no 640 x 480 mode
  EXPECT_EQ(window().refreshRate, 0);
  // This driver takes no swap interval: no line for it.
  EXPECT_EQ(log.CountStartingWith("- Using: EXT_swap_control = "), window().hasSwapControl ? 1 : 0);

  EXPECT_STREQ(SDL_GetWindowTitle(window().window), "Gravlox");
  EXPECT_EQ(SDL_GL_GetCurrentContext(), window().renderingContext);
  int depth = 0, stencil = 0;
  SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
  SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
  EXPECT_GE(depth, 24);
  EXPECT_EQ(stencil, 8);
  int x = 0, y = 0;
  SDL_GetWindowPosition(window().window, &x, &y);
  EXPECT_EQ(x, (1600 - kWidth) / 2);  // centred on the 1600 x 1200 test display
  EXPECT_EQ(y, (1200 - kHeight) / 2);

  log.Clear();
  window().Destroy();
  const std::vector<std::string> teardown = {
      "- Rendering Context made non-current",
      "- Rendering context deleted",
      "- Device Context Released",
      "- Window Destroyed",
      "- Window class unregistered",
  };
  EXPECT_EQ(log.Only(teardown), teardown);
  EXPECT_EQ(log.Lines().size(), teardown.size());
  EXPECT_EQ(window().window, nullptr);
  log.Clear();
  window().Destroy();  // nothing left but the class, which is gone already
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"! Unable to unregister class"});
}

TEST_F(GlWindowTest, AWindowOfTheDisplaysSizeFindsItsMode) {
  LogCapture log;
  ASSERT_TRUE(CreateGameWindow(1600, 1200));
  EXPECT_EQ(log.CountStartingWith("# ScreenMode: 1600x1200x"), 1);
  EXPECT_EQ(window().refreshRate, 0);  // Xvfb reports its one mode without a rate
}

TEST_F(GlWindowTest, FullScreenOnAndOff) {
  ASSERT_TRUE(CreateGameWindow());
  LogCapture log;
  ASSERT_TRUE(window().SetFullScreen(true));
  EXPECT_EQ(window().fullScreenActive, 1);
  EXPECT_NE(SDL_GetWindowFlags(window().window) & SDL_WINDOW_FULLSCREEN, 0u);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);

  log.Clear();
  EXPECT_TRUE(window().SetFullScreen(true));  // already there: logged, nothing changes
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"- Trying to switch fullscreen on window 1"});

  ASSERT_TRUE(window().SetFullScreen(false));
  EXPECT_EQ(window().fullScreenActive, 0);
  EXPECT_EQ(SDL_GetWindowFlags(window().window) & SDL_WINDOW_FULLSCREEN, 0u);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  PumpUntil([] { return false; });  // let the X server's late size messages arrive
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window().window, &x, &y);
  SDL_GetWindowSize(window().window, &w, &h);
  EXPECT_EQ(x, (1600 - kWidth) / 2);
  EXPECT_EQ(y, (1200 - kHeight) / 2);
  EXPECT_EQ(w, kWidth);
  EXPECT_EQ(h, kHeight);
}

TEST_F(GlWindowTest, KeysReachTheKeyTableUntilReleased) {
  ASSERT_TRUE(CreateGameWindow());
  Push(Key(SDL_KEYDOWN, SDLK_LEFT));
  EXPECT_TRUE(window().PumpMessages());
  EXPECT_EQ(window().keyDown[VirtualKey::Left], 1);
  window().keyDown[VirtualKey::Left] = 0;  // the frame takes a one-shot key...
  Push(Key(SDL_KEYDOWN, SDLK_LEFT, KMOD_NONE, true));
  window().PumpMessages();
  EXPECT_EQ(window().keyDown[VirtualKey::Left], 1);  // ...and auto-repeat sets it again
  Push(Key(SDL_KEYUP, SDLK_LEFT));
  window().PumpMessages();
  EXPECT_EQ(window().keyDown[VirtualKey::Left], 0);

  // Pressed and released between two frames: the frame never sees it.
  Push(Key(SDL_KEYDOWN, SDLK_w));
  Push(Key(SDL_KEYUP, SDLK_w));
  window().PumpMessages();
  EXPECT_EQ(window().keyDown[VirtualKey::Letter('W')], 0);

  Push(Key(SDL_KEYDOWN, SDLK_BACKQUOTE));
  Push(Key(SDL_KEYDOWN, SDLK_EQUALS));
  window().PumpMessages();
  EXPECT_EQ(window().keyDown[VirtualKey::Backquote], 1);
  EXPECT_EQ(window().keyDown[VirtualKey::Plus], 1);
}

// A click shorter than a frame is kept as its press and release, each where it happened.
TEST_F(GlWindowTest, MouseButtonsAreQueuedWithThePointerPosition) {
  ASSERT_TRUE(CreateGameWindow());
  auto button = [](Uint32 type, Uint8 which, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = SDL_GetWindowID(window().window);
    event.button.button = which;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    return event;
  };
  Push(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
  Push(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 40));
  Push(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 6));
  Push(button(SDL_MOUSEBUTTONDOWN, 4, 5, 6));  // no fourth button in the game
  window().PumpMessages();
  std::vector<GlWindow::MouseButtonEvent> events = window().TakeMouseEvents();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_TRUE(events[0].pressed);
  EXPECT_EQ(events[0].button, 1);
  EXPECT_EQ(events[0].x, 10);
  EXPECT_EQ(events[0].y, 20);
  EXPECT_FALSE(events[1].pressed);
  EXPECT_EQ(events[1].x, 30);
  EXPECT_EQ(events[2].button, 3);
  EXPECT_EQ(window().mouseButton[0], 0);  // the held flag lost the click
  EXPECT_TRUE(window().TakeMouseEvents().empty());
  for (int i = 0; i < 100; ++i) Push(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, i, i));
  window().PumpMessages();
  EXPECT_EQ(window().TakeMouseEvents().size(), GlWindow::kMaxMouseEvents);
}

TEST_F(GlWindowTest, SystemKeysNeverReachTheKeyTable) {
  ASSERT_TRUE(CreateGameWindow());
  Push(Key(SDL_KEYDOWN, SDLK_LALT, KMOD_LALT));
  Push(Key(SDL_KEYDOWN, SDLK_F4, KMOD_LALT));
  Push(Key(SDL_KEYDOWN, SDLK_F10));
  Push(Key(SDL_KEYDOWN, SDLK_s, KMOD_RALT));
  EXPECT_TRUE(window().PumpMessages());  // Alt+F4 as a key does not close
  EXPECT_EQ(window().keyDown[VirtualKey::Alt], 0);
  EXPECT_EQ(window().keyDown[VirtualKey::F1 + 3], 0);
  EXPECT_EQ(window().keyDown[VirtualKey::F10], 0);
  EXPECT_EQ(window().keyDown[VirtualKey::Letter('S')], 0);
  EXPECT_EQ(window().fullScreen, 0);
}

TEST_F(GlWindowTest, AltEnterTogglesFullScreenWithoutRaisingReturn) {
  ASSERT_TRUE(CreateGameWindow());
  Push(Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));
  window().PumpMessages();
  EXPECT_EQ(window().keyDown[VirtualKey::Return], 0);
  EXPECT_EQ(window().fullScreen, 1);
  EXPECT_EQ(window().fullScreenActive, 1);
  EXPECT_NE(SDL_GetWindowFlags(window().window) & SDL_WINDOW_FULLSCREEN, 0u);

  Push(Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));
  window().PumpMessages();
  EXPECT_EQ(window().fullScreen, 0);
  EXPECT_EQ(window().fullScreenActive, 0);
  EXPECT_EQ(SDL_GetWindowFlags(window().window) & SDL_WINDOW_FULLSCREEN, 0u);
}

TEST_F(GlWindowTest, ActivationAndMinimisingFollowTheFullScreenRules) {
  ASSERT_TRUE(CreateGameWindow());
  ASSERT_TRUE(PumpUntil([] { return window().active != 0; }));  // the X server's focus first
  Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
  window().PumpMessages();
  EXPECT_EQ(window().minimised, 1);
  EXPECT_EQ(window().active, 0);
  Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
  window().PumpMessages();
  EXPECT_EQ(window().minimised, 0);
  EXPECT_EQ(window().active, 1);

  // Windowed: losing the focus only clears `active`.
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  window().PumpMessages();
  EXPECT_EQ(window().active, 0);
  EXPECT_EQ(window().minimised, 0);

  // Full screen: losing the focus goes back to the desktop mode and minimises, and the focus
  // coming back returns to full screen.
  ASSERT_TRUE(window().SetFullScreen(true));
  window().fullScreen = 1;
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  window().PumpMessages();
  EXPECT_EQ(window().fullScreenActive, 0);
  EXPECT_EQ(window().minimised, 1);
  EXPECT_EQ(window().fullScreen, 1);
  EXPECT_EQ(window().active, 0);
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  window().PumpMessages();
  EXPECT_EQ(window().fullScreenActive, 1);
  EXPECT_EQ(window().minimised, 0);
  EXPECT_EQ(window().active, 1);
}

TEST_F(GlWindowTest, CloseRequestPostsTheQuitMessage) {
  ASSERT_TRUE(CreateGameWindow());
  // The quit message posted on a close request comes with the next look at the queue.
  Push(WindowEvent(SDL_WINDOWEVENT_CLOSE));
  bool first = window().PumpMessages();
  EXPECT_FALSE(first && window().PumpMessages());

  // Messages behind the quit message stay queued for later.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  Push(Key(SDL_KEYDOWN, SDLK_SPACE));
  EXPECT_FALSE(window().PumpMessages());
  EXPECT_EQ(window().keyDown[VirtualKey::Space], 0);
  EXPECT_TRUE(window().PumpMessages());
  EXPECT_EQ(window().keyDown[VirtualKey::Space], 1);

  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  Push(quit);
  EXPECT_FALSE(window().WaitMessage());
}

TEST_F(GlWindowTest, WaitingForInputLeavesTheEventQueued) {
  ASSERT_TRUE(CreateGameWindow());
  window().PumpMessages();
  Push(Key(SDL_KEYDOWN, SDLK_HOME));
  window().WaitForInput(20);
  EXPECT_EQ(window().keyDown[VirtualKey::Home], 0);
  window().PumpMessages();
  EXPECT_EQ(window().keyDown[VirtualKey::Home], 1);

  Push(Key(SDL_KEYDOWN, SDLK_INSERT));
  EXPECT_TRUE(window().WaitMessage());  // takes and handles one message
  EXPECT_EQ(window().keyDown[VirtualKey::Insert], 1);
}

TEST_F(GlWindowTest, RealKeyPressesFromTheXServer) {
  ASSERT_TRUE(CreateGameWindow());
  ASSERT_TRUE(PumpUntil([] { return window().active != 0; })) << "the window never got focus";
  ASSERT_EQ(std::system("xdotool keydown Right"), 0);
  EXPECT_TRUE(PumpUntil([] { return window().keyDown[VirtualKey::Right] == 1; }));
  ASSERT_EQ(std::system("xdotool keyup Right"), 0);
  EXPECT_TRUE(PumpUntil([] { return window().keyDown[VirtualKey::Right] == 0; }));

  ASSERT_EQ(std::system("xdotool key alt+Return"), 0);
  EXPECT_TRUE(PumpUntil([] { return window().fullScreen == 1; }));
  EXPECT_EQ(window().keyDown[VirtualKey::Return], 0);
}

// The window starts the gamepads with itself: a pad plugged in while it runs (one of SDL's
// virtual controllers) holds its inputs while the window has the focus, and goes with the window.
TEST_F(GlWindowTest, GamepadPluggedInWhileTheWindowRunsPlays) {
  ASSERT_TRUE(CreateGameWindow());
  ASSERT_TRUE(PumpUntil([] { return window().active != 0; })) << "the window never got focus";
  int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                         SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
  ASSERT_TRUE(PumpUntil([] { return window().gamepad.PadCount() == 1; }));
  SDL_Joystick* pad = SDL_JoystickFromInstanceID(id);
  ASSERT_NE(pad, nullptr);
  ASSERT_EQ(SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_PRESSED), 0);
  EXPECT_TRUE(PumpUntil([] { return window().gamepad.Holds(PadInput::DPadLeft); }));
  window().Destroy();  // ends SDL's controllers, and the virtual pad with them
  EXPECT_EQ(window().gamepad.PadCount(), 0u);
  EXPECT_EQ(SDL_JoystickFromInstanceID(id), nullptr);
}

TEST_F(GlWindowTest, PointerIsReadInClientPixels) {
  ASSERT_TRUE(CreateGameWindow());
  auto pointerAt = [](int x, int y) {
    return [x, y] {
      int px = -1, py = -1;
      SDL_GetMouseState(&px, &py);
      return px == x && py == y;
    };
  };
  SDL_WarpMouseInWindow(window().window, 123, 45);
  ASSERT_TRUE(PumpUntil(pointerAt(123, 45)));
  window().UpdatePointer();
  EXPECT_EQ(window().pointerX, 123);
  EXPECT_EQ(window().pointerY, 45);
  SDL_WarpMouseInWindow(window().window, 200, 100);
  ASSERT_TRUE(PumpUntil(pointerAt(200, 100)));
  window().UpdatePointer();
  EXPECT_EQ(window().pointerX, 200);
  EXPECT_EQ(window().pointerY, 100);
  EXPECT_EQ(window().previousPointerX, 123);
  EXPECT_EQ(window().previousPointerY, 45);
}

// The camera and the cell pick follow the pointer outside the window too: left of and above
// the client area it reads negative, right of and below it beyond the window's size. The
// pointer is moved as a person's mouse would move it, through the X server's input (xdotool).
TEST_F(GlWindowTest, PointerIsFollowedOutsideTheWindow) {
  ASSERT_TRUE(CreateGameWindow());
  int left = 0, top = 0;
  SDL_GetWindowPosition(window().window, &left, &top);
  ASSERT_GE(left, 40);
  ASSERT_GE(top, 30);
  const struct {
    int x, y;  // client pixels
  } kPlaces[] = {
      {100, 100}, {-40, -30}, {kWidth + 60, kHeight + 25}, {kWidth / 2, -10}, {-5, kHeight / 2}};
  for (const auto& place : kPlaces) {
    const std::string move = "xdotool mousemove " + std::to_string(left + place.x) + " " +
                             std::to_string(top + place.y) + " 2>/dev/null";
    ASSERT_EQ(std::system(move.c_str()), 0) << "xdotool is needed (scripts/setup installs it)";
    ASSERT_TRUE(PumpUntil([&place] {
      window().UpdatePointer();
      return window().pointerX == place.x && window().pointerY == place.y;
    })) << "the pointer at "
        << place.x << ", " << place.y << " read as " << window().pointerX << ", "
        << window().pointerY;
  }
}

TEST_F(GlWindowTest, ReportsOnePendingGlError) {
  ASSERT_TRUE(CreateGameWindow());
  LogCapture log;
  window().ReportGlError("End");
  EXPECT_TRUE(log.Lines().empty());
  glEnable(0x1234);  // no such capability
  window().ReportGlError("End");
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"! OpenGL Error (End):", "! \tGL_INVALID_ENUM",
                                                   "! \tGLenum Argument out of range."}));
}

// Four coloured quadrants and a white mark at the top left, so a flipped or shifted picture
// shows.
void DrawTestPicture(int w, int h) {
  glViewport(0, 0, w, h);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, w, h, 0, -1, 1);  // y down, pixels
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_TEXTURE_2D);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  auto rect = [](float x0, float y0, float x1, float y1, float r, float g, float b) {
    glColor3f(r, g, b);
    glRectf(x0, y0, x1, y1);
  };
  float hw = static_cast<float>(w) / 2, hh = static_cast<float>(h) / 2;
  rect(0, 0, hw, hh, 1, 0, 0);                                          // top left red
  rect(hw, 0, static_cast<float>(w), hh, 0, 1, 0);                      // top right green
  rect(0, hh, hw, static_cast<float>(h), 0, 0, 1);                      // bottom left blue
  rect(hw, hh, static_cast<float>(w), static_cast<float>(h), 1, 1, 0);  // bottom right yellow
  rect(0, 0, 3, 2, 1, 1, 1);                                            // white mark at the corner
  glFinish();
}

TEST_F(GlWindowTest, ScreenshotHoldsTheRenderedPictureUpright) {
  ScratchDirectory scratch;
  ASSERT_TRUE(CreateGameWindow(642, 100));  // rows of 1926 bytes, padded to 1928
  DrawTestPicture(642, 100);
  LogCapture log;
  window().SaveScreenshot(0, 0, 642, 100, false, "shot.png");
  EXPECT_TRUE(log.Has("- Creating screenshot shot.png"));
  Picture shot;
  ASSERT_TRUE(Picture::LoadPng("shot.png", shot));
  ASSERT_EQ(shot.width, 642);
  ASSERT_EQ(shot.height, 100);
  EXPECT_EQ(shot.At(0, 0), 0xFFFFFFu);
  EXPECT_EQ(shot.At(2, 1), 0xFFFFFFu);
  EXPECT_EQ(shot.At(3, 0), 0xFF0000u);
  EXPECT_EQ(shot.At(0, 2), 0xFF0000u);
  EXPECT_EQ(shot.At(320, 49), 0xFF0000u);
  EXPECT_EQ(shot.At(321, 0), 0x00FF00u);
  EXPECT_EQ(shot.At(0, 99), 0x0000FFu);
  EXPECT_EQ(shot.At(641, 99), 0xFFFF00u);

  // A part of the window, from the bottom left corner (window coordinates, y up).
  window().SaveScreenshot(311, 40, 21, 20, false, "part.png");
  Picture part;
  ASSERT_TRUE(Picture::LoadPng("part.png", part));
  ASSERT_EQ(part.width, 21);
  ASSERT_EQ(part.height, 20);
  EXPECT_EQ(part.At(0, 0), 0xFF0000u);  // window row 59 from the bottom is row 40 from the top
  EXPECT_EQ(part.At(20, 0), 0x00FF00u);
  EXPECT_EQ(part.At(0, 19), 0x0000FFu);
  EXPECT_EQ(part.At(20, 19), 0xFFFF00u);
}

TEST_F(GlWindowTest, FrontBufferScreenshotIsTakenAtTheNextSwapUnderTheFirstFreeName) {
  ScratchDirectory scratch;
  for (const char* name : {"screen000.png", "screen001.png", "screen003.png"}) {
    std::ofstream(name) << "taken";
  }
  ASSERT_TRUE(CreateGameWindow());
  LogCapture log;
  window().SaveScreenshot(0, 0, kWidth, kHeight, true);
  EXPECT_FALSE(std::filesystem::exists("screen002.png"));
  DrawTestPicture(kWidth, kHeight);
  window().SwapBuffers();
  EXPECT_TRUE(log.Has("- Creating screenshot screen002.png"));
  Picture shot;
  ASSERT_TRUE(Picture::LoadPng("screen002.png", shot));
  EXPECT_EQ(shot.At(0, 0), 0xFFFFFFu);
  EXPECT_EQ(shot.At(kWidth - 1, kHeight - 1), 0xFFFF00u);

  window().SwapBuffers();  // the request is taken once
  EXPECT_FALSE(std::filesystem::exists("screen004.png"));
}

TEST_F(GlWindowTest, NoScreenshotWhenAllNamesAreTaken) {
  ScratchDirectory scratch;
  char name[32];
  for (int i = 0; i < 1000; ++i) {
    std::snprintf(name, sizeof name, "screen%03d.png", i);
    std::ofstream(name) << "taken";
  }
  ASSERT_TRUE(CreateGameWindow());
  LogCapture log;
  window().SaveScreenshot(0, 0, kWidth, kHeight, false);
  EXPECT_TRUE(log.Has("! No space to save screenshot - 0 to 999 exist"));
  EXPECT_EQ(log.CountStartingWith("- Creating screenshot"), 0);
}

}  // namespace

// Xvfb gives no vsync: with vsync asked for, the window keeps its frames a refresh apart (the
// display reads 0 Hz here, so 60 a second) by sleeping, not spinning; vsync 0 is not held back.
TEST_F(GlWindowTest, PacesItsSwapsWhenVsyncIsAskedForButTheDisplayDoesNotWait) {
  using Clock = std::chrono::steady_clock;
  auto swapFor = [](int swaps) {
    auto start = Clock::now();
    std::clock_t processorStart = std::clock();
    for (int i = 0; i < swaps; ++i) {
      glClear(GL_COLOR_BUFFER_BIT);
      window().SwapBuffers();
    }
    struct {
      double wallMs, processorMs;
    } spent{std::chrono::duration<double, std::milli>(Clock::now() - start).count(),
            1000.0 * static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC};
    return spent;
  };
  LogCapture log;
  ASSERT_TRUE(CreateGameWindow());
  swapFor(FramePacer::kSwapsWatched + 1);  // a refused interval paces at once, else after a watch
  ASSERT_TRUE(window().pacer.Pacing());
  EXPECT_DOUBLE_EQ(window().pacer.PeriodMs(), 1000.0 / 60);
  EXPECT_EQ(
      log.CountStartingWith("- The display does not wait for its refresh: frames paced to 60"), 1);
  // 30 frames a refresh apart, sleeping between; a rhythm that fell behind makes up as much as
  // the pacer catches up.
  auto paced = swapFor(30);
  EXPECT_GE(paced.wallMs, (29 - FramePacer::kCatchUpRefreshes) * 1000.0 / 60);
  EXPECT_LT(paced.processorMs, paced.wallMs / 2);
  window().Destroy();

  ASSERT_TRUE(window().Create("Gravlox", kWidth, kHeight, 8, 8, 8, 8, 32, 8, false, 0));
  swapFor(2 * FramePacer::kSwapsWatched);
  EXPECT_FALSE(window().pacer.Pacing());
  // Asked for while the window stands, as the benchmark's turns ask for it.
  window().SetSwapInterval(1);
  swapFor(FramePacer::kSwapsWatched + 1);
  EXPECT_TRUE(window().pacer.Pacing());
  window().SetSwapInterval(0);
  EXPECT_FALSE(window().pacer.Pacing());
}
