// The game-control keys on a real cave decoded from a tiny cave set: the cave order and level
// wrap of S, R, Return and Z, stepping with Q and W, slow motion, zoom, timing mode, the debug
// keys, and the direction keys reaching the cave's requests.
#include <gtest/gtest.h>

#include <cmath>

#include "app/GameControl.h"
#include "app/RunNameEntry.h"
#include "cave/CaveOrder.h"
#include "platform/input/ActionInput.h"
#include "replay/ArcadeRun.h"
#include "tests/game/TinyCaveSet.h"

namespace {

class GameControlTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(WriteTinyCaveSet("tiny_control.cav"));
    ASSERT_TRUE(cave.LoadCaveSet("tiny_control.cav"));
    ASSERT_TRUE(cave.StartCave(0, 0));
  }

  // What a frame's control steps did.
  struct FrameResult {
    double deltaMs = 0.0;      // the frame's elapsed time after slow motion
    bool caveStarted = false;  // a key started a cave
    bool ticked = false;       // the cave ran a tick; its events are in tickEvents
    CaveEventList tickEvents;  // kept before a key may start another cave
  };

  // One frame of control steps with `keys` pressed for it, in the play screen's order: the
  // actions read, the ticks run, the cave chosen, then the exit.
  FrameResult Frame(std::initializer_list<int> keys = {}, double deltaMs = 20.0,
                    int pointerCell = -1) {
    for (int key : keys) keyDown[key] = 1;
    FrameResult result;
    const PlayCommands commands =
        control.ReadActions(actions, cave, camera, syncro, timing, pointerCell);
    result.deltaMs = control.PlayTime(deltaMs);
    result.ticked = control.RunTicks(commands, cave, result.deltaMs);
    if (result.ticked) result.tickEvents = cave.events;
    result.caveStarted = control.ApplyCaveChoice(commands, cave);
    GameControl::ApplyCaveProgression(cave);
    return result;
  }

  // Ticks run since the cave started: each tick takes one whole tick off the fraction.
  int TicksRun() const {
    return static_cast<int>(std::lround(cave.elapsedTicks - cave.tickFraction));
  }

  // Where the cave stands: position in the order and level.
  int Position() const { return kCaveOrderPosition[cave.caveIndex]; }

  Cave cave;
  GameControl control;
  Camera camera;
  FrameTiming timing;
  int32_t syncro = 1;
  uint8_t keyDown[256] = {};
  ActionInput actions{keyDown};
};

TEST_F(GameControlTest, SGoesThroughTheCaveOrderAndWrapsAtTheSameLevel) {
  cave.StartCave(0, 2);
  for (int position = 1; position <= 20; ++position) {
    FrameResult result = Frame({VirtualKey::Letter('S')});
    EXPECT_TRUE(result.caveStarted);
    EXPECT_EQ(Position(), position % 20);
    EXPECT_EQ(cave.caveIndex, kCaveOrder[position % 20]);
    EXPECT_EQ(cave.level, 2);
    EXPECT_EQ(cave.jewelsNeeded, TinyJewelsNeeded(cave.caveIndex, 2));
  }
  EXPECT_EQ(keyDown[VirtualKey::Letter('S')], 0);  // a one-shot key is taken
}

// With Ctrl held a letter is the editor's chord: Ctrl+S does not skip, Ctrl+R does not restart,
// and the key is taken, so it does not act later when Ctrl is let go.
TEST_F(GameControlTest, KeysPressedWithCtrlAreNotGameKeys) {
  cave.StartCave(3, 1);
  keyDown[VirtualKey::Control] = 1;
  for (int key : {VirtualKey::Letter('S'), VirtualKey::Letter('Z'), VirtualKey::Return,
                  VirtualKey::Letter('E')}) {
    EXPECT_FALSE(Frame({key}).caveStarted) << key;
    EXPECT_EQ(keyDown[key], 0) << key;
  }
  EXPECT_EQ(cave.caveIndex, 3);
  EXPECT_EQ(cave.level, 1);
  EXPECT_FALSE(control.slowMotion);
  keyDown[VirtualKey::Control] = 0;
  Frame();
  EXPECT_EQ(cave.caveIndex, 3);
  EXPECT_TRUE(Frame({VirtualKey::Letter('S')}).caveStarted);
}

TEST_F(GameControlTest, ReturnRaisesTheLevelOfTheSameCaveAndWrapsFromFiveToOne) {
  cave.StartCave(16, 0);  // cave Q
  for (int expected : {1, 2, 3, 4, 0, 1}) {
    Frame({VirtualKey::Return});
    EXPECT_EQ(cave.caveIndex, 16);
    EXPECT_EQ(cave.level, expected);
    EXPECT_EQ(cave.jewelsNeeded, TinyJewelsNeeded(16, expected));
  }
}

