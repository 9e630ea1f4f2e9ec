// The pause over the halted cave: Resume, Restart cave, Choose a cave, Options, Help, Quit to
// title. While it is open the play below is drawn but not run: no tick, no sound, nothing in the
// replay. Escape, the pad's B and Start resume.
#include "app/menus/MenuModels.h"
#include "app/screens/MenuPanels.h"
#include "app/screens/MenuScreen.h"
#include "app/screens/MenuScreens.h"

namespace {

class PauseScreen : public MenuScreen {
 public:
  explicit PauseScreen(MenuContext& context) : MenuScreen(context, "pause"), menu(PauseMenu()) {
    menus.world.sound.Hush();
  }
  bool Overlay() const override { return true; }

 private:
  void Key(MenuKey key) override {
    if (std::optional<PauseChoice> choice = menu.Press(key)) Take(*choice);
  }
  void DrawPanel() override {
    const int clicked = MenuPanel("Paused", menu.List(), {0.26f, 0.28f, 0.0f});
    if (clicked >= 0) {
      if (std::optional<PauseChoice> choice = menu.Click(clicked)) Take(*choice);
    }
  }
  void Take(PauseChoice choice) {
    switch (choice) {
      case PauseChoice::Resume: Back(); break;
      case PauseChoice::Restart:
        menus.StartCave(menus.world.cave.caveIndex, menus.world.cave.level);
        Back();
        break;
      case PauseChoice::ChooseCave:
        Leave(ScreenChange::Push(MakeCaveChooserScreen(menus, true), false));
        break;
      case PauseChoice::Options: Leave(ScreenChange::Push(MakeOptionsScreen(menus), false)); break;
      case PauseChoice::Help: Leave(ScreenChange::Push(MakeHelpScreen(menus), false)); break;
      case PauseChoice::QuitToTitle:
        menus.unwind = MenuContext::Unwind::ToTitle;
        Back();
        break;
    }
  }

  ChoiceMenu<PauseChoice> menu;
};

}  // namespace

std::unique_ptr<Screen> MakePauseScreen(MenuContext& menus) {
  return std::make_unique<PauseScreen>(menus);
}
