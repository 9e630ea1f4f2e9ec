// The game's command line: `gravlox [--caves FILE.cav] [--replay FILE.replay] [--arcade]`.
#pragma once

#include <string>

struct GameOptions {
  std::string caveSet;  // --caves: a cave set to play instead of gx.cfg's, empty when none
  std::string replay;   // --replay: a replay to watch first (with the menus on), empty when none
  bool arcade = false;  // --arcade: an arcade run from cave A at level 1 at once
};

// Reads the arguments after the program name; false with `error` (one line) on a fault.
bool ParseGameArguments(int argc, const char* const* argv, GameOptions& options,
                        std::string& error);