TEST_F(GameControlTest, RRestartsTheCaveAndKeepsTheScore) {
  cave.StartCave(5, 3);
  cave.score = 1234;
  cave.jewelsCollected = 3;
  cave.cells[cave.width * 5 + 5].tile = Jewel;
  Frame({VirtualKey::Letter('R')});
  EXPECT_EQ(cave.caveIndex, 5);
  EXPECT_EQ(cave.level, 3);
  EXPECT_EQ(cave.score, 1234);
  EXPECT_EQ(cave.jewelsCollected, 0);
  EXPECT_EQ(cave.cells[cave.width * 5 + 5].tile, Earth);
}

TEST_F(GameControlTest, ZLeavesThroughTheExitInOrderAndWrapsToTheNextLevel) {
  struct Case {
    int caveIndex, level;
    int nextCave, nextLevel;
  } cases[] = {
      {0, 0, 1, 0},    // A -> B
      {3, 1, 16, 1},   // D -> Q, the bonus cave
      {15, 2, 19, 2},  // P -> T
      {19, 0, 0, 1},   // T, the last position -> A at the next level
      {19, 4, 0, 0},   // and after level 5 back to level 1
  };
  for (const Case& c : cases) {
    cave.StartCave(c.caveIndex, c.level);
    FrameResult result = Frame({VirtualKey::Letter('Z')});
    EXPECT_FALSE(result.caveStarted);  // the exit, not the key, starts the cave
    EXPECT_EQ(cave.caveIndex, c.nextCave) << c.caveIndex << "/" << c.level;
    EXPECT_EQ(cave.level, c.nextLevel) << c.caveIndex << "/" << c.level;
    EXPECT_EQ(cave.exitReached, 0);
  }
}

TEST_F(GameControlTest, NothingAdvancesOnTheFirstFrame) {
  Frame({}, 100.0);
  EXPECT_EQ(cave.elapsedTicks, 0.0);
  Frame({}, 100.0);
  EXPECT_GT(cave.elapsedTicks, 0.0);
}

TEST_F(GameControlTest, WithContinuousRunOffEachWRunsExactlyOneMoreTick) {
  Frame({VirtualKey::Letter('Q')}, 100.0);
  EXPECT_FALSE(control.continuousRun);
  for (int i = 0; i < 5; ++i) Frame({}, 100.0);
  EXPECT_EQ(cave.elapsedTicks, 0.0);  // halted from the start
  // At level 1 a frame of 100 ms is 0.61 of a tick: W runs the cave up to its next tick.
  for (int press = 1; press <= 3; ++press) {
    Frame({VirtualKey::Letter('W')}, 100.0);
    for (int i = 0; i < 6; ++i) Frame({}, 100.0);
    EXPECT_EQ(TicksRun(), press);
    EXPECT_TRUE(control.stepHalt);
  }
  Frame({VirtualKey::Letter('Q')}, 100.0);  // back to continuous running
  double before = cave.elapsedTicks;
  Frame({}, 100.0);
  EXPECT_GT(cave.elapsedTicks, before);
}

TEST_F(GameControlTest, SlowMotionDividesTheElapsedTimeByThirty) {
  EXPECT_EQ(Frame({}, 90.0).deltaMs, 90.0);
  EXPECT_EQ(Frame({VirtualKey::Letter('E')}, 90.0).deltaMs, 3.0);
  EXPECT_TRUE(control.slowMotion);
  EXPECT_EQ(Frame({}, 60.0).deltaMs, 2.0);
  EXPECT_EQ(Frame({VirtualKey::Letter('E')}, 60.0).deltaMs, 60.0);
}

TEST_F(GameControlTest, ZoomKeysStayWithinTheirLimits) {
  Frame({VirtualKey::Plus});
  EXPECT_FLOAT_EQ(static_cast<float>(camera.zoom), 1.02f * 1.05f);
  for (int i = 0; i < 60; ++i) Frame({VirtualKey::Plus});
  EXPECT_EQ(camera.zoom, 4.0);
  for (int i = 0; i < 60; ++i) Frame({VirtualKey::Minus});
  EXPECT_EQ(camera.zoom, 0.5);
  Frame({VirtualKey::Home});
  EXPECT_EQ(camera.zoom, static_cast<double>(1.02f));
}

