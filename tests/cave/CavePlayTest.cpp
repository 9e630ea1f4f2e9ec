// The running cave: time into ticks, motion between ticks, the hero position, cave starts
// and the order of caves and levels.
#include <gtest/gtest.h>

#include "cave/Cave.h"
#include "cave/CaveOrder.h"
#include "tests/cave/CavePicture.h"
#include "tests/cave/CaveSetBuilder.h"

namespace {

// The tests drive a Cave through its public calls and read its fields back. SetPicture fills the
// cells from characters, single fields are then set by hand, and Advance, Tick, Animate or
// UpdateHeroPosition runs. Advance collects time in tickFraction, runs a tick once a whole one is
// reached and moves the drawn shift of the cells between ticks; the hero position follows from
// cell plus shift. StartCave reads a record made by BuildCaveSet instead. The order tests need no
// cave.
TEST(CaveTime, AdvanceRunsAtMostOneTickPerCall) {
  Cave cave;
  SetPicture(cave, {"###", "#S#", "###"});
  EXPECT_FALSE(cave.Advance(0.4));
  EXPECT_FALSE(cave.Advance(0.4));
  // 0.4 three times makes 1.2: one tick runs and 0.2 is carried over.
  EXPECT_TRUE(cave.Advance(0.4));
  EXPECT_NEAR(cave.tickFraction, 0.2, 1e-12);
  EXPECT_TRUE(cave.Advance(5.0));  // a long frame still runs one tick
  EXPECT_NEAR(cave.tickFraction, 0.2, 1e-12);
  // The whole ticks of the long frame are dropped from the clock too: 1.2 becomes 2.2, not 6.2.
  EXPECT_NEAR(cave.elapsedTicks, 2.2, 1e-12);
}

TEST(CaveTime, MotionRunsOnBetweenTicksAndTheHeroPositionFollowsIt) {
  Cave cave;
  SetPicture(cave, {"#####", "#A. #", "#...#", "#####"});
  cave.input = kDirRight;
  ASSERT_TRUE(cave.Advance(1.0));
  // Right after the tick the hero has just moved: it is drawn one cell back.
  EXPECT_DOUBLE_EQ(cave.heroX, 1.0);
  EXPECT_DOUBLE_EQ(cave.heroY, 1.0);
  EXPECT_FALSE(cave.Advance(0.25));
  // The hero cell is already column 2; its shift of -0.75 gives 1.25.
  EXPECT_DOUBLE_EQ(cave.heroX, 1.25);
  const CaveCell& hero = cave.cells[IndexOf(cave, 2, 1)];
  EXPECT_DOUBLE_EQ(hero.shift, -0.75);
  EXPECT_EQ(hero.ghostTile, Earth);
  EXPECT_DOUBLE_EQ(hero.ghostShift, -0.75);  // the dug earth fades with it
  // Animate finishes the motion without a tick, whereas Advance(0.75) would fill the fraction and
  // start the next one.
  cave.Animate(0.75);
  cave.UpdateHeroPosition();
  EXPECT_EQ(hero.shift, 0.0);
  EXPECT_EQ(hero.ghostDir, 8);
  EXPECT_DOUBLE_EQ(cave.heroX, 2.0);
}

TEST(CaveTime, BouldersRollAndJewelsSpinWhileTheyMoveSideways) {
  Cave cave;
  SetPicture(cave, {"#####", "#@*@#", "#####"});
  // In a grid five cells wide, 6, 7 and 8 are columns 1 to 3 of row 1.
  CaveCell& right = cave.cells[6];
  CaveCell& jewel = cave.cells[7];
  CaveCell& left = cave.cells[8];
  right.dir = kDirRight;
  right.shift = -1.0;
  right.angle = 330.0;
  right.clipped = 1;
  jewel.dir = kDirLeft;
  jewel.shift = -1.0;
  jewel.angle = 10.0;
  left.dir = kDirLeft;
  left.shift = -1.0;
  left.angle = 30.0;
  cave.Animate(0.5);
  // A whole cell of travel turns an element by 90 degrees, so half a cell is 45: added going
  // right, taken off going left. Boulders wrap at 360, jewels at 90.
  EXPECT_DOUBLE_EQ(right.angle, 15.0);  // 330 + 45, less 360
  EXPECT_DOUBLE_EQ(jewel.angle, 55.0);  // 10 - 45, plus 90
  EXPECT_DOUBLE_EQ(left.angle, 345.0);
  EXPECT_EQ(right.clipped, 1);
  cave.Animate(0.5);
  EXPECT_EQ(right.shift, 0.0);
  // The clip mark lasts as long as the shift and goes when the motion ends.
  EXPECT_EQ(right.clipped, 0);
  cave.Animate(0.0);  // nothing at all
  EXPECT_DOUBLE_EQ(right.angle, 60.0);
}

TEST(CaveTime, TheTickSnapsBouldersToQuarterTurnsAndStopsJewelSpin) {
  Cave cave;
  SetPicture(cave, {"#####", "#@@*#", "#####"});
  cave.cells[6].angle = 130.0;
  cave.cells[7].angle = 350.0;
  cave.cells[8].angle = 40.0;
  cave.Tick();
  EXPECT_EQ(cave.cells[6].angle, 90.0);
  // 350 goes to the nearest quarter, 360, which wraps to 0; rounding down would give 270.
  EXPECT_EQ(cave.cells[7].angle, 0.0);
  EXPECT_EQ(cave.cells[8].angle, 0.0);
}

TEST(CaveTime, HeroPositionIsTheMeanOfHeroesAndEntrancesAndStaysWithoutThem) {
  Cave cave;
  SetPicture(cave, {"######", "#A   #", "#   S#", "######"});
  cave.UpdateHeroPosition();
  // Hero at (1, 1) and entrance at (4, 2) average to (2.5, 1.5).
  EXPECT_DOUBLE_EQ(cave.heroX, 2.5);
  EXPECT_DOUBLE_EQ(cave.heroY, 1.5);
  // A birth is neither hero nor entrance, so the old position stays.
  SetPicture(cave, {"######", "#b . #", "######"});
  cave.UpdateHeroPosition();
  EXPECT_DOUBLE_EQ(cave.heroX, 2.5);
  EXPECT_DOUBLE_EQ(cave.heroY, 1.5);
}

TEST(CaveStart, ResetsThePlayFieldsButNotTheScore) {
  TestCaveRecord record;
  record.levelJewels[1] = 7;
  record.levelTime[1] = 9;
  record.objects = Objects({stream2::Point(0x25, 4, 6), stream2::End()});
  Cave cave;
  cave.caveSetData = BuildCaveSet('2', {record});
  EXPECT_EQ(cave.performedMove, 8);
  EXPECT_EQ(cave.lastDirection, 8);
  // Level index 1 selects the 7 jewels and 9 time units set above.
  ASSERT_TRUE(cave.StartCave(0, 1));
  EXPECT_EQ(cave.heroX, 6.0);
  EXPECT_EQ(cave.heroY, 4.0);
  cave.score = 250;
  cave.jewelsCollected = 3;
  cave.input = 2;
  cave.queuedInput = 4;
  cave.lastDirection = 2;
  cave.performedMove = 2;
  cave.cornerAssist = 1;
  cave.exitReached = 1;
  cave.amoebaCount = 5;
  cave.elapsedTicks = 30.0;
  cave.tickFraction = 0.5;
  ASSERT_TRUE(cave.StartCave(0, 1));
  EXPECT_EQ(cave.score, 250);
  EXPECT_EQ(cave.performedMove, 2);  // not a field the start resets
  // One sum covers four fields: any count left over makes it non-zero.
  EXPECT_EQ(cave.jewelsCollected + cave.amoebaCount + cave.cornerAssist + cave.exitReached, 0);
  EXPECT_EQ(cave.input, 8);
  EXPECT_EQ(cave.queuedInput, 8);
  EXPECT_EQ(cave.lastDirection, 8);
  EXPECT_EQ(cave.elapsedTicks + cave.tickFraction, 0.0);
  EXPECT_EQ(cave.jewelsNeeded, 7);
  EXPECT_EQ(cave.timeLeft, 9);
}

TEST(CaveOrder, FollowsThePlayOrderAndWrapsTheLevel) {
  for (int position = 0; position < kCaveCount; ++position) {
    // The two tables must be inverses of each other.
    EXPECT_EQ(kCaveOrderPosition[kCaveOrder[position]], position);
  }
  struct Step {
    int cave, level, nextCave, nextLevel;
  };
  // Cave 16 is played between 3 and 4. Leaving cave 19 leads to cave 0 one level up, and from the
  // last level, 4, back to level 0.
  for (Step s : {Step{0, 0, 1, 0}, Step{3, 2, 16, 2}, Step{16, 2, 4, 2}, Step{15, 0, 19, 0},
                 Step{19, 0, 0, 1}, Step{19, 4, 0, 0}}) {
    const CaveChoice next = CaveAfterExit(s.cave, s.level);
    EXPECT_EQ(next.caveIndex, s.nextCave) << s.cave;
    EXPECT_EQ(next.level, s.nextLevel) << s.cave;
  }
  EXPECT_EQ(NextCaveSameLevel(19, 3).caveIndex, 0);
  EXPECT_EQ(NextCaveSameLevel(19, 3).level, 3);
  EXPECT_EQ(NextCaveSameLevel(18, 3).caveIndex, 12);
  EXPECT_EQ(SameCaveNextLevel(7, 4).level, 0);
  EXPECT_EQ(SameCaveNextLevel(7, 4).caveIndex, 7);
}

TEST(CaveStart, FillWithJewelsSparesTheHeroTheEntranceAndSteel) {
  Cave cave;
  SetPicture(cave, {"#####", "#AS.#", "#@#0#", "#####"});
  cave.FillWithJewels();
  // Earth, boulder and firefly all become jewels, while the steel inside the cave stays like the
  // border.
  EXPECT_EQ(Picture(cave), (std::vector<std::string>{"#####", "#AS*#", "#*#*#", "#####"}));
}

}  // namespace
