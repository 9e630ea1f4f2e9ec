// Choose a cave: the set's twenty caves, five levels each, as a grid without a window. The arrows
// or the d-pad move between caves (up and down) and levels (left and right), Home and End go to
// the first and the last cave, Return or A plays the chosen cave and level, D or the pad's Start
// watches its stored solution, Escape or B goes back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/menus/MenuList.h"

struct CaveLevelChoice {
  enum class Kind { Play, Watch, Back };
  Kind kind = Kind::Back;
  int caveIndex = 0;  // 0 .. 19
  int level = 0;      // 0 .. 4
  bool operator==(const CaveLevelChoice&) const = default;
};

// What a cell of the grid shows: the level's records and whether a played attempt finished it.
struct CaveLevelFacts {
  bool hasBestScore = false;
  int32_t bestScore = 0;
  bool hasFewestTicks = false;
  int32_t fewestTicks = 0;
  bool finished = false;
};

struct CaveRow {
  std::string name;  // the cave's name from the set
  CaveLevelFacts levels[5];
};

class CaveChooser {
 public:
  static constexpr int kCaves = 20;
  static constexpr int kLevels = 5;

  CaveChooser(int caveIndex, int level) { Choose(caveIndex, level); }

  std::optional<CaveLevelChoice> Press(MenuKey key);
  void Choose(int caveIndex, int level);  // kept inside the grid
  std::optional<CaveLevelChoice> Click(int caveIndex, int level);

  int Cave() const { return cave_; }
  int Level() const { return level_; }

 private:
  int cave_ = 0;
  int level_ = 0;
};

// The text of a grid cell: "1234  567t" (best score, fewest ticks) with "*" when finished, or
// "-" for a level never finished.
std::string CaveLevelText(const CaveLevelFacts& facts);