TEST_F(GameControlTest, F1CyclesTheTimingModeAndForgetsTheLastReading) {
  timing.previousTime = 1234.0;
  Frame({VirtualKey::F1});
  EXPECT_EQ(syncro, 2);
  EXPECT_EQ(timing.previousTime, 0.0);
  Frame({VirtualKey::F1});
  Frame({VirtualKey::F1});
  EXPECT_EQ(syncro, 1);
}

TEST_F(GameControlTest, DebugKeysToggleTheOverlayAndFillTheCaveWithJewels) {
  Frame({VirtualKey::Backquote});
  EXPECT_TRUE(control.debugOverlay);
  Frame({VirtualKey::Insert});
  int jewels = 0;
  for (const CaveCell& cell : cave.cells) jewels += cell.tile == Jewel;
  EXPECT_GT(jewels, 700);
  EXPECT_EQ(cave.cells[0].tile, SteelWall);
  Frame({VirtualKey::Backquote});
  EXPECT_FALSE(control.debugOverlay);
}

TEST_F(GameControlTest, MMutesAndUnmutes) {
  Frame({VirtualKey::Letter('M')});
  EXPECT_TRUE(control.soundMuted);
  Frame({});
  EXPECT_TRUE(control.soundMuted);
  Frame({VirtualKey::Letter('M')});
  EXPECT_FALSE(control.soundMuted);
}

TEST_F(GameControlTest, ATicksEventsOutliveTheCaveThatRAlsoRestartsInThatFrame) {
  // The entrance opens on the 17th tick; R is pressed in the frame that runs it.
  FrameResult result;
  for (int frame = 0; frame < 400 && !result.ticked; ++frame) {
    const bool entranceTick =
        cave.ticksPlayed == 16 && cave.tickFraction + CaveTickFraction(20.0, cave.level) >= 1.0;
    result = entranceTick ? Frame({VirtualKey::Letter('R')}, 20.0) : Frame({}, 20.0);
    if (!entranceTick) result.ticked = false;
  }
  ASSERT_TRUE(result.ticked);
  EXPECT_TRUE(result.caveStarted);
  EXPECT_EQ(result.tickEvents.Count(CaveEventKind::HeroBorn), 1);
  EXPECT_TRUE(cave.events.empty());  // the restarted cave has had no tick yet
  EXPECT_EQ(cave.ticksPlayed, 0);
}

TEST_F(GameControlTest, F2WaitsUntilThePointerIsOverTheCave) {
  Frame({VirtualKey::F1 + 1}, 20.0, -1);
  EXPECT_EQ(keyDown[VirtualKey::F1 + 1], 1);  // kept for later
  const int cell = cave.width * 10 + 20;
  Frame({}, 20.0, cell);
  EXPECT_EQ(cave.cells[cell].tile, Tunko);
  EXPECT_EQ(keyDown[VirtualKey::F1 + 1], 0);
}

TEST_F(GameControlTest, DirectionKeysBecomeTheCavesRequest) {
  keyDown[VirtualKey::Right] = 1;
  Frame();
  EXPECT_EQ(cave.input, 2);
  EXPECT_EQ(keyDown[VirtualKey::Right], 1);  // held keys are read, never taken
  keyDown[VirtualKey::Space] = 1;
  keyDown[VirtualKey::Right] = 0;
  keyDown[VirtualKey::Up] = 1;
  Frame();
  EXPECT_EQ(control.direction.lastRequest, 0 | kSnapFlag);
  EXPECT_EQ(control.direction.previousDirectionMask, kKeyMaskUp);
}

}  // namespace

namespace {

TEST(RunNameEntry, TypesUpToTwelvePrintableCharactersAndTrimsTheEnds) {
  RunNameEntry entry;
  entry.Type("  Tunko\tFan");  // a tab is not a character of a name
  EXPECT_EQ(entry.name, "  TunkoFan");
  entry.Type("ABCDEFGH");
  EXPECT_EQ(entry.name, "  TunkoFanAB") << "twelve at most";
  entry.Delete();
  EXPECT_EQ(entry.Final(), "TunkoFanA");
  EXPECT_TRUE(IsRunName(entry.Final()));
  RunNameEntry blank;
  blank.Type("   ");
  EXPECT_EQ(blank.Final(), "TUNKO");
  blank.Delete();
  blank.Delete();
  blank.Delete();
  blank.Delete();  // nothing left to delete
  EXPECT_EQ(blank.name, "");
  for (const char* c = RunNameEntry::kGrid; *c != '\0'; ++c) {
    RunNameEntry one;
    one.Type(std::string(1, *c) + "X");
    EXPECT_TRUE(IsRunName(one.Final())) << *c;
  }
}

}  // namespace
