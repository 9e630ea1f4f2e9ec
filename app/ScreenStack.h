// The screens in play, the top one run by the main loop: its input (a change asked for at once
// hands this frame's input on to the next screen), its update, the drawing of it and of the
// screens it is an overlay over, and the change it asks for at the end of the frame.
#pragma once

#include <memory>
#include <vector>

#include "app/Screen.h"

class ScreenStack {
 public:
  void Push(std::unique_ptr<Screen> screen);
  bool Empty() const { return screens.empty(); }
  Screen* Top() const { return screens.empty() ? nullptr : screens.back().get(); }

  // One frame of the top screen, up to its drawing: input, update, the drawing from the lowest
  // screen that shows (the top one, or the ones under overlays) upwards.
  void RunFrame(ActionInput& actions, double deltaMs);
  // After the frame is presented: the change asked for during the frame. True when it asks
  // the game to quit.
  bool EndFrame(ActionInput& actions);

 private:
  bool Apply(ScreenChange change, ActionInput& actions);  // true when it asks to quit

  std::vector<std::unique_ptr<Screen>> screens;
  ScreenChange pending;  // the change that waits for the end of the frame
};
