// Replays: the newest first, with cave, level, date, kind and outcome. Return, A or a click
// watches one (on its own set, found as replay-check finds it); Escape or B goes back.
#include "app/screens/MenuPanels.h"
#include "app/screens/MenuScreen.h"
#include "app/screens/MenuScreens.h"
#include "app/screens/ReplayWatching.h"
#include "platform/core/SafeFile.h"
#include "replay/ReplayFolder.h"

namespace {

constexpr size_t kReplaysListed = 300;  // the newest; reading every kept one would take a while

// One replay of the table with the file it came from. The entry at index i belongs to table row i
// + 1, since row 0 holds the headings.
struct Listed {
  std::string path;
  Replay replay;
};

// "20261230-101502-347-A1.replay" reads "2026-12-30 10:15:02".
std::string DateOf(const std::string& name) {
  // The last piece cut out ends at character 15, so a shorter name, or one without the dash at
  // index 8, is shown unchanged. The digits themselves are not checked.
  if (name.size() < 15 || name[8] != '-') return name;
  return name.substr(0, 4) + "-" + name.substr(4, 2) + "-" + name.substr(6, 2) + " " +
         name.substr(9, 2) + ":" + name.substr(11, 2) + ":" + name.substr(13, 2);
}

const char* KindText(ReplayKind kind) {
  switch (kind) {
    case ReplayKind::Play: return "played";
    case ReplayKind::WatchSolution: return "solution watched";
    case ReplayKind::WatchReplay: return "replay watched";
    case ReplayKind::Test: return "test play";
  }
  return "";
}

// An attempt of 812 ticks reads "lost after 812 ticks" if the hero died, "left after 812 ticks" if
// not, and "exit in 812 ticks, +340" if it reached the exit with 340 points gained.
std::string OutcomeText(const ReplayOutcome& outcome) {
  if (!outcome.exitReached) {
    return std::string(outcome.heroAlive ? "left" : "lost") + " after " +
           std::to_string(outcome.ticks) + " ticks";
  }
  return "exit in " + std::to_string(outcome.ticks) + " ticks, +" +
         std::to_string(outcome.scoreGained);
}

class ReplaysScreen : public MenuScreen {
 public:
  explicit ReplaysScreen(MenuContext& context) : MenuScreen(context, "replays") {
    const std::string folder = menus.world.replays.ReplayFolder();
    std::vector<std::string> names = ReplayFileNames(folder);
    rows = {{"Cave", "Date", "Kind", "Outcome"}};
    // The names are walked from the back to put the newest on top. The limit counts the entries
    // kept, so a file that cannot be read or parsed takes no place in the list.
    for (auto name = names.rbegin(); name != names.rend() && listed.size() < kReplaysListed;
         ++name) {
      Listed entry{folder + "/" + *name, {}};
      std::string text, error;
      if (!ReadOutsideFile(entry.path, kReplayFileLimit, ReadFrom::Game, &text) ||
          !ParseReplay(text, &entry.replay, &error)) {
        continue;
      }
      // ImGui hides what follows "##" but counts it in the widget's ID, so two replays of the same
      // cave and level stay distinct rows.
      rows.push_back({CaveAndLevel(entry.replay.caveIndex, entry.replay.level) + "##" + *name,
                      DateOf(*name), KindText(entry.replay.kind),
                      OutcomeText(entry.replay.outcome)});
      listed.push_back(std::move(entry));
    }
    // The labels stay blank because the text comes from the rows; the list only needs one entry
    // per replay, so that its index fits `listed` directly.
    list = MenuList(std::vector<std::string>(listed.size()));
  }

 private:
  void Key(MenuKey key) override {
    const MenuEvent event = list.Press(key);
    if (event.kind == MenuEvent::Kind::Back) Back();
    if (event.kind == MenuEvent::Kind::Chosen) WatchListed(event.index);
  }
  void DrawPanel() override {
    const int clicked = TablePanel("Replays", rows, list, {0.70f, 0.06f, 0.88f});
    if (clicked == -2) Back();
    if (clicked >= 0) WatchListed(clicked);
  }
  void WatchListed(int index) {
    // Also covers an empty list, where no index is valid.
    if (index < 0 || index >= static_cast<int>(listed.size())) return;
    std::string why;
    if (WatchGivenReplay(menus, listed[index].path, &why)) {
      // Must be set before the pop takes place: a menu screen revealed below reads it and goes
      // back too, unless it is where the unwinding stops.
      menus.unwind = MenuContext::Unwind::StartPlay;
      Back();
    } else {
      // The screen stays open and shows the reason in the last column's heading; a later failure
      // replaces it.
      rows[0][3] = "Outcome - " + why;
    }
  }

  std::vector<Listed> listed;
  std::vector<std::vector<std::string>> rows;
  MenuList list;
};

}  // namespace

std::unique_ptr<Screen> MakeReplaysScreen(MenuContext& menus) {
  return std::make_unique<ReplaysScreen>(menus);
}
