// New run: Explore (cave A at level 1, the rules as they always were) or an arcade run from
// cave A at the level chosen, with 3 lives and the cave time counting down. Escape or B return
// to the title.
#include "app/ArcadePlayScreen.h"
#include "app/screens/MenuPanels.h"
#include "app/screens/MenuScreen.h"
#include "app/screens/MenuScreens.h"

namespace {

class NewRunScreen : public MenuScreen {
 public:
  explicit NewRunScreen(MenuContext& context)
      : MenuScreen(context, "new run"),
        list({"Explore", "Arcade, level 1", "Arcade, level 2", "Arcade, level 3", "Arcade, level 4",
              "Arcade, level 5"}) {}
  bool Overlay() const override { return true; }

  // After an arcade run's game over: back to the title.
  void Revealed() override {
    if (runStarted) {
      runStarted = false;
      Back();
      return;
    }
    MenuScreen::Revealed();
  }

 private:
  void Key(MenuKey key) override { Take(list.Press(key)); }
  void DrawPanel() override {
    const int clicked = MenuPanel("New run", list, {0.30f, 0.36f, 0.0f});
    if (clicked >= 0) Take(list.Click(clicked));
  }
  void Take(MenuEvent event) {
    if (event.kind == MenuEvent::Kind::Back) {
      Back();
      return;
    }
    if (event.kind != MenuEvent::Kind::Chosen && event.kind != MenuEvent::Kind::Start) return;
    if (event.index <= 0) {
      menus.world.cave.score = 0;
      menus.StartCave(0, 0);
      Leave(ScreenChange::Push(MakeMenuPlayScreen(menus), false));
      return;
    }
    if (std::unique_ptr<Screen> run = ArcadePlayScreen::Start(menus.world, 0, event.index - 1)) {
      runStarted = true;
      Leave(ScreenChange::Push(std::move(run), false));
    }
  }

  MenuList list;
  bool runStarted = false;
};

}  // namespace

std::unique_ptr<Screen> MakeNewRunScreen(MenuContext& menus) {
  return std::make_unique<NewRunScreen>(menus);
}
