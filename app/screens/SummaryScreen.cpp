// The summary after a cave's exit, over the next cave, which waits halted under it: the cave,
// the attempt's jewels, ticks and score, the level's records with a mark where one was beaten,
// and whether the attempt was watched. Return, the pad's A (or Start, or Escape) goes on.
#include "app/menus/MenuModels.h"
#include "app/menus/SummaryText.h"
#include "app/screens/MenuPanels.h"
#include "app/screens/MenuScreen.h"
#include "app/screens/MenuScreens.h"

namespace {

class SummaryScreen : public MenuScreen {
 public:
  explicit SummaryScreen(MenuContext& context)
      : MenuScreen(context, "summary"), menu(SummaryMenu()) {
    const FinishedAttempt& attempt = menus.world.replays.LastAttempt();
    text = SummaryOf(attempt, menus.CaveName(attempt.caveIndex),
                     menus.world.replays.Records().Find(attempt.recordSha, attempt.level));
    menus.world.sound.Hush();
  }
  bool Overlay() const override { return true; }

 private:
  void Key(MenuKey key) override {
    if (menu.Press(key)) Back();
  }
  void DrawPanel() override {
    if (SummaryPanel(text)) Back();
  }

  ChoiceMenu<SummaryChoice> menu;
  SummaryText text;
};

}  // namespace

std::unique_ptr<Screen> MakeSummaryScreen(MenuContext& menus) {
  return std::make_unique<SummaryScreen>(menus);
}
