// The game's command line: `gravlox [--caves FILE.cav] [--replay FILE.replay] [--arcade]
// [--help]`.
#pragma once

#include <string>

struct GameOptions {
  std::string caveSet;  // --caves: a cave set to play instead of gx.cfg's, empty when none
  std::string replay;   // --replay: a replay to watch first (with the menus on), empty when none
  bool arcade = false;  // --arcade: an arcade run from cave A at level 1 at once
  bool help = false;    // --help: the usage on standard output, nothing started
};

inline constexpr const char* kGameUsage =
    "usage: gravlox [--caves FILE.cav] [--replay FILE.replay] [--arcade] [--help]";

// Reads the arguments after the program name; false with `error` (one line) on a fault.
bool ParseGameArguments(int argc, const char* const* argv, GameOptions& options,
                        std::string& error);

// Why the given replay cannot be watched as the game starts ("" when it can or none is given):
// only the title's menus watch one, and without them the game plays as it always has.
std::string ReplayRefusal(const GameOptions& options, bool menusOn);
