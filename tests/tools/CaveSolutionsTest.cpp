// The game's own cave set: every cave decodes at every level, and the stored solution of each
// of the 100 cave-and-level pairs, replayed through the cave rules with its seed, reaches the
// exit, exactly as gravlox-tool cave-play plays it.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "cave/Cave.h"
#include "cave/CaveOrder.h"
#include "platform/core/GameRandom.h"

namespace {

struct Solution {
  int line = 0;
  uint32_t seed = 0;
  std::string moves;
};

using SolutionTable = std::map<std::pair<int, int>, Solution>;  // (cave index, level 0..4)

// Lines "A 1 seed 1001 moves ....RRDD"; "#" lines are comments.
SolutionTable ReadSolutions() {
  SolutionTable table;
  std::ifstream in(GRAVLOX_CAVE_SOLUTIONS);
  EXPECT_TRUE(in) << GRAVLOX_CAVE_SOLUTIONS;
  std::string text;
  int lineNumber = 0;
  while (std::getline(in, text)) {
    ++lineNumber;
    if (text.empty() || text[0] == '#') continue;
    std::istringstream words(text);
    std::string cave, seedWord, movesWord;
    int level = 0;
    Solution solution;
    solution.line = lineNumber;
    words >> cave >> level >> seedWord >> solution.seed >> movesWord >> solution.moves;
    EXPECT_TRUE(words && cave.size() == 1 && cave[0] >= 'A' && cave[0] <= 'T' && level >= 1 &&
                level <= 5 && seedWord == "seed" && movesWord == "moves")
        << "line " << lineNumber << ": " << text;
    auto key = std::make_pair(cave[0] - 'A', level - 1);
    EXPECT_EQ(table.count(key), 0u) << "line " << lineNumber << ": a second solution";
    table[key] = solution;
  }
  return table;
}

int CountTiles(const Cave& cave, uint8_t element) {
  int count = 0;
  for (const CaveCell& cell : cave.cells) count += cell.tile == element;
  return count;
}

TEST(CaveSet, EveryCaveDecodesAtEveryLevelWithOneEntranceAndAnExit) {
  Cave cave;
  ASSERT_TRUE(cave.LoadCaveSet(GRAVLOX_CAVE_SET)) << GRAVLOX_CAVE_SET;
  for (int index = 0; index < kCaveCount; ++index) {
    int previousJewels = 0;
    for (int level = 0; level < kLevelCount; ++level) {
      SCOPED_TRACE(std::string("cave ") + char('A' + index) + " level " +
                   std::to_string(level + 1));
      ASSERT_TRUE(cave.StartCave(index, level));
      EXPECT_EQ(CountTiles(cave, Entrance), 1);
      EXPECT_GE(CountTiles(cave, Exit), 1);
      // Harder levels ask for more jewels.
      EXPECT_GT(cave.jewelsNeeded, previousJewels);
      previousJewels = cave.jewelsNeeded;
    }
  }
}

TEST(CaveSet, EveryStoredSolutionReachesTheExit) {
  SolutionTable solutions = ReadSolutions();
  EXPECT_EQ(solutions.size(), static_cast<size_t>(kCaveCount * kLevelCount));
  Cave loaded;
  ASSERT_TRUE(loaded.LoadCaveSet(GRAVLOX_CAVE_SET));
  for (int index = 0; index < kCaveCount; ++index) {
    for (int level = 0; level < kLevelCount; ++level) {
      const std::string pair = std::string(1, char('A' + index)) + " " + std::to_string(level + 1);
      auto found = solutions.find({index, level});
      if (found == solutions.end()) {
        ADD_FAILURE() << "no stored solution for " << pair;
        continue;
      }
      const Solution& solution = found->second;
      // A fresh cave as cave-play makes it: seed, load, start, then one tick per move.
      GameRandom::Seed(solution.seed);
      Cave cave;
      cave.caveSetData = loaded.caveSetData;
      ASSERT_TRUE(cave.StartCave(index, level));
      size_t ticks = 0;
      for (char move : solution.moves) {
        int request = move == 'U' ? 0 : move == 'R' ? 2 : move == 'D' ? 4 : move == 'L' ? 6
                      : move == 'u' ? 0x80 : move == 'r' ? 0x82 : move == 'd' ? 0x84
                      : move == 'l' ? 0x86 : move == '.' ? 8 : -1;
        ASSERT_GE(request, 0) << pair << ": bad move '" << move << "'";
        cave.UpdateRequest(request);
        cave.Advance(1.0);
        ++ticks;
        if (cave.exitReached) break;
      }
      EXPECT_TRUE(cave.exitReached) << pair << " (line " << solution.line << ") ends after "
                                    << ticks << " ticks with " << cave.jewelsCollected << "/"
                                    << cave.jewelsNeeded << " jewels, short of the exit";
      EXPECT_EQ(ticks, solution.moves.size()) << pair << ": moves left after the exit";
      EXPECT_GE(cave.jewelsCollected, cave.jewelsNeeded) << pair;
    }
  }
}

}  // namespace
