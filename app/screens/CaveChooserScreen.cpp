// Choose a cave: the set's twenty caves by letter and name, five levels each, with the best
// score, the fewest ticks and a mark for each level a played attempt finished. Return or A plays
// the chosen cave and level with the run's score, D or the pad's Start (or the button) watches
// its stored solution, Escape or B goes back.
#include "app/menus/CaveChooser.h"
#include "app/screens/MenuPanels.h"
#include "app/screens/MenuScreen.h"
#include "app/screens/MenuScreens.h"
#include "platform/core/Sha256.h"

namespace {

std::vector<CaveRow> Rows(const MenuContext& menus) {
  Cave probe;
  probe.caveSetData = menus.world.cave.caveSetData;
  const RecordBook& records = menus.world.replays.Records();
  std::vector<CaveRow> rows(CaveChooser::kCaves);
  for (int cave = 0; cave < CaveChooser::kCaves; ++cave) {
    rows[cave].name = menus.CaveName(cave);
    const std::vector<uint8_t> record = probe.CaveRecordBytes(cave);
    const std::string sha = Sha256Hex(record.data(), record.size());
    for (int level = 0; level < CaveChooser::kLevels; ++level) {
      CaveLevelFacts& facts = rows[cave].levels[level];
      facts.finished = menus.progress.Saved().Finished(sha, level);
      if (const CaveRecords* found = records.Find(sha, level)) {
        facts.hasBestScore = found->hasBestScore;
        facts.bestScore = found->bestScore.score;
        facts.hasFewestTicks = found->hasFewestTicks;
        facts.fewestTicks = found->fewestTicks.ticks;
      }
    }
  }
  return rows;
}

std::string SetName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

class CaveChooserScreen : public MenuScreen {
 public:
  CaveChooserScreen(MenuContext& context, bool overPlay)
      : MenuScreen(context, "caves"),
        fromPlay(overPlay),
        chooser(context.world.cave.caveIndex, context.world.cave.level),
        rows(Rows(context)) {}

 private:
  bool OtherInput(ActionInput& actions) override {
    if (!actions.TakeUnlessCtrl(Action::Watch)) return false;
    Take({CaveLevelChoice::Kind::Watch, chooser.Cave(), chooser.Level()});
    return true;
  }
  void Key(MenuKey key) override {
    if (std::optional<CaveLevelChoice> choice = chooser.Press(key)) Take(*choice);
  }
  void DrawPanel() override {
    const CaveGridClick click = CaveGridPanel(chooser, rows, SetName(menus.world.caveSetPath));
    if (click.back) {
      Back();
    } else if (click.watch) {
      Take({CaveLevelChoice::Kind::Watch, chooser.Cave(), chooser.Level()});
    } else if (std::optional<CaveLevelChoice> choice =
                   chooser.Click(click.caveIndex, click.level)) {
      Take(*choice);
    }
  }

  void Take(const CaveLevelChoice& choice) {
    if (choice.kind == CaveLevelChoice::Kind::Back) {
      Back();
      return;
    }
    menus.StartCave(choice.caveIndex, choice.level);
    if (choice.kind == CaveLevelChoice::Kind::Watch) {
      menus.world.replays.StartWatching(menus.world.cave, false);  // else a notice says why
    }
    menus.unwind = fromPlay ? MenuContext::Unwind::ToPlay : MenuContext::Unwind::StartPlay;
    Back();
  }

  bool fromPlay;
  CaveChooser chooser;
  std::vector<CaveRow> rows;
};

}  // namespace

std::unique_ptr<Screen> MakeCaveChooserScreen(MenuContext& menus, bool fromPlay) {
  return std::make_unique<CaveChooserScreen>(menus, fromPlay);
}
