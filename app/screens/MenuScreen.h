// What every screen of the title and the menus does alike: it names itself in the log when it
// comes on top, reads the frame's menu key into its model, draws its panel through the shared
// panels' frame, and follows the way back down the stack once a menu is done.
#pragma once

#include <optional>

#include "app/Screen.h"
#include "app/menus/MenuList.h"
#include "app/screens/MenuContext.h"

class MenuScreen : public Screen {
 public:
  MenuScreen(MenuContext& context, const char* name) : menus(context), logName(name) {}

  void Input(ActionInput& actions) final;
  void Update(double /*deltaMs*/) override {}
  void Draw() final;
  ScreenChange Next() final;
  void Revealed() override;
  const char* Name() const override { return logName; }

 protected:
  // This frame's menu key, if any (nothing when another input of the screen took the frame).
  virtual void Key(MenuKey key) = 0;
  // Screens that read more than the menu keys (H, D, a key to bind) look first; true when the
  // input was theirs.
  virtual bool OtherInput(ActionInput& /*actions*/) { return false; }
  virtual void DrawBehind() {}  // what stands under the panel (the title's cave)
  virtual void DrawPanel() = 0;
  // The stack's way back reached this screen; true when it stays on top.
  virtual bool UnwindStopsHere() { return false; }

  void Leave(ScreenChange change) { next = std::move(change); }
  void Back() { Leave(ScreenChange::Pop(true)); }

  MenuContext& menus;

 private:
  const char* logName;
  bool announced = false;
  ScreenChange next;
};
