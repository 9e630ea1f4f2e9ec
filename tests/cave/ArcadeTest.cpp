// Arcade stakes: the numbers of a run as tables, and the countdown in small pictured caves (the
// last units, the time running out on the hero, his entrance and his birth, the exit in the
// same tick); then the game's own cave A/1 timed out at several frame rates and by gravlox-tool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/ArcadeRules.h"
#include "cave/Cave.h"
#include "platform/core/GameRandom.h"
#include "tests/cave/CavePicture.h"
#include "tests/support/RunCommand.h"

namespace {

TEST(ArcadeRules, TimeLeftCountsWholeUnitsOfEachLevelInIntegers) {
  struct Case {
    int32_t caveTime;
    int64_t ticks;
    int32_t level;
    int32_t left;
  } cases[] = {
      {150, 0, 0, 150},  {150, 6, 0, 150},  // one unit of level 1 is 140/23 = 6.09 ticks
      {150, 7, 0, 149},  {150, 913, 0, 1},  {150, 914, 0, 0},
      {150, 5000, 0, 0}, {10, 8, 1, 9},     {10, 7, 1, 10},  // level 2: 180/23 = 7.83 ticks a unit
      {100, 200, 2, 77}, {100, 210, 3, 77}, {100, 220, 4, 77},   // 23 units in N ticks
      {100, 219, 4, 78}, {0, 0, 0, 0},      {5, 1 << 30, 0, 0},  // no overflow, never below 0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ArcadeTimeLeft(c.caveTime, c.ticks, c.level), c.left)
        << c.caveTime << " units, " << c.ticks << " ticks, level " << c.level + 1;
  }
}

TEST(ArcadeRules, TimeBonusAndExtraLives) {
  EXPECT_EQ(ArcadeTimeBonus(0, 37), 37);
  EXPECT_EQ(ArcadeTimeBonus(2, 37), 111);
  EXPECT_EQ(ArcadeTimeBonus(4, 37), 185);
  EXPECT_EQ(ArcadeTimeBonus(4, 0), 0);
  struct Case {
    int32_t lives, before, after, expected;
  } lives[] = {
      {3, 0, 499, 3},    {3, 0, 500, 4},    {3, 499, 500, 4},
      {3, 500, 999, 3},  {3, 480, 1510, 6},  // three multiples crossed in one attempt
      {8, 900, 1600, 9}, {9, 0, 5000, 9},    // never more than nine
      {2, 700, 700, 2},
  };
  for (const Case& c : lives) {
    EXPECT_EQ(ArcadeLivesAfterPoints(c.lives, c.before, c.after), c.expected)
        << c.lives << " lives, " << c.before << " -> " << c.after;
  }
}

TEST(ArcadeRules, AnAttemptsEndMovesTheRunOn) {
  struct Case {
    const char* what;
    ArcadeRunState before;
    ArcadeAttemptEnd end;
    int32_t gained;
    ArcadeRunState after;
  } cases[] = {
      {"an exit goes on to the next cave",
       {3, 100, 0, 0, 0, false},
       ArcadeAttemptEnd::Exit,
       90,
       {3, 190, 1, 0, 1, false}},
      {"after D comes Q",
       {3, 0, 3, 0, 0, false},
       ArcadeAttemptEnd::Exit,
       10,
       {3, 10, 16, 0, 1, false}},
      {"after T the next level starts at A",
       {2, 0, 19, 1, 9, false},
       ArcadeAttemptEnd::Exit,
       10,
       {2, 10, 0, 2, 10, false}},
      {"a lost attempt keeps its points and costs a life",
       {3, 100, 4, 2, 0, false},
       ArcadeAttemptEnd::Lost,
       40,
       {2, 140, 4, 2, 0, false}},
      {"the last life lost is game over",
       {1, 100, 4, 2, 0, false},
       ArcadeAttemptEnd::Lost,
       0,
       {0, 100, 4, 2, 0, true}},
      {"the points of the last attempt come first",
       {1, 480, 4, 2, 0, false},
       ArcadeAttemptEnd::Lost,
       30,
       {1, 510, 4, 2, 0, false}},
      {"quitting ends the run with its lives",
       {3, 70, 1, 0, 1, false},
       ArcadeAttemptEnd::Quit,
       5,
       {3, 75, 1, 0, 1, true}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ArcadeAfterAttempt(c.before, c.end, c.gained), c.after) << c.what;
  }
}

// ---- The countdown in pictured caves --------------------------------------------------------

// A cave from a picture, counting down `caveTime` units at level 1 (a unit is 6.09 ticks).
void ArcadePicture(Cave& cave, const std::vector<std::string>& rows, int32_t caveTime) {
  SetPicture(cave, rows);
  cave.arcade = true;
  cave.level = 0;
  cave.caveTime = cave.timeLeft = caveTime;
  cave.jewelsNeeded = 0;
}

struct TickLog {
  std::vector<int> runningOut;  // the ticks with a "time running out" event
  int outOfTime = 0;            // the tick of the "out of time" event, 0: none
};

TickLog Tick(Cave& cave, int ticks, int request = kNoRequest) {
  TickLog log;
  for (int i = 0; i < ticks; ++i) {
    cave.UpdateRequest(request);
    cave.Tick();
    if (cave.events.Count(CaveEventKind::TimeRunningOut) > 0) {
      log.runningOut.push_back(cave.ticksPlayed);
    }
    if (cave.events.Count(CaveEventKind::OutOfTime) > 0) log.outOfTime = cave.ticksPlayed;
  }
  return log;
}

int CountTiles(const Cave& cave, uint8_t tile) {
  int n = 0;
  for (const CaveCell& cell : cave.cells) n += cell.tile == tile ? 1 : 0;
  return n;
}

TEST(ArcadeCountdown, TheLastTenUnitsTickAndTheLastOneExplodesTunko) {
  Cave cave;
  ArcadePicture(cave, {"#######", "#  A  #", "#######"}, 12);
  const TickLog log = Tick(cave, 80);
  // Units 2 .. 11 are used up at ticks 13, 19, 25, 31, 37, 43, 49, 55, 61 and 67.
  EXPECT_EQ(log.runningOut, (std::vector<int>{13, 19, 25, 31, 37, 43, 49, 55, 61, 67}));
  EXPECT_EQ(log.outOfTime, 74);  // 23 x 74 / 140 = 12.2
  EXPECT_EQ(cave.timeLeft, 0);
  EXPECT_EQ(CountTiles(cave, Tunko), 0);
}

TEST(ArcadeCountdown, TheTimeOutExplodesTunkoAsTheRulesExplodeACell) {
  Cave cave;
  ArcadePicture(cave, {"#######", "#..A..#", "#.....#", "#######"}, 1);
  Tick(cave, 6);
  EXPECT_EQ(Picture(cave), (std::vector<std::string>{"#######", "#..A..#", "#.....#", "#######"}));
  Tick(cave, 1);  // 23 x 7 / 140 = 1.15: the time runs out at the end of tick 7
  EXPECT_EQ(Picture(cave), (std::vector<std::string>{"#######", "#.:::.#", "#.:::.#", "#######"}));
  EXPECT_EQ(cave.events.Count(CaveEventKind::HeroKilled), 1);
  EXPECT_EQ(cave.events.Count(CaveEventKind::OutOfTime), 1);
}

TEST(ArcadeCountdown, TheTimeRunsOutOnTheEntranceAndOnTheBirth) {
  Cave entrance;
  ArcadePicture(entrance, {"#####", "#.S.#", "#####"}, 2);
  EXPECT_EQ(Tick(entrance, 13).outOfTime, 13);  // the entrance opens only at tick 17
  EXPECT_EQ(CountTiles(entrance, Entrance), 0);
  Tick(entrance, 20);
  EXPECT_EQ(CountTiles(entrance, TunkoBirth) + CountTiles(entrance, Tunko), 0)
      << "no hero comes out of an entrance that exploded";

  Cave birth;
  ArcadePicture(birth, {"#####", "#.S.#", "#####"}, 3);
  Tick(birth, 18);
  ASSERT_EQ(CountTiles(birth, TunkoBirth), 1) << "the birth began at tick 17";
  EXPECT_EQ(Tick(birth, 1).outOfTime, 19);  // 23 x 19 / 140 = 3.1
  Tick(birth, 10);
  EXPECT_EQ(CountTiles(birth, TunkoBirth) + CountTiles(birth, Tunko), 0);
}

TEST(ArcadeCountdown, TheExitInTheTickOfTheTimeOutWins) {
  Cave cave;
  ArcadePicture(cave, {"#####", "#Ax #", "#####"}, 1);
  Tick(cave, 6);
  cave.score = 50;
  const TickLog log = Tick(cave, 1, kDirRight);
  EXPECT_EQ(cave.exitReached, 1);
  EXPECT_EQ(cave.timeLeft, 0);
  EXPECT_EQ(log.outOfTime, 0);
  EXPECT_EQ(cave.events.Count(CaveEventKind::Explosion), 0);
  EXPECT_EQ(cave.score, 50) << "no time left, no bonus";
}

TEST(ArcadeCountdown, TheExitAddsTheTimeLeftTimesTheLevel) {
  Cave cave;
  ArcadePicture(cave, {"#####", "#Ax #", "#####"}, 40);
  cave.level = 2;
  Tick(cave, 50);  // 23 x 50 / 200 = 5.75: 35 units left
  cave.score = 7;
  Tick(cave, 1, kDirRight);
  EXPECT_EQ(cave.exitReached, 1);
  EXPECT_EQ(cave.timeLeft, 35);
  EXPECT_EQ(cave.score, 7 + 35 * 3);
}

TEST(ArcadeCountdown, OffTheTimeStaysAndNothingRunsOut) {
  Cave cave;
  ArcadePicture(cave, {"#####", "#.A.#", "#####"}, 3);
  cave.arcade = false;
  const TickLog log = Tick(cave, 400);
  EXPECT_TRUE(log.runningOut.empty());
  EXPECT_EQ(log.outOfTime, 0);
  EXPECT_EQ(cave.timeLeft, 3);
  EXPECT_EQ(CountTiles(cave, Tunko), 1);
}

// ---- Cave A/1 of the game's own set -----------------------------------------------------------

// The tick in which the time runs out when the frames give the cave `step` ticks each.
int TimeOutTick(double step) {
  Cave cave;
  EXPECT_TRUE(cave.LoadCaveSet(GRAVLOX_CAVE_SET));
  GameRandom::Seed(1);
  cave.arcade = true;
  EXPECT_TRUE(cave.StartCave(0, 0));
  for (int frame = 0; frame < 100000; ++frame) {
    cave.UpdateRequest(kNoRequest);
    if (cave.Advance(step) && cave.events.Count(CaveEventKind::OutOfTime) > 0) {
      return cave.ticksPlayed;
    }
  }
  return 0;
}

TEST(ArcadeCountdown, CaveA1RunsOutInTheSameTickAtAnyFrameRateAndInTheTool) {
  // 150 units of 140/23 ticks: used up after 913.04 ticks.
  for (double step : {1.0, 0.5, 0.37, 0.1, 1.0 / 60.0 * 6.087}) {
    EXPECT_EQ(TimeOutTick(step), 914) << step << " ticks a frame";
  }
  const std::string set = GRAVLOX_CAVE_SET;
  auto play = [&](int ticks) {
    return RunCommand(Quoted(GRAVLOX_TOOL_PATH) + " cave-play " + Quoted(set) +
                      " A 1 --seed 1 --arcade --moves " + std::string(ticks, '.'));
  };
  const CommandRun before = play(913);
  EXPECT_EQ(before.status, 0);
  EXPECT_NE(before.output.find("\narcade: time=1 alive=1 outcome=running\n"), std::string::npos)
      << before.output;
  const CommandRun after = play(914);
  EXPECT_NE(after.output.find("\narcade: time=0 alive=0 outcome=timeout\n"), std::string::npos)
      << after.output;
  const CommandRun explore = RunCommand(Quoted(GRAVLOX_TOOL_PATH) + " cave-play " + Quoted(set) +
                                        " A 1 --seed 1 --moves " + std::string(914, '.'));
  EXPECT_EQ(explore.output.find("arcade:"), std::string::npos);
  EXPECT_NE(explore.output.find("Time left: 150"), std::string::npos);
}

}  // namespace
