// HUD and debug texts: formats, positions and colours, and the frame-rate counter.
#include <gtest/gtest.h>

#include <string>

#include "render/Hud.h"

namespace {

// Each counter has a different value, so a text that shows the wrong field fails its comparison.
Cave SmallCave() {
  Cave cave;
  cave.SetSize(40, 22);
  cave.cells.assign(40 * 22, CaveCell{});
  cave.jewelsCollected = 3;
  cave.jewelsNeeded = 12;
  cave.score = 4567;
  cave.caveIndex = 19;
  cave.level = 4;
  cave.timeLeft = 150;
  cave.jewelValue = 5;
  cave.extraJewelValue = 8;
  return cave;
}

// The caller supplies the array and the return value tells how many lines were filled. Cave index
// and level count from 0 but are shown from A and 1, so index 19 and level 4 read T/5.
TEST(Hud, LinesShowTheCaveCounters) {
  Cave cave = SmallCave();
  HudLine lines[4];
  ASSERT_EQ(HudLines(cave, 59.94f, lines), 4);
  EXPECT_STREQ(lines[0].text, "JEWELS: 003/012");
  EXPECT_EQ(lines[0].x, 80);
  EXPECT_FLOAT_EQ(lines[0].scale, 1.4f);
  EXPECT_FLOAT_EQ(lines[0].r, 0.8f);
  EXPECT_STREQ(lines[1].text, "SCORE:004567");
  EXPECT_STREQ(lines[2].text, "FPS: 59.9");
  EXPECT_EQ(lines[2].scale, 1.0f);
  EXPECT_STREQ(lines[3].text, "CAVE T/5  TIME=150  Init/Extra=5/8");
  EXPECT_EQ(lines[3].x, 480);
}

// The time and score come from the arcade values, not from the cave, which still holds 150 and
// 4567. The time also moves out of the cave line into a line of its own.
TEST(Hud, AnArcadeRunShowsItsTimeLeftAndLivesAndFlashesTheLastTenUnits) {
  Cave cave = SmallCave();
  HudLine lines[7];
  ArcadeHud arcade{7, 5000, 3, false, true};
  ASSERT_EQ(ArcadeHudLines(cave, 0.0f, arcade, lines), 7);
  EXPECT_STREQ(lines[1].text, "SCORE:005000") << "the score the bonus count has reached";
  EXPECT_STREQ(lines[3].text, "CAVE T/5");
  EXPECT_STREQ(lines[4].text, "LIVES=3");
  EXPECT_STREQ(lines[5].text, "Init/Extra=5/8");
  EXPECT_STREQ(lines[6].text, "TIME=007");
  EXPECT_GT(lines[6].r, lines[6].b) << "red in the last units";
  // A hidden time is left out rather than blanked. It is the last line, so the other six keep
  // their places.
  arcade.timeHidden = true;
  EXPECT_EQ(ArcadeHudLines(cave, 0.0f, arcade, lines), 6);
  struct Case {
    int32_t timeLeft;
    double unitFraction;
    bool hidden;
  } cases[] = {{11, 0.9, false}, {10, 0.2, false}, {10, 0.5, true},
               {1, 0.99, true},  {0, 0.9, false},  {5, 0.49, false}};
  // The time is hidden in the second half of a unit, from a fraction of 0.5 on, and only while 1
  // to 10 units are left; at 0 it stays visible.
  for (const Case& c : cases) {
    EXPECT_EQ(ArcadeTimeHidden(c.timeLeft, c.unitFraction), c.hidden)
        << c.timeLeft << " " << c.unitFraction;
  }
}

// The cases fit min(width / 1024, height / 768), never below 1. For 1920 x 1080 the ratios are
// 1.875 and 1.40625, so the height decides; for 2048 x 4096 the width does, with 2.
TEST(Hud, AutoSizeGrowsWithTheSmallerOfTheWindowsRatios) {
  struct Case {
    int width, height;
    float scale;
  } cases[] = {
      {640, 480, 1.0f},       {1024, 768, 1.0f},     {1280, 720, 1.0f}, {1280, 1024, 1.25f},
      {1920, 1080, 1.40625f}, {3840, 2160, 2.8125f}, {4096, 768, 1.0f}, {2048, 4096, 2.0f},
  };
  for (const Case& c : cases) {
    const HudSize size = AutoHudSize(c.width, c.height);
    EXPECT_FLOAT_EQ(size.scale, c.scale) << c.width << "x" << c.height;
    EXPECT_TRUE(size.band);
  }
  HudLine lines[4];
  HudLines(SmallCave(), 0.0f, lines);
  // Position and letter size are scaled in place, so a second call on the same line would scale it
  // again.
  ScaleHudLine(lines[3], 2.0f);
  EXPECT_EQ(lines[3].x, 960);
  EXPECT_EQ(lines[3].y, 12);
  EXPECT_FLOAT_EQ(lines[3].scale, 2.8f);
  EXPECT_STREQ(lines[3].text, "CAVE T/5  TIME=150  Init/Extra=5/8") << "the texts stay";
  // The band reaches below the line's letters, and grows with it.
  EXPECT_FLOAT_EQ(HudBandHeight(16, {1.0f, true}), 6 + 1.4f * 16 + 4);
  // The margins scale along with the letters: 32.4 at scale 1 becomes 64.8.
  EXPECT_FLOAT_EQ(HudBandHeight(16, {2.0f, true}), 2 * (6 + 1.4f * 16 + 4));
}

// The colour depends on reaching the target, not on matching it: 14 of 12 jewels looks the same as
// 12 of 12.
TEST(Hud, JewelLineTurnsOrangeRedOnceTheTargetIsReached) {
  Cave cave = SmallCave();
  HudLine lines[4];
  cave.jewelsCollected = 12;
  HudLines(cave, 0.0f, lines);
  EXPECT_FLOAT_EQ(lines[0].r, 1.0f);
  EXPECT_FLOAT_EQ(lines[0].g, 0.6f);
  EXPECT_FLOAT_EQ(lines[0].b, 0.5f);
  cave.jewelsCollected = 14;
  HudLines(cave, 0.0f, lines);
  EXPECT_FLOAT_EQ(lines[0].g, 0.6f);
}

TEST(Hud, DebugLinesAndThePointerCellLine) {
  Cave cave = SmallCave();
  // Index 45 is column 5 of row 1 in a cave 40 cells wide.
  cave.cells[45].tile = 8;
  cave.cells[45].angle = 90.0;
  cave.cells[45].dir = 4;
  cave.cells[45].falling = 1;
  cave.cells[45].shift = -0.25;
  cave.input = 2;
  cave.queuedInput = 8;
  cave.performedMove = 0x86;
  Camera camera;
  DebugOverlayInfo info;
  info.request = 2;
  info.directionMask = 1;
  info.previousMask = 1;
  info.chosenDirection = 1;
  info.pointerCell = 45;
  info.halfWidth = 320;
  info.halfHeight = 240;
  info.syncro = 3;
  info.culledCount = 12;
  info.displayedCount = 868;
  info.timing.flushMs = 0.5;
  HudLine lines[6];
  ASSERT_EQ(DebugOverlayLines(cave, camera, info, lines), 6);
  // The masks are printed in hexadecimal, so 0x86 reads 86. The queued input comes first, as dirs,
  // and the current input second, as dir.
  EXPECT_STREQ(lines[0].text, "dirs=08 dir=02 r_mov=86  _d=2 _dir=01 _dir_old=01 _dir_c=01 _dp=00");
  EXPECT_STREQ(lines[1].text,
               "tile: 08  angle:90.00  born:0  clipped:0  dir:4  falling:1  growing:0  "
               "shift:-0.25 ");
  EXPECT_EQ(lines[1].y, 80);
  // The camera is untouched, so these are its default centre and zoom. Only the start of the line
  // and one later piece are compared, which leaves the text between them free.
  EXPECT_EQ(std::string(lines[3].text).find(" center_x=20.5000  center_y=11.5000"), 0u);
  EXPECT_NE(std::string(lines[3].text).find("cc_x=320 cc_y=240  scale=1.020000"),
            std::string::npos);
  EXPECT_STREQ(lines[4].text, " syncro: 3 frustum: 012 culled, 868 displayed");
  EXPECT_EQ(std::string(lines[5].text).find(" glFlush=0.500000ms"), 0u);
  // Without a pointer cell the tile line is dropped and the later lines move up, so index 1 now
  // holds the line that starts with cur_time.
  info.pointerCell = -1;  // the pointer left the cave
  EXPECT_EQ(DebugOverlayLines(cave, camera, info, lines), 5);
  EXPECT_EQ(std::string(lines[1].text).find("cur_time="), 0u);
}

TEST(FpsCounter, ShowsZeroUntilTheFirstFullSecond) {
  FpsCounter counter;
  for (int frame = 1; frame <= 50; ++frame) counter.Update(frame * 0.02f);
  EXPECT_EQ(counter.fps, 0.0f);  // exactly 1 s has passed, not more
  // The 51st frame passes the one-second mark. The rate divides by the time that really passed, 51
  // / 1.04 or about 49.04, and the frame count starts again from 0.
  counter.Update(1.04f);
  EXPECT_NEAR(counter.fps, 51.0f / 1.04f, 1e-3f);
  EXPECT_EQ(counter.frameCount, 0);
}

}  // namespace
