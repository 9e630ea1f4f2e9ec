// Shared pieces of the replay tests: the game's own cave set and stored solutions, and a
// replay of a stored solution made by the recording code.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/SafeFile.h"
#include "replay/ReplayPlay.h"
#include "replay/Solutions.h"

inline std::vector<uint8_t> GameCaveSet() {
  std::string text;
  EXPECT_TRUE(ReadWholeFile(GRAVLOX_CAVE_SET, &text, 1u << 24)) << GRAVLOX_CAVE_SET;
  return std::vector<uint8_t>(text.begin(), text.end());
}

inline std::vector<StoredSolution> GameSolutions() {
  std::string text, error;
  std::vector<StoredSolution> solutions;
  EXPECT_TRUE(ReadWholeFile(GRAVLOX_CAVE_SOLUTIONS, &text, 1u << 24));
  EXPECT_TRUE(ParseSolutions(text, &solutions, &error)) << error;
  return solutions;
}

inline Replay ReplayOfSolution(const std::vector<uint8_t>& set, const StoredSolution& solution,
                               ReplayKind kind = ReplayKind::Play) {
  Replay replay;
  EXPECT_TRUE(ReplayOfMoves(set, "gravlox1_real.cav", solution.caveIndex, solution.level,
                            solution.seed, solution.moves, kind, &replay));
  return replay;
}
