// The hero: entering cells, scoring, the exit, pushing, snapping, the request queue, the
// corner assistance, two heroes, and the frame's request update.
#include <gtest/gtest.h>

#include "cave/Cave.h"
#include "platform/core/GameRandom.h"
#include "tests/cave/CavePicture.h"

namespace {

using Rows = std::vector<std::string>;

// One tick with the request as the frame would give it before the tick.
void TickWith(Cave& cave, int request) {
  // The request has to be in place first, since the hero's step reads the input and the queue
  // during the tick.
  cave.UpdateRequest(request);
  cave.Tick();
}

TEST(Hero, ScoresJewelsUpToTheNeededNumberThenTheExtraValue) {
  Cave cave;
  SetPicture(cave, {"######", "#A***#", "######"});
  cave.jewelsNeeded = 2;
  cave.jewelValue = 10;
  cave.extraJewelValue = 15;
  cave.score = 100;  // a score from earlier caves runs on
  // With 2 jewels needed, the first two add 10 each and the third, collected beyond the need, adds
  // 15: 100, 110, 120, 135.
  for (int expected : {110, 120, 135}) {
    TickWith(cave, kDirRight);
    EXPECT_EQ(cave.score, expected);
  }
  EXPECT_EQ(cave.jewelsCollected, 3);
  EXPECT_EQ(Picture(cave), (Rows{"######", "#   A#", "######"}));
  EXPECT_EQ(cave.cells[IndexOf(cave, 4, 1)].ghostDir, 8);  // a collected jewel leaves no ghost
}

TEST(Hero, EntersTheExitOnlyWithEnoughJewels) {
  // The single jewel satisfies a need of 1 but not of 2. In the second tick the hero therefore
  // either walks into the exit or stays beside it.
  for (int needed : {1, 2}) {
    Cave cave;
    SetPicture(cave, {"#####", "#A*x#", "#####"});
    cave.jewelsNeeded = needed;
    TickWith(cave, kDirRight);
    TickWith(cave, kDirRight);
    EXPECT_EQ(cave.exitReached, needed == 1);
    EXPECT_EQ(Picture(cave)[1], needed == 1 ? "#  A#" : "# Ax#");
    if (needed == 1) {
      // The entered exit survives as an eaten ghost under the hero.
      EXPECT_EQ(cave.cells[IndexOf(cave, 3, 1)].ghostTile, Exit);
      EXPECT_EQ(cave.cells[IndexOf(cave, 3, 1)].ghostEaten, 1);
    }
  }
}

TEST(Hero, CannotCollectAFallingJewelOrOneThatJustArrived) {
  Cave cave;
  SetPicture(cave, {"#####", "#  *#", "# A #", "#...#", "#####"});
  TickWith(cave, kDirRight);  // the jewel falls in beside the hero before the hero acts
  EXPECT_EQ(Picture(cave), (Rows{"#####", "#   #", "# A*#", "#...#", "#####"}));
  EXPECT_EQ(cave.jewelsCollected, 0);
  SetPicture(cave, {"#####", "# A*#", "#...#", "#####"});
  // This time the jewel starts beside the hero, and being in fall is enough to refuse him.
  cave.cells[IndexOf(cave, 3, 1)].falling = 1;
  cave.cells[IndexOf(cave, 3, 1)].born = 1;  // keeps it from moving on in this tick
  TickWith(cave, kDirRight);
  EXPECT_EQ(cave.jewelsCollected, 0);
}

// A seed whose first draw is (or is not) a successful push.
uint32_t PushSeed(bool succeeds) {
  for (uint32_t seed = 0;; ++seed) {
    // Every try reseeds, so the answer depends on the seed alone. The generator is left one draw
    // further on, and a caller must seed again before its tick.
    GameRandom::Seed(seed);
    if ((GameRandom::Next() <= 4095) == succeeds) return seed;
  }
}

TEST(Hero, PushesBouldersOneTimeInEightExceptUpwards) {
  struct Case {
    const char* name;
    Rows before;
    int request;
    // Chooses the seed. It is true as well for the two cases that may not push at all, so that bad
    // luck cannot be what holds the boulder back.
    bool succeeds;
    Rows after;
    // Random numbers the tick must use up: 1 for a real attempt, lucky or not, and 0 when the push
    // is ruled out before the draw.
    int draws;
  };
  const Case cases[] = {
      {"Succeeds",
       {"######", "#A@ .#", "######"},
       kDirRight,
       true,
       {"######", "# A@.#", "######"},
       1},
      {"Fails",
       {"######", "#A@ .#", "######"},
       kDirRight,
       false,
       {"######", "#A@ .#", "######"},
       1},
      {"Left", {"######", "#. @A#", "######"}, kDirLeft, true, {"######", "#.@A #", "######"}, 1},
      {"SnapPushLeavesTheHero",
       {"######", "#A@ .#", "######"},
       kDirRight | kSnapFlag,
       true,
       {"######", "#A @.#", "######"},
       1},
      {"NoSpaceBehind",
       {"######", "#A@..#", "######"},
       kDirRight,
       true,
       {"######", "#A@..#", "######"},
       0},
      {"NeverUp",
       {"###", "# #", "#@#", "#A#", "###"},
       kDirUp,
       true,
       {"###", "# #", "#@#", "#A#", "###"},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Cave cave;
    SetPicture(cave, c.before);
    const uint32_t seed = PushSeed(c.succeeds);
    GameRandom::Seed(seed);
    // Works out the generator state that the right number of draws leads to; the reseeding below
    // then lets the tick start from the same point.
    for (int i = 0; i < c.draws; ++i) GameRandom::Next();
    const uint32_t expected = GameRandom::State();
    GameRandom::Seed(seed);
    TickWith(cave, c.request);
    EXPECT_EQ(Picture(cave), c.after);
    // A tick that draws once too often or too rarely fails here even if the picture is right,
    // because every later random result would shift.
    EXPECT_EQ(GameRandom::State(), expected);
    if (c.draws == 1) {
      // Holds for the failed push too: an attempt counts as the performed move although the hero
      // stays put.
      EXPECT_EQ(cave.performedMove, c.request);
    }
  }
}

TEST(Hero, DoesNotPushAFallingBoulder) {
  Cave cave;
  SetPicture(cave, {"######", "#A@ .#", "######"});
  cave.cells[IndexOf(cave, 2, 1)].falling = 1;
  cave.cells[IndexOf(cave, 2, 1)].born = 1;
  // This seed would let a push succeed, so an unchanged state and picture show that the falling
  // boulder was turned down before any draw.
  GameRandom::Seed(PushSeed(true));
  const uint32_t before = GameRandom::State();
  TickWith(cave, kDirRight);
  EXPECT_EQ(GameRandom::State(), before);
  EXPECT_EQ(Picture(cave)[1], "#A@ .#");
}

TEST(Hero, SnapActsOnTheNeighbourWithoutMoving) {
  Cave cave;
  SetPicture(cave, {"#####", "#.A*#", "#####"});
  cave.jewelValue = 5;
  cave.jewelsNeeded = 1;
  TickWith(cave, kDirLeft | kSnapFlag);
  EXPECT_EQ(Picture(cave)[1], "# A*#");
  EXPECT_EQ(cave.cells[IndexOf(cave, 1, 1)].ghostTile, Earth);  // dug earth keeps its ghost
  // The hero did not move, so his cell has no direction.
  EXPECT_EQ(cave.cells[IndexOf(cave, 2, 1)].dir, 8);
  TickWith(cave, kDirRight | kSnapFlag);
  EXPECT_EQ(Picture(cave)[1], "# A #");
  // The jewel's value alone; the snapped earth added nothing.
  EXPECT_EQ(cave.score, 5);
  EXPECT_EQ(cave.performedMove, kDirRight | kSnapFlag);
}

TEST(Hero, SnappingTheExitReachesItAndRemovesIt) {
  Cave cave;
  // No number of needed jewels is set here, and the exit is open without any collected.
  SetPicture(cave, {"####", "#Ax#", "####"});
  TickWith(cave, kDirRight | kSnapFlag);
  EXPECT_EQ(cave.exitReached, 1);
  EXPECT_EQ(Picture(cave)[1], "#A #");
}

TEST(Hero, FallsBackToTheQueuedRequestInTheSameTick) {
  Cave cave;
  SetPicture(cave, {"#####", "#.AE#", "#####"});
  // Right is blocked by the brick wall, so the step goes on to the queued left, which digs the
  // earth at 1,1.
  cave.input = kDirRight;
  cave.queuedInput = kDirLeft;
  cave.Tick();
  EXPECT_EQ(Picture(cave)[1], "#A E#");
  EXPECT_EQ(cave.performedMove, kDirLeft);
  EXPECT_EQ(cave.lastDirection, kDirRight);  // the outer step's direction
  // Both requests are used up once the fallback has moved the hero.
  EXPECT_EQ(cave.input, kNoRequest);
  EXPECT_EQ(cave.queuedInput, kNoRequest);
}

TEST(Hero, CornerAssistanceCarriesOnOneCellBeforeTurning) {
  Cave cave;
  // The gap in the lower rows is at column 3. The hero reaches column 2 in the first tick, where
  // brick lies below him.
  SetPicture(cave, {"#######", "#A   E#", "#EE EE#", "#EE EE#", "#######"});
  TickWith(cave, kDirRight);
  EXPECT_EQ(Picture(cave)[1], "# A  E#");
  TickWith(cave, kDirDown);  // one cell too early: the hero carries on right
  EXPECT_EQ(Picture(cave)[1], "#  A E#");
  EXPECT_EQ(cave.performedMove, kDirRight);
  EXPECT_EQ(cave.cornerAssist, 0);
  EXPECT_EQ(cave.input, kDirDown);  // kept for the next tick
  // Now he stands above the gap, and the same request takes him down to 3,2.
  TickWith(cave, kDirDown);
  EXPECT_EQ(Picture(cave), (Rows{"#######", "#    E#", "#EEAEE#", "#EE EE#", "#######"}));
}

TEST(Hero, TwoHeroesFollowTheSameRequest) {
  Cave cave;
  // The upper hero has two cells of earth ahead, the lower one a single cell and then brick, so
  // the second tick moves only the upper hero.
  SetPicture(cave, {"#####", "#A..#", "#A.E#", "#####"});
  TickWith(cave, kDirRight);
  TickWith(cave, kDirRight);
  EXPECT_EQ(Picture(cave), (Rows{"#####", "#  A#", "# AE#", "#####"}));
  // The values after the last hero step are the ones kept: the lower hero's queue fallback.
  EXPECT_EQ(cave.performedMove, kNoRequest);
}

TEST(Hero, AStepOutsideTheGridChangesNothing) {
  Cave cave;
  SetPicture(cave, {"A.."});
  // Neither this direction nor the last one below is a value the upward step would write, so any
  // change before the step gives up would be seen.
  cave.cells[0].dir = 3;
  cave.input = kDirUp;
  cave.lastDirection = kDirLeft;
  // Called directly on cell 0. With no steel border around the picture, up leads out of the grid.
  cave.HeroStep(0);
  EXPECT_EQ(cave.cells[0].dir, 3);
  EXPECT_EQ(cave.lastDirection, kDirLeft);
  EXPECT_EQ(cave.performedMove, kNoRequest);
}

TEST(Hero, RequestDirectionsOutsideTheTableActAsNone) {
  Cave cave;
  SetPicture(cave, {"#####", "#.A.#", "#####"});
  // The direction part is 11, past 8, the last entry in the direction table. It must neither move
  // the hero nor be remembered as a direction.
  cave.input = 0x0B;
  cave.Tick();
  EXPECT_EQ(Picture(cave)[1], "#.A.#");
  EXPECT_EQ(cave.lastDirection, kDirNone);
}

struct RequestCase {
  // State before the update and the frame's request; 8 stands for none throughout.
  int input, queued, performed, request;
  int inputAfter, queuedAfter;
};

TEST(Hero, RequestUpdateFoldsTheFramesRequestIntoTheQueue) {
  // With input 2 already performed, a new 4 replaces it: 2, 8, 2, 4 gives 4, 8. With 2 still
  // waiting, 4 goes to the queue, giving 2, 4; if the queue already holds 6, the 4 is dropped. A
  // repeated 2 is not queued. Releasing the keys after 2 was performed clears both, while a
  // performed 0x82 does not count as 2 and leaves both in place. The out-of-range 0x0B is ignored.
  const RequestCase cases[] = {
      {8, 8, 8, 2, 2, 8},    {2, 8, 2, 4, 4, 8},       {2, 8, 8, 4, 2, 4},
      {2, 6, 8, 4, 2, 6},    {2, 8, 8, 2, 2, 8},       {2, 4, 2, 8, 8, 8},
      {2, 4, 0x82, 8, 2, 4}, {2, 4, 8, 8, 2, 4},       {8, 8, 8, 0x88, 0x88, 8},
      {8, 8, 8, 0x0B, 8, 8}, {8, 8, 8, 0x86, 0x86, 8}, {0x82, 8, 0x82, 6, 6, 8},
  };
  for (const RequestCase& c : cases) {
    Cave cave;
    cave.input = c.input;
    cave.queuedInput = c.queued;
    cave.performedMove = c.performed;
    cave.UpdateRequest(c.request);
    EXPECT_EQ(cave.input, c.inputAfter) << c.input << " " << c.queued << " " << c.request;
    EXPECT_EQ(cave.queuedInput, c.queuedAfter) << c.input << " " << c.queued << " " << c.request;
  }
}

}  // namespace
