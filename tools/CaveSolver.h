// A search for a way through a cave: a beam search over the hero's moves, one tick per move,
// that runs the real cave rules and the same request update as `gravlox-tool cave-play`.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cave/Cave.h"

struct SolveLimits {
  int beamWidth = 400;  // positions kept per tick at most
  int maxTicks = 1500;  // moves of the longest solution searched for
  // Cells (linear indices) the hero is led through in order before it goes for the jewels:
  // the cave author's hint where a cave asks for a deed that collects nothing at once, such
  // as releasing a boulder onto a butterfly.
  std::vector<int> waypoints;
};

struct SolveResult {
  bool found = false;
  std::string moves;       // one character per tick, as cave-play reads them
  std::string bestMoves;   // without a solution: the way to the best position of the last tick
  int layersSearched = 0;  // ticks the search got to
  long positions = 0;      // positions simulated
};

// Plays `moves` on a cave that has just been started (one request update and one tick per
// character, stopping at the exit) and returns whether the exit was reached. The
// general-purpose generator must be in the state the cave was started with.
bool ReplayReachesExit(Cave& cave, const std::string& moves);

// Searches from `start`, a cave just started, with the general-purpose generator in the state
// `randomState` (GameRandom::State() right after the start). Leaves that generator changed.
SolveResult SolveCave(const Cave& start, uint32_t randomState, const SolveLimits& limits);
