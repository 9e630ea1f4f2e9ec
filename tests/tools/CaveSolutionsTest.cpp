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

int RequestOf(char move) {
  switch (move) {
    case 'U': return 0;
    case 'R': return 2;
    case 'D': return 4;
    case 'L': return 6;
    case 'u': return 0x80;
    case 'r': return 0x82;
    case 'd': return 0x84;
    case 'l': return 0x86;
    case '.': return 8;
    default: return -1;
  }
}

// Plays a stored solution as cave-play does (seed, start, one request update and one tick per
// move, stopping at the exit), calling `afterTick` with the cave after every tick. Returns the
// number of ticks run, or -1 for a bad move character.
template <typename Observer>
int Replay(const Cave& loaded, int index, int level, const Solution& solution, Cave& cave,
           Observer afterTick) {
  GameRandom::Seed(solution.seed);
  cave = Cave();
  cave.caveSetData = loaded.caveSetData;
  if (!cave.StartCave(index, level)) return -1;
  int ticks = 0;
  for (char move : solution.moves) {
    const int request = RequestOf(move);
    if (request < 0) return -1;
    cave.UpdateRequest(request);
    cave.Advance(1.0);
    ++ticks;
    afterTick(cave);
    if (cave.exitReached) break;
  }
  return ticks;
}

TEST(CaveSet, EveryStoredSolutionReachesTheExit) {
  SolutionTable solutions = ReadSolutions();
  EXPECT_EQ(solutions.size(), static_cast<size_t>(kCaveCount * kLevelCount));
  Cave loaded;
  ASSERT_TRUE(loaded.LoadCaveSet(GRAVLOX_CAVE_SET));
  Cave cave;
  for (int index = 0; index < kCaveCount; ++index) {
    for (int level = 0; level < kLevelCount; ++level) {
      const std::string pair = std::string(1, char('A' + index)) + " " + std::to_string(level + 1);
      auto found = solutions.find({index, level});
      if (found == solutions.end()) {
        ADD_FAILURE() << "no stored solution for " << pair;
        continue;
      }
      const Solution& solution = found->second;
      const int ticks = Replay(loaded, index, level, solution, cave, [](const Cave&) {});
      ASSERT_GE(ticks, 0) << pair << ": the cave does not start or a move is bad";
      EXPECT_TRUE(cave.exitReached)
          << pair << " (line " << solution.line << ") ends after " << ticks << " ticks with "
          << cave.jewelsCollected << "/" << cave.jewelsNeeded << " jewels, short of the exit";
      EXPECT_EQ(static_cast<size_t>(ticks), solution.moves.size())
          << pair << ": moves left after the exit";
      EXPECT_GE(cave.jewelsCollected, cave.jewelsNeeded) << pair;
    }
  }
}

// The rules a cave is built around, seen happen while its solutions are played.
enum Event : unsigned {
  Rolled = 1,        // a boulder or jewel rolled off something rounded
  Pushed = 2,        // the hero pushed a boulder
  FireflyBlown = 4,  // an explosion (no solution loses its hero)
  JewelsMade = 8,    // a butterfly burst into jewels
  MagicWallPassed = 16,
  SlimePassed = 32,
  WallExpanded = 64,
  AmoebaEnclosed = 128,  // the amoeba turned into jewels
  AmoebaOutgrown = 256,  // the amoeba turned into boulders
};

unsigned EventsOfTick(const Cave& cave, std::vector<int>& amoebaCells) {
  unsigned events = 0;
  std::vector<int> amoebaNow;
  const int width = cave.width;
  for (int i = width; i < width * (cave.height - 1); ++i) {
    const CaveCell& cell = cave.cells[i];
    const bool heavy = cell.tile == Boulder || cell.tile == Jewel;
    const bool sideways = cell.dir == kDirLeft || cell.dir == kDirRight;
    if (heavy && sideways && cell.shift < 0 && cell.falling) events |= Rolled;
    if (cell.tile == Boulder && sideways && cell.shift < 0 && !cell.falling) events |= Pushed;
    if (cell.tile == Explosion) events |= FireflyBlown;
    if (cell.tile == JewelExplosion) events |= JewelsMade;
    if (heavy && cell.clipped) {
      const uint8_t above = cave.cells[i - width].tile;
      if (above == MagicWall) events |= MagicWallPassed;
      if (above == Slime) events |= SlimePassed;
    }
    if (cell.tile == ExpandingWall && cell.growing) events |= WallExpanded;
    if (cell.tile == Amoeba) amoebaNow.push_back(i);
  }
  if (amoebaNow.empty() && !amoebaCells.empty()) {
    const uint8_t became = cave.cells[amoebaCells.front()].tile;
    if (became == Jewel) events |= AmoebaEnclosed;
    if (became == Boulder) events |= AmoebaOutgrown;
  }
  amoebaCells.swap(amoebaNow);
  return events;
}

TEST(CaveSet, EachCavesSolutionsShowTheRuleItIsBuiltAround) {
  // Cave letter, the events its solutions must show, and in how many of its five levels at
  // least: the rolling boulders of B and L are a danger to be avoided rather than a deed.
  struct Idea {
    char letter;
    unsigned events;
    int levels;
  };
  const Idea ideas[] = {
      {'B', Rolled, 1},
      {'C', FireflyBlown, 5},
      {'D', JewelsMade, 5},
      {'E', MagicWallPassed, 5},
      {'F', SlimePassed, 5},
      {'G', AmoebaEnclosed, 5},
      {'H', WallExpanded, 5},
      {'I', AmoebaOutgrown, 5},
      {'J', Pushed, 5},
      {'L', Rolled, 1},
      {'M', JewelsMade, 5},
      {'O', MagicWallPassed, 5},
      {'P', JewelsMade | SlimePassed | WallExpanded, 5},
      {'R', Pushed, 5},
      {'S', JewelsMade, 5},
      {'T', SlimePassed, 5},
  };
  SolutionTable solutions = ReadSolutions();
  Cave loaded;
  ASSERT_TRUE(loaded.LoadCaveSet(GRAVLOX_CAVE_SET));
  Cave cave;
  unsigned everything = 0;
  for (const Idea& idea : ideas) {
    const int index = idea.letter - 'A';
    int levelsShowing = 0;
    for (int level = 0; level < kLevelCount; ++level) {
      auto found = solutions.find({index, level});
      if (found == solutions.end()) continue;  // reported by the replay test
      unsigned seen = 0;
      std::vector<int> amoebaCells;
      Replay(loaded, index, level, found->second, cave,
             [&seen, &amoebaCells](const Cave& c) { seen |= EventsOfTick(c, amoebaCells); });
      everything |= seen;
      levelsShowing += (seen & idea.events) == idea.events;
    }
    EXPECT_GE(levelsShowing, idea.levels) << "cave " << idea.letter << ": events " << idea.events
                                          << " seen in only " << levelsShowing << " levels";
  }
  EXPECT_EQ(everything, 511u) << "every rule is used somewhere";
}

}  // namespace
