// The game's outermost control flow: start-up in its fixed order, the main loop with its
// waiting rules, one frame of the screen on top, and the logged shutdown.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/GameOptions.h"
#include "app/GameWorld.h"
#include "app/ScreenStack.h"
#include "app/screens/MenuContext.h"
#include "platform/core/HeapRelease.h"
#include "platform/input/ActionInput.h"

// Runs the whole game in the working directory; returns 0 in every case.
int AppMain(const GameOptions& options = {});

// Window, context, base state and the HUD's art; on failure `failure` says what could not be
// made, in words for the player's terminal.
bool InitGraphics(int width, int height, bool vsync, bool fullScreen, std::string& failure);
bool InitApplication();  // starts AppClock; always succeeds
void ShutdownGraphics();
// The panels and menus on the game's window, which sees every event the window takes; stopped
// before the window goes.
bool StartPanels(UiLayer& ui);
void StopPanels(UiLayer& ui);

// Once a second the pages the renderer's freed frame data left in the heap go back to the
// system, after a frame, when nothing of it is in flight.
constexpr double kHeapReleaseIntervalMs = 1000.0;

// One run of the game: what its screens share, the screens, and the frame that runs them. The
// stages of AppMain are open to programs that run frames themselves (the tests, the benchmark).
class Game {
 public:
  Game();
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Start-up up to the main loop: the play is the first screen. False after a logged failure.
  bool Start(const GameOptions& options = {});
  void RunMainLoop();  // until the quit message
  void ShutDown();     // releases the graphics and logs the end

  void FrameStep();  // one pass of frame timing; runs Frame when time has passed
  // One frame of the screen on top; `now` in the timing mode's units, `deltaMs` in milliseconds.
  void Frame(double now, double deltaMs);

  GameWorld& World() { return *world; }
  ScreenStack& Screens() { return screens; }

 private:
  bool WaitWhileUnusable();  // false when the quit message came
  void PresentFrame(bool timingFrame);
  void StartSoundOnce();  // the sound device, probed after the first frame

  std::unique_ptr<GameWorld> world;
  std::unique_ptr<MenuContext> menus;  // with `menu = 1` only
  ScreenStack screens;
  ActionInput actions;
  HeapRelease heapRelease{kHeapReleaseIntervalMs};
  uint8_t frameCounter = 0;  // wraps every 256 frames: the timing report's frame
  bool soundStarted = false;
};
