// Records: the set's arcade high scores first (name, the caves from the start to the cave
// reached, the score, the caves finished), then the table of records.txt for the set in play,
// cave by cave, each level with its best score and fewest ticks. Arcade runs never enter the
// Explore records. Escape, B or Back return.
#include "app/screens/MenuPanels.h"
#include "app/screens/MenuScreen.h"
#include "app/screens/MenuScreens.h"
#include "platform/core/Sha256.h"

namespace {

// The arcade table's rows, in the records' four columns.
void AddHighScoreRows(const MenuContext& menus, std::vector<std::vector<std::string>>& rows) {
  const std::vector<HighScoreEntry>& table =
      menus.world.highScores.Table().Table(menus.world.replays.SetSha());
  rows.push_back({"Arcade high scores##arcade", "", "", ""});
  if (table.empty()) rows.push_back({"  no arcade run yet##none", "", "", ""});
  for (size_t i = 0; i < table.size(); ++i) {
    const HighScoreEntry& e = table[i];
    const RunSummary& s = e.summary;
    rows.push_back({std::to_string(i + 1) + ". " + e.name + "##arcade" + std::to_string(i),
                    CaveAndLevel(s.startCave, s.startLevel) + "-" +
                        CaveAndLevel(s.reachedCave, s.reachedLevel),
                    std::to_string(s.score), std::to_string(s.cavesFinished) + " caves"});
  }
  rows.push_back({"Explore records##explore", "", "", ""});
}

std::vector<std::vector<std::string>> RecordRows(const MenuContext& menus) {
  std::vector<std::vector<std::string>> rows = {{"Cave", "Level", "Best score", "Fewest ticks"}};
  AddHighScoreRows(menus, rows);
  Cave probe;
  probe.caveSetData = menus.world.cave.caveSetData;
  for (int cave = 0; cave < 20; ++cave) {
    const std::vector<uint8_t> record = probe.CaveRecordBytes(cave);
    const std::string sha = Sha256Hex(record.data(), record.size());
    const std::string name =
        std::string(1, static_cast<char>('A' + cave)) + "  " + menus.CaveName(cave);
    for (int level = 0; level < 5; ++level) {
      const CaveRecords* found = menus.world.replays.Records().Find(sha, level);
      rows.push_back(
          {name + "##" + std::to_string(cave * 5 + level), std::to_string(level + 1),
           found && found->hasBestScore ? std::to_string(found->bestScore.score) : "-",
           found && found->hasFewestTicks ? std::to_string(found->fewestTicks.ticks) : "-"});
    }
  }
  return rows;
}

class RecordsScreen : public MenuScreen {
 public:
  explicit RecordsScreen(MenuContext& context)
      : MenuScreen(context, "records"), rows(RecordRows(context)) {
    std::vector<std::string> labels(rows.size() - 1);
    list = MenuList(labels);
  }
  bool Overlay() const override { return true; }

 private:
  void Key(MenuKey key) override {
    if (list.Press(key).kind == MenuEvent::Kind::Back) Back();
  }
  void DrawPanel() override {
    if (TablePanel("Records", rows, list, {0.60f, 0.06f, 0.88f}) == -2) Back();
  }

  std::vector<std::vector<std::string>> rows;
  MenuList list;
};

}  // namespace

std::unique_ptr<Screen> MakeRecordsScreen(MenuContext& menus) {
  return std::make_unique<RecordsScreen>(menus);
}
