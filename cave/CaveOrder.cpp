// The play order of the caves and the steps between caves and levels.
#include "cave/CaveOrder.h"

// Steps through the caves by turning an index into its position, advancing that and reading the
// index back. The two tables are inverses and must be changed together.
const int kCaveOrder[kCaveCount] = {0, 1, 2,  3,  16, 4,  5,  6,  7,  17,
                                    8, 9, 10, 11, 18, 12, 13, 14, 15, 19};
const int kCaveOrderPosition[kCaveCount] = {0,  1,  2,  3,  5,  6,  7, 8, 10, 11,
                                            12, 13, 15, 16, 17, 18, 4, 9, 14, 19};

namespace {
int PositionOf(int caveIndex) {
  // An index out of range counts as position 0, so its successor is cave 1.
  return caveIndex >= 0 && caveIndex < kCaveCount ? kCaveOrderPosition[caveIndex] : 0;
}
}  // namespace

CaveChoice CaveAfterExit(int caveIndex, int level) {
  int position = PositionOf(caveIndex) + 1;
  // Cave 3 leads to cave 16 at the same level; cave 19 at level 2 leads to cave 0 at level 3.
  if (position == kCaveCount) {
    position = 0;
    level = (level + 1) % kLevelCount;
  }
  return {kCaveOrder[position], level};
}

CaveChoice NextCaveSameLevel(int caveIndex, int level) {
  return {kCaveOrder[(PositionOf(caveIndex) + 1) % kCaveCount], level};
}

CaveChoice SameCaveNextLevel(int caveIndex, int level) {
  return {caveIndex, (level + 1) % kLevelCount};
}
