// The tick prepares, scans and cleans up the cells in one sweep. This checks it against the
// plain order of three separate passes on busy random caves, tick after tick.
#include <gtest/gtest.h>

#include <cmath>

#include "cave/Cave.h"
#include "platform/core/GameRandom.h"

namespace {

// The tick as three passes over the inner rows, for caves without a hero.
void ThreePassTick(Cave& cave) {
  // The range runs from the start of row 1 to the start of the last row. It includes the side
  // columns, which are steel in these caves.
  const int first = cave.width;
  const int end = cave.width * (cave.height - 1);
  // This needs the count left by the previous tick, so it must come before the reset below. Each
  // converted cell draws one random number, which makes the cell order part of the result.
  if (cave.amoebaCount >= cave.amoebaLimit) {
    for (int i = first; i < end; ++i) {
      if (cave.cells[i].tile != Amoeba) continue;
      cave.SetCell(i, Boulder);
      cave.cells[i].angle = std::floor(GameRandom::Next() / 32767.0 * 4.0) * 90.0;
    }
  }
  // Reset before the scan, because the handlers count the amoeba afresh and the last step reads
  // what they left.
  cave.amoebaCount = 0;
  cave.amoebaEnclosed = 1;
  for (int i = first; i < end; ++i) {
    CaveCell& cell = cave.cells[i];
    cell.clipped = cell.growing = cell.ghostEaten = 0;
    cell.ghostDir = 8;
    cell.shift = 0.0;
    if (cell.tile == Boulder) {
      // Rounds to the nearest quarter turn: 137 / 90 + 0.5 = 2.02 gives 2, so 180 degrees, while
      // 130 gives 1.94 and so 90. The remainder brings 360 back to 0 and keeps the sign of a
      // negative angle.
      const long n = static_cast<long>(std::floor(cell.angle / 90.0 + 0.5));
      cell.angle = static_cast<double>(n % 4) * 90.0;
    } else if (cell.tile == Jewel) {
      cell.angle = 0.0;
    }
  }
  for (int i = first; i < end; ++i) {
    const CaveCell& cell = cave.cells[i];
    // A cell marked born during this scan is passed over when the scan reaches it later, so it is
    // not handled twice in one tick. That is why born is cleared in a loop of its own afterwards.
    if (!cell.born && cave.handlers[cell.tile]) cave.handlers[cell.tile](cave, i);
  }
  for (int i = first; i < end; ++i) {
    CaveCell& cell = cave.cells[i];
    cell.born = 0;
    // Landing ends the fall. A cell that is falling but has not landed keeps its flag for the next
    // tick.
    if (cell.landed) cell.landed = cell.falling = 0;
  }
  // Only after the full scan is it known whether some amoeba cell still had room to grow.
  if (cave.amoebaCount > 0 && cave.amoebaEnclosed) {
    for (int i = first; i < end; ++i) {
      if (cave.cells[i].tile == Amoeba) cave.SetCell(i, Jewel);
    }
  }
}

Cave RandomBusyCave(int width, int height, uint32_t seed) {
  Cave cave;
  cave.SetSize(width, height);
  cave.cells.assign(static_cast<size_t>(width) * height, CaveCell{});
  GameRandom::Seed(seed);
  // Repeated entries act as weights: of the 19, three are Boulder and four are Space. There is no
  // hero, because the three-pass tick does not cover one.
  const uint8_t mix[] = {Boulder,   Boulder,       Boulder,   Jewel,     Jewel,     Space,  Space,
                         Space,     Space,         Earth,     Firefly,   Butterfly, Amoeba, Slime,
                         MagicWall, ExpandingWall, BrickWall, Explosion, Exit};
  for (int i = 0; i < width * height; ++i) {
    CaveCell& cell = cave.cells[i];
    const int row = i / width;
    const int column = i % width;
    // The steel border keeps the neighbours of each inner cell inside the grid.
    if (row == 0 || row == height - 1 || column == 0 || column == width - 1) {
      cell.tile = SteelWall;
      continue;
    }
    cell.tile = mix[GameRandom::Next() % std::size(mix)];
    if (cell.tile == Boulder || cell.tile == Jewel) cell.falling = GameRandom::Next() % 2;
    // Directions are the even codes 0, 2, 4 and 6.
    if (cell.tile == Firefly || cell.tile == Butterfly) cell.dir = 2 * (GameRandom::Next() % 4);
    if (cell.tile == Explosion) cell.dir = 0;
  }
  cave.slimeMask = 1;
  cave.randomState = static_cast<uint16_t>(seed);
  return cave;
}

void ExpectSameCells(const Cave& a, const Cave& b, int tick) {
  for (size_t i = 0; i < a.cells.size(); ++i) {
    const CaveCell& x = a.cells[i];
    const CaveCell& y = b.cells[i];
    // Angles and shifts are compared exactly, with no tolerance, since both caves must go through
    // the same arithmetic.
    const bool same = x.tile == y.tile && x.dir == y.dir && x.born == y.born &&
                      x.falling == y.falling && x.landed == y.landed && x.clipped == y.clipped &&
                      x.growing == y.growing && x.ghostTile == y.ghostTile &&
                      x.ghostDir == y.ghostDir && x.ghostEaten == y.ghostEaten &&
                      x.angle == y.angle && x.shift == y.shift && x.ghostShift == y.ghostShift &&
                      x.ghostAngle == y.ghostAngle;
    ASSERT_TRUE(same) << "cell " << i << " after tick " << tick;
  }
}

TEST(CaveSweep, GivesTheResultOfThreeSeparatePasses) {
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    for (int width : {6, 17, 40}) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << " width " << width);
      Cave swept = RandomBusyCave(width, 22, seed);
      Cave passes = swept;
      for (int tick = 1; tick <= 40; ++tick) {
        // The generator is global, so the second cave has to start from the state the first one
        // started from. Without the rewind the two would draw different numbers and differ for no
        // real reason.
        const uint32_t before = GameRandom::State();
        swept.Animate(0.5);  // some motion between ticks, so angles leave the quarter turns
        swept.Tick();
        const uint32_t after = GameRandom::State();
        GameRandom::Seed(before);
        passes.Animate(0.5);
        ThreePassTick(passes);
        // Equal end states show that both ticks drew equally often, even where a draw left no mark
        // on the cells.
        ASSERT_EQ(GameRandom::State(), after);
        ASSERT_EQ(swept.randomState, passes.randomState);
        ASSERT_EQ(swept.amoebaCount, passes.amoebaCount);
        // A fatal failure inside the helper returns only from the helper, so this wrapper is what
        // stops the test at the first differing tick.
        ASSERT_NO_FATAL_FAILURE(ExpectSameCells(swept, passes, tick));
      }
    }
  }
}

}  // namespace
