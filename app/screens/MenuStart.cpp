// Starting the game on its title.
#include "app/screens/MenuStart.h"

#include <filesystem>

#include "app/GameConfig.h"
#include "app/screens/MenuScreens.h"
#include "app/screens/ReplayWatching.h"
#include "platform/core/Logger.h"
#include "platform/core/SafeFile.h"
#include "platform/window/GlWindow.h"
#include "render/Hud.h"

namespace {

// Gives the parsed solutions or an empty list: an unreadable file and a failed parse end the same
// way, and whatever the parser had added before failing is dropped.
std::vector<StoredSolution> ReadSolutions() {
  std::string text, error;
  std::vector<StoredSolution> solutions;
  if (!ReadOutsideFile("solutions.txt", kRecordsFileLimit, ReadFrom::Game, &text) ||
      !ParseSolutions(text, &solutions, &error)) {
    solutions.clear();  // the replays have said why in the log
  }
  return solutions;
}

}  // namespace

std::unique_ptr<MenuContext> StartMenus(GameWorld& world, ActionInput& actions,
                                        const GameOptions& options, ScreenStack& screens) {
  const GameConfig& config = GameConfig::Instance();
  auto menus = std::make_unique<MenuContext>(world, world.ui, actions);
  menus->options = options;
  menus->ApplyKeyBindings(config.keys);
  GlWindow& window = GlWindow::Instance();
  if (config.hudScaleAuto) world.hudSize = AutoHudSize(window.width, window.height);
  menus->progress.Open(kProgressFileName);
  menus->names = LoadCaveNames(NamesBeside(world.caveSetPath));
  menus->solutions = ReadSolutions();
  // Only a set named in the options is passed on here, under its absolute path. This overload of
  // absolute reports a failure through the error code instead of throwing.
  if (!options.caveSet.empty()) {
    std::error_code ignored;
    menus->progress.KnowSet(std::filesystem::absolute(world.caveSetPath, ignored).string());
  }
  screens.Push(MakeTitleScreen(*menus));
  // The title is already on the stack, so leaving the play comes back to it. If the replay cannot
  // be watched, the title stays alone on top and the reason goes to stderr.
  if (!options.replay.empty()) {
    std::string why;
    if (WatchGivenReplay(*menus, options.replay, &why)) {
      screens.Push(MakeMenuPlayScreen(*menus));
    } else {
      std::fprintf(stderr, "gravlox: %s\n", why.c_str());
    }
  }
  return menus;
}
