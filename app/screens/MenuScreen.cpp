// The menus' common frame.
#include "app/screens/MenuScreen.h"

#include "app/screens/MenuPanels.h"

void MenuScreen::Input(ActionInput& actions) {
  if (next.kind != ScreenChange::Kind::Stay) return;  // passing through on the way back
  if (!announced) {
    menus.LogScreen(logName);
    announced = true;
  }
  if (OtherInput(actions)) return;
  if (std::optional<MenuKey> key = TakeMenuKey(actions)) Key(*key);
}

void MenuScreen::Draw() {
  DrawBehind();
  menus.BeginPanels();
  // An overlay dims what stands under it, so that its panel reads first.
  if (Overlay()) DimBehindPanels();
  DrawPanel();
}

ScreenChange MenuScreen::Next() {
  ScreenChange change = std::move(next);
  next = {};
  return change;
}

void MenuScreen::Revealed() {
  announced = false;
  if (menus.unwind != MenuContext::Unwind::None && !UnwindStopsHere()) Back();
}
