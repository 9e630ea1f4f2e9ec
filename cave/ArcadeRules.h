// The stakes of an arcade run, as plain numbers: the cave time counted down by the ticks
// played, the time bonus at the exit, the lives (three, one more for every 500 points of the
// run, never more than nine) and what an attempt's end does to the run. Explore mode uses none
// of this; the cave counts down only with `Cave::arcade` set.
#pragma once

#include <cstdint>

constexpr int32_t kArcadeStartLives = 3;
constexpr int32_t kArcadeMaxLives = 9;
constexpr int32_t kArcadePointsPerLife = 500;
constexpr int32_t kArcadeLastUnits = 10;  // the last units of the cave time tick and flash

// Ticks the level runs in 23 seconds at normal speed (140, 180, 200, 210, 220 for levels 0 to
// 4): one unit of cave time is N / 23 ticks, the time the level runs in one second. Levels
// outside 0 .. 4 count as the nearest valid one.
int32_t LevelTicksPer23Seconds(int32_t level);
// Units of cave time used after `ticks` ticks: floor(23 ticks / N), in integers.
int64_t ArcadeUnitsUsed(int64_t ticks, int32_t level);
// What is left of `caveTime` units after `ticks` ticks, never below 0.
int32_t ArcadeTimeLeft(int32_t caveTime, int64_t ticks, int32_t level);
// How far the unit of cave time now running has run, 0 .. 1, after `ticks` (fractions
// allowed): for the flash of the last units, never for a rule.
double ArcadeUnitFraction(double ticks, int32_t level);
// The points the time left gives at the exit: the level's number (1 to 5) a unit.
int32_t ArcadeTimeBonus(int32_t level, int32_t timeLeft);
// Lives after the run's score went from `scoreBefore` to `scoreAfter`: one for each multiple
// of 500 crossed, up to nine.
int32_t ArcadeLivesAfterPoints(int32_t lives, int32_t scoreBefore, int32_t scoreAfter);

// How an attempt at a cave ended.
enum class ArcadeAttemptEnd {
  Exit,  // through the exit: the next cave in the order
  Lost,  // Tunko destroyed, out of time or restarted: one life, the same cave again
  Quit,  // the player left the run: game over with the lives as they are
};

// Where a run stands between two attempts.
struct ArcadeRunState {
  int32_t lives = kArcadeStartLives;
  int32_t score = 0;
  int32_t caveIndex = 0;  // of the next attempt, 0 .. 19
  int32_t level = 0;      // 0 .. 4
  int32_t cavesFinished = 0;
  bool over = false;  // no life left, or quit: game over
  bool operator==(const ArcadeRunState&) const = default;
};

// The run after an attempt at `run.caveIndex`/`run.level` that gained `scoreGained` points
// (the time bonus included) and ended as `end`. The points come first, so an extra life they
// give can take the place of the one the attempt costs.
ArcadeRunState ArcadeAfterAttempt(const ArcadeRunState& run, ArcadeAttemptEnd end,
                                  int32_t scoreGained);
