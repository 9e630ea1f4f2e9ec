// The numbers of an arcade run: countdown, time bonus, lives and the step after an attempt.
#include "cave/ArcadeRules.h"

#include <algorithm>
#include <cmath>

#include "cave/CaveOrder.h"

// Works out the countdown, time bonus, lives and next state of an arcade run from plain arguments,
// with no shared state. Tick counts become units of cave time through the level's rate, which the
// countdown and the flash fraction both use. ArcadeAfterAttempt adds the points and their lives
// first, then applies the attempt's end.
int32_t LevelTicksPer23Seconds(int32_t level) {
  static constexpr int32_t kTicks[kLevelCount] = {140, 180, 200, 210, 220};
  return kTicks[std::clamp(level, 0, kLevelCount - 1)];
}

int64_t ArcadeUnitsUsed(int64_t ticks, int32_t level) {
  // Multiplied before dividing, or the remainder would be lost: 100 ticks at level 0 give 2300 /
  // 140 = 16 units.
  return std::max<int64_t>(ticks, 0) * 23 / LevelTicksPer23Seconds(level);
}

int32_t ArcadeTimeLeft(int32_t caveTime, int64_t ticks, int32_t level) {
  const int64_t left = int64_t{caveTime} - ArcadeUnitsUsed(ticks, level);
  return static_cast<int32_t>(std::max<int64_t>(left, 0));
}

double ArcadeUnitFraction(double ticks, int32_t level) {
  const double units = std::max(ticks, 0.0) * 23.0 / LevelTicksPer23Seconds(level);
  return units - std::floor(units);
}

int32_t ArcadeTimeBonus(int32_t level, int32_t timeLeft) {
  return std::max(timeLeft, 0) * (std::clamp(level, 0, kLevelCount - 1) + 1);
}

int32_t ArcadeLivesAfterPoints(int32_t lives, int32_t scoreBefore, int32_t scoreAfter) {
  // From 480 to 1020 points crosses 500 and 1000: 2 - 0 = 2 lives. A falling score takes none
  // away.
  const int32_t crossed =
      std::max(scoreAfter / kArcadePointsPerLife - scoreBefore / kArcadePointsPerLife, 0);
  // Without this, the cap below would cut a count already above the maximum.
  if (lives >= kArcadeMaxLives) return lives;
  return std::min(lives + crossed, kArcadeMaxLives);
}

ArcadeRunState ArcadeAfterAttempt(const ArcadeRunState& run, ArcadeAttemptEnd end,
                                  int32_t scoreGained) {
  ArcadeRunState next = run;
  next.score = run.score + scoreGained;
  next.lives = ArcadeLivesAfterPoints(run.lives, run.score, next.score);
  switch (end) {
    case ArcadeAttemptEnd::Exit: {
      const CaveChoice after = CaveAfterExit(run.caveIndex, run.level);
      next.caveIndex = after.caveIndex;
      next.level = after.level;
      next.cavesFinished += 1;
      break;
    }
    case ArcadeAttemptEnd::Lost:
      next.lives -= 1;
      // With 1 life and 490 points, gaining 20 makes 2 lives, the loss leaves 1, and the run goes
      // on.
      next.over = next.lives <= 0;
      break;
    case ArcadeAttemptEnd::Quit: next.over = true; break;
  }
  return next;
}
