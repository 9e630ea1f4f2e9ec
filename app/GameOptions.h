// The game's command line: `gravlox [--caves FILE.cav]`.
#pragma once

#include <string>

struct GameOptions {
  std::string caveSet;  // --caves: a cave set to play instead of gx.cfg's, empty when none
};

// Reads the arguments after the program name; false with `error` (one line) on a fault.
bool ParseGameArguments(int argc, const char* const* argv, GameOptions& options,
                        std::string& error);
