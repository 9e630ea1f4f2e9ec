// The game's executable: everything from the working directory; `--caves FILE.cav` plays
// another cave set, `--replay FILE` watches a replay first, `--help` prints the usage.
#include <SDL.h>

#include <cstdio>
#include <string>

#include "app/GameApp.h"
#include "app/GameOptions.h"
#include "platform/core/FileNames.h"
#include "platform/core/ProgramFolders.h"
#include "platform/core/StandardStreams.h"

int main(int argc, char** argv) {
  UseBinaryStandardStreams();
  GameOptions options;
  std::string error;
  if (!ParseGameArguments(argc, argv, options, error)) {
    std::fprintf(stderr, "gravlox: %s\n%s\n", error.c_str(), kGameUsage);
    return 2;
  }
  if (options.help) {
    std::printf("%s\n", kGameUsage);
    return 0;
  }
  // Where the game's files live apart from the player's, the player's folder becomes the
  // working folder; a set named relative to the folder the game was started in stays that set.
  const std::string startFolder = CurrentFolder();
  std::string folderError;
  if (!EnterPlayerFolder(folderError)) {
    std::fprintf(stderr, "gravlox: %s\n", folderError.c_str());
    return 1;
  }
  if (!options.caveSet.empty() && CurrentFolder() != startFolder &&
      !PathFromUtf8(options.caveSet).is_absolute()) {
    options.caveSet = Utf8FromPath(PathFromUtf8(startFolder) / PathFromUtf8(options.caveSet));
  }
  // Only video drivers that show a window to the player: without a desktop, SDL would
  // otherwise fall back to drawing off screen, and the game would run unseen. SDL_VIDEODRIVER
  // in the environment still chooses another.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,wayland,KMSDRM,windows", SDL_HINT_DEFAULT);
  // SDL's video stays up until the process ends, past the window's own tear-down: closing the
  // display connection would unload the graphics driver before the sanitizer build's leak
  // check, which could then no longer name (and so not tell apart) the driver's allocations.
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  return AppMain(options);
}
