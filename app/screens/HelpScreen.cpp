// Help over the screen it was opened from: the keys as bound, the gamepad's, and the HUD. H,
// Escape, the pad's B or the Back button close it.
#include "app/menus/HelpText.h"
#include "app/screens/MenuPanels.h"
#include "app/screens/MenuScreen.h"
#include "app/screens/MenuScreens.h"

namespace {

class HelpScreen : public MenuScreen {
 public:
  explicit HelpScreen(MenuContext& context)
      : MenuScreen(context, "help"), lines(HelpLines(context.keys)) {}
  bool Overlay() const override { return true; }

 private:
  bool OtherInput(ActionInput& actions) override {
    if (!actions.Take(Action::Help)) return false;
    Back();
    return true;
  }
  void Key(MenuKey key) override {
    if (key == MenuKey::Back || key == MenuKey::Accept || key == MenuKey::Start) Back();
  }
  void DrawPanel() override {
    if (TextPanel("Help", lines, {0.62f, 0.12f, 0.0f})) Back();
  }

  std::vector<std::string> lines;
};

}  // namespace

std::unique_ptr<Screen> MakeHelpScreen(MenuContext& menus) {
  return std::make_unique<HelpScreen>(menus);
}
