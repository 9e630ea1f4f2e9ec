// Cave sets: the game's set, the player's own from the editor (caves/NAME/my-caves.cav) and
// every set opened with --caves before, by name and SHA-256. The one chosen becomes the run's
// set; Escape or B goes back.
#include <filesystem>

#include "app/GameConfig.h"
#include "app/screens/MenuPanels.h"
#include "app/screens/MenuScreen.h"
#include "app/screens/MenuScreens.h"
#include "platform/core/SafeFile.h"
#include "platform/core/Sha256.h"

namespace {

// Gathers the cave sets that can be picked, shows them in a table and switches the run to the
// chosen one. Sets collects the paths, the constructor turns them into rows with the start of each
// hash, and key presses and clicks both end in Choose, which asks MenuContext::SwitchSet. The
// members sets, rows and list run in parallel, but rows has a header in front, so set i stands in
// row i + 1.
struct KnownSet {
  std::string path;
  std::string kind;
};

std::vector<KnownSet> Sets(const MenuContext& menus) {
  std::vector<KnownSet> sets = {{GameConfig::Instance().caveSet, "the game's"}};
  // With an error code passed in, a missing caves folder gives an empty range and no exception, so
  // the other sets are still listed.
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator("caves", ignored)) {
    const std::filesystem::path own = entry.path() / "my-caves.cav";
    if (std::filesystem::is_regular_file(own, ignored)) sets.push_back({own.string(), "your own"});
  }
  for (const std::string& path : menus.progress.Saved().knownSets) sets.push_back({path, "opened"});
  return sets;
}

std::string ShaOf(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!ReadOutsideFile(path, kCaveSetFileLimit, ReadFrom::Game, &bytes)) return "(not readable)";
  return Sha256Hex(bytes.data(), bytes.size()).substr(0, 16);
}

class CaveSetsScreen : public MenuScreen {
 public:
  explicit CaveSetsScreen(MenuContext& context) : MenuScreen(context, "sets"), sets(Sets(context)) {
    rows = {{"Set", "Kind", "SHA-256"}};
    for (const KnownSet& set : sets) {
      const bool playing = set.path == menus.world.caveSetPath;
      rows.push_back({set.path + (playing ? "  (in play)" : ""), set.kind, ShaOf(set.path)});
    }
    // The labels stay empty because the table draws its text from rows; the list only needs the
    // count.
    list = MenuList(std::vector<std::string>(sets.size()));
  }

 private:
  void Key(MenuKey key) override {
    const MenuEvent event = list.Press(key);
    if (event.kind == MenuEvent::Kind::Back) Back();
    if (event.kind == MenuEvent::Kind::Chosen) Choose(event.index);
  }
  void DrawPanel() override {
    const int clicked = TablePanel("Cave sets", rows, list, {0.70f, 0.10f, 0.70f});
    if (clicked == -2) Back();
    if (clicked >= 0) Choose(clicked);
  }
  void Choose(int index) {
    std::string why;
    if (menus.SwitchSet(sets[index].path, &why)) {
      Back();
    } else {
      // The reason replaces the hash in the third column, and the screen stays open for another
      // choice.
      rows[index + 1][2] = why;
    }
  }

  std::vector<KnownSet> sets;
  std::vector<std::vector<std::string>> rows;
  MenuList list;
};

}  // namespace

std::unique_ptr<Screen> MakeCaveSetsScreen(MenuContext& menus) {
  return std::make_unique<CaveSetsScreen>(menus);
}
