// A screen of the game (play, the cave editor, a test play, later the title and the menus): one
// object that takes the frame's input, updates, draws, and says what comes next. The main loop
// runs the screen on top of the stack; what screens share is handed to them when they are made.
#pragma once

#include <memory>

#include "platform/input/ActionInput.h"

class Screen;

// What comes after a screen's input or its frame.
struct ScreenChange {
  enum class Kind { Stay, Push, Pop, Quit };
  Kind kind = Kind::Stay;
  std::unique_ptr<Screen> pushed;  // Push: the screen that goes on top
  // The screen it leads to takes this frame's input and draws this frame (a key that closes one
  // screen shows the next at once); otherwise the change waits for the end of the frame.
  bool thisFrame = false;

  static ScreenChange Stay() { return {}; }
  static ScreenChange Push(std::unique_ptr<Screen> screen, bool thisFrame) {
    return {Kind::Push, std::move(screen), thisFrame};
  }
  static ScreenChange Pop(bool thisFrame) { return {Kind::Pop, nullptr, thisFrame}; }
  static ScreenChange Quit() { return {Kind::Quit, nullptr, false}; }  // after this frame
};

class Screen {
 public:
  virtual ~Screen() = default;

  // The frame's input: the actions (and, for a screen that wants them, the window's pointer,
  // clicks and typed text). A key that leads to another screen is used up until released.
  virtual void Input(ActionInput& actions) = 0;
  virtual void Update(double deltaMs) = 0;  // milliseconds of this frame
  virtual void Draw() = 0;                  // a screen that is no overlay clears the frame first
  // Asked after Input and again after Draw: the change the screen wants, handed over once.
  virtual ScreenChange Next() = 0;

  // An overlay (a pause menu) is drawn over the screens below it, which are drawn but not run.
  virtual bool Overlay() const { return false; }
  // The screen above this one was popped: this one is on top again.
  virtual void Revealed() {}
  // The label of the frame's OpenGL error check in the log.
  virtual const char* Name() const = 0;
};
