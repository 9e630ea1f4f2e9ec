// Reads the game's command line.
#include "app/GameOptions.h"

#include <cstring>

// Walks the arguments from index 1, as index 0 holds the program's name, and stops at the first
// fault with the options set so far left in place. ReplayRefusal then checks a parsed replay
// against the menu setting.
bool ParseGameArguments(int argc, const char* const* argv, GameOptions& options,
                        std::string& error) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      options.help = true;
      continue;
    }
    if (std::strcmp(argv[i], "--arcade") == 0) {
      options.arcade = true;
      continue;
    }
    const bool caves = std::strcmp(argv[i], "--caves") == 0;
    if (caves || std::strcmp(argv[i], "--replay") == 0) {
      // The bound is tested first, so the next argument is looked at only within argc; an empty
      // one counts as missing.
      if (i + 1 >= argc || argv[i + 1][0] == '\0') {
        error = caves ? "--caves needs a cave set file" : "--replay needs a replay file";
        return false;
      }
      (caves ? options.caveSet : options.replay) = argv[++i];
      continue;
    }
    error = std::string("unknown argument \"") + argv[i] + "\"";
    return false;
  }
  return true;
}

std::string ReplayRefusal(const GameOptions& options, bool menusOn) {
  if (options.replay.empty() || menusOn) return "";
  return "--replay needs menu = 1 in gx.cfg: \"" + options.replay +
         "\" is not watched, the game starts as usual";
}
