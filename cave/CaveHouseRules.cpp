// The house rules checked on decoded grids, for the cave compiler and the cave editor alike.
#include "cave/CaveHouseRules.h"

#include "cave/Cave.h"
#include "cave/CaveSetFormat.h"

namespace {

// Reads the cave-file code in rawGrid, not the live cells, so the grid must be decoded first; x
// and y are not range-checked.
uint8_t ElementAt(const Cave& cave, int x, int y) {
  return CaveCodeMappingOf(cave.rawGrid[y * cave.width + x]).element;
}

bool OnBorder(const Cave& cave, int x, int y) {
  return x == 0 || y == 0 || x == cave.width - 1 || y == cave.height - 1;
}

}  // namespace

// A border fault returns at once and so hides any entrance or exit fault, which can be judged only
// after the whole grid is counted.
std::string HouseRuleFault(const Cave& cave) {
  int entrances = 0;
  int exits = 0;
  for (int y = 0; y < cave.height; ++y) {
    for (int x = 0; x < cave.width; ++x) {
      const uint8_t element = ElementAt(cave, x, y);
      if (OnBorder(cave, x, y) && element != SteelWall) {
        return "the steel border is broken at " + std::to_string(x) + "," + std::to_string(y);
      }
      if (element == Entrance) ++entrances;
      if (element == Exit) ++exits;
    }
  }
  if (entrances == 0) return "there is no entrance";
  if (entrances > 1) {
    return "there are " + std::to_string(entrances) + " entrances, a cave has exactly one";
  }
  if (exits == 0) return "there is no exit";
  return {};
}

// Each pass overwrites rawGrid, hence the non-const cave; the first fault stops the loop with that
// level still decoded.
std::string HouseRuleFaultAtAnyLevel(Cave& cave, int caveIndex) {
  for (int level = 0; level < static_cast<int>(kCaveLevels); ++level) {
    if (!cave.DecodeRawGrid(caveIndex, level)) {
      return "level " + std::to_string(level + 1) + ": the record cannot be decoded";
    }
    const std::string fault = HouseRuleFault(cave);
    if (!fault.empty()) return "level " + std::to_string(level + 1) + ": " + fault;
  }
  return {};
}

// The level must be the one rawGrid was decoded for, or the jewels held and needed belong to
// different levels.
JewelCount CountJewels(const Cave& cave, int level) {
  JewelCount count;
  count.needed = cave.parameters.levelJewels[level];
  for (int y = 0; y < cave.height; ++y) {
    for (int x = 0; x < cave.width; ++x) {
      const uint8_t element = ElementAt(cave, x, y);
      // Presence is enough here: with 12 needed, 10 held and one butterfly, Short() is true but
      // NeverEnough() is false.
      if (element == Butterfly || element == Amoeba || element == MagicWall) {
        count.canMakeMore = true;
      }
      if (element == Jewel) ++count.held;
    }
  }
  return count;
}
