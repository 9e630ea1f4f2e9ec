// The order in which caves follow one another, and the progression between caves and levels
// that the game applies after the exit or on a key.
#pragma once

constexpr int kCaveCount = 20;  // caves A to T, index 0 to 19
constexpr int kLevelCount = 5;  // levels 0 to 4, shown as 1 to 5

// Cave index at each position of the play order: A B C D Q E F G H R I J K L S M N O P T.
extern const int kCaveOrder[kCaveCount];
// Position in the play order of each cave index (the inverse of kCaveOrder).
extern const int kCaveOrderPosition[kCaveCount];

struct CaveChoice {
  int caveIndex;  // 0 .. 19
  int level;      // 0 .. 4
};

// The cave after the exit: the next position; after the last one, the first cave at the next
// level (level 4 wraps to 0).
CaveChoice CaveAfterExit(int caveIndex, int level);
// The next cave in the order at the same level (position 19 wraps to 0).
CaveChoice NextCaveSameLevel(int caveIndex, int level);
// The same cave at the next level (4 wraps to 0).
CaveChoice SameCaveNextLevel(int caveIndex, int level);
