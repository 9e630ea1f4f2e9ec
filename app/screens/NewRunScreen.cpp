// New run: Explore (cave A at level 1, the rules as they always were) or an arcade run at the
// level chosen, with 3 lives and the cave time counting down, from cave A or, once Explore has
// reached more caves at that level, from the one chosen among them. Escape or B go back.
#include <string>
#include <vector>

#include "app/ArcadePlayScreen.h"
#include "app/menus/MenuModels.h"
#include "app/menus/SummaryText.h"
#include "app/screens/MenuPanels.h"
#include "app/screens/MenuScreen.h"
#include "app/screens/MenuScreens.h"
#include "cave/CaveOrder.h"
#include "platform/core/Sha256.h"

namespace {

MenuList ModeList() {
  return MenuList({"Explore", "Arcade, level 1", "Arcade, level 2", "Arcade, level 3",
                   "Arcade, level 4", "Arcade, level 5"});
}

// The run's pause is the menus' own; its Quit to title ends the run.
ArcadePlayScreen::Pause ArcadePause(MenuContext& menus) {
  ArcadePlayScreen::Pause pause;
  pause.open = [&menus] { return MakeArcadePauseScreen(menus); };
  pause.quitAsked = [&menus] {
    if (menus.unwind != MenuContext::Unwind::ToTitle) {
      menus.LogScreen("arcade");
      return false;
    }
    menus.unwind = MenuContext::Unwind::None;  // the game over leads to the title
    return true;
  };
  return pause;
}

class NewRunScreen : public MenuScreen {
 public:
  explicit NewRunScreen(MenuContext& context) : MenuScreen(context, "new run"), list(ModeList()) {}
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
      if (level < 0) {
        Back();
        return;
      }
      level = -1;  // back to the modes
      list = ModeList();
      return;
    }
    if (event.kind != MenuEvent::Kind::Chosen && event.kind != MenuEvent::Kind::Start) return;
    if (level >= 0) {
      StartRun(starts[static_cast<size_t>(event.index)]);
    } else if (event.index <= 0) {
      menus.world.cave.score = 0;
      menus.StartCave(0, 0);
      Leave(ScreenChange::Push(MakeMenuPlayScreen(menus), false));
    } else {
      ChooseStart(event.index - 1);
    }
  }

  // The level is chosen: with only cave A reached the run starts there, otherwise the caves
  // reached at that level are offered.
  void ChooseStart(int chosenLevel) {
    starts = ArcadeStartCaves(FinishedAt(chosenLevel));
    level = chosenLevel;
    if (starts.size() == 1) {
      StartRun(starts.front());
      return;
    }
    std::vector<std::string> labels;
    for (int cave : starts) labels.push_back(CaveTitle(cave, level, menus.CaveName(cave)));
    list = MenuList(std::move(labels));
  }

  std::vector<bool> FinishedAt(int atLevel) const {
    Cave probe;
    probe.caveSetData = menus.world.cave.caveSetData;
    std::vector<bool> finished(kCaveCount, false);
    for (int cave = 0; cave < kCaveCount; ++cave) {
      const std::vector<uint8_t> record = probe.CaveRecordBytes(cave);
      finished[cave] =
          menus.progress.Saved().Finished(Sha256Hex(record.data(), record.size()), atLevel);
    }
    return finished;
  }

  void StartRun(int cave) {
    if (std::unique_ptr<Screen> run =
            ArcadePlayScreen::Start(menus.world, cave, level, ArcadePause(menus))) {
      runStarted = true;
      Leave(ScreenChange::Push(std::move(run), false));
    }
  }

  MenuList list;
  int level = -1;           // the arcade level chosen; -1 while the mode is chosen
  std::vector<int> starts;  // the caves offered to start at
  bool runStarted = false;
};

}  // namespace

std::unique_ptr<Screen> MakeNewRunScreen(MenuContext& menus) {
  return std::make_unique<NewRunScreen>(menus);
}
