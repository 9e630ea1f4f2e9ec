// The grid and cell primitives: sizing and offsets, the element tests, SetCell, MoveCell and
// Explode, and neighbours that lie outside the grid.
#include <gtest/gtest.h>

#include "cave/Cave.h"
#include "tests/cave/CavePicture.h"

namespace {

// Exercises the cave's building blocks directly, without running a tick. Most tests draw a small
// picture, set by hand the flags a picture cannot carry, call one primitive and then check single
// cells or the whole picture. The expected values also pin down the conventions the rules rest on:
// directions run clockwise from up with 8 for none, a moved element starts one cell back with a
// shift of -1, and what it overwrote stays behind as a ghost in the target cell.
TEST(CaveGrid, SetSizeBuildsOffsetsAndCutsOversizedGrids) {
  Cave cave;
  cave.SetSize(40, 22);
  // Offsets for a width of 40, clockwise from up: up is -40, up right -39, right 1, down right 41,
  // and so on to 0 for no direction.
  const int32_t expected[9] = {-40, -39, 1, 41, 40, 39, -1, -41, 0};
  for (int d = 0; d < 9; ++d) EXPECT_EQ(cave.directionOffsets[d], expected[d]);
  cave.SetSize(128, 200);
  // 128 * 128 is 16384 cells. At width 100, 163 rows make 16300 cells and one more would pass
  // 16384, so the height is cut and the width kept.
  EXPECT_EQ(cave.height, 128);
  cave.SetSize(100, 300);
  EXPECT_EQ(cave.height, 163);
}

TEST(CaveGrid, SetCellLeavesSteelWallsAlone) {
  Cave cave;
  SetPicture(cave, {"#@"});
  cave.SetCell(0, Explosion);
  EXPECT_EQ(cave.cells[0].tile, SteelWall);
  EXPECT_EQ(cave.cells[0].born, 0);
  EXPECT_EQ(cave.cells[0].dir, 8);
  CaveCell& boulder = cave.cells[1];
  boulder.falling = boulder.landed = 1;
  boulder.angle = 45.0;
  boulder.shift = -0.5;
  boulder.ghostDir = 2;
  boulder.ghostTile = Earth;
  // The same cell is overwritten four times; the flags, angle and shift set above are dirty for
  // the first round.
  for (uint8_t element : {Explosion, JewelExplosion, TunkoBirth, Jewel}) {
    cave.SetCell(1, element);
    EXPECT_EQ(boulder.tile, element);
    // The first three elements start at 0 and the jewel gets 8, no direction.
    EXPECT_EQ(boulder.dir, element == Jewel ? 8 : 0);
    EXPECT_EQ(boulder.born, 1);
    EXPECT_EQ(boulder.falling + boulder.landed, 0);
    EXPECT_EQ(boulder.angle, 0.0);
    EXPECT_EQ(boulder.shift, 0.0);
    EXPECT_EQ(boulder.ghostDir, 2);  // the ghost stays
  }
}

TEST(CaveGrid, MoveCellLeavesAGhostOfWhatItOverwrites) {
  Cave cave;
  SetPicture(cave, {"@* "});
  cave.cells[0].angle = 90.0;
  cave.cells[0].falling = 1;
  // Differs from the boulder's 90 degrees, so a mix-up of mover and ghost would show.
  cave.cells[1].angle = 30.0;
  cave.cells[0].born = 1;
  ASSERT_TRUE(cave.MoveCell(0, kDirRight));
  const CaveCell& target = cave.cells[1];
  EXPECT_EQ(target.tile, Boulder);
  EXPECT_EQ(target.angle, 90.0);
  EXPECT_EQ(target.falling, 1);
  EXPECT_EQ(target.shift, -1.0);
  EXPECT_EQ(target.dir, kDirRight);
  EXPECT_EQ(target.born, 1);
  EXPECT_EQ(target.ghostTile, Jewel);
  EXPECT_EQ(target.ghostAngle, 30.0);
  EXPECT_EQ(target.ghostDir, kDirRight);
  EXPECT_EQ(target.ghostEaten, 1);
  EXPECT_EQ(target.ghostShift, -1.0);
  const CaveCell& source = cave.cells[0];
  EXPECT_EQ(source.tile, Space);
  EXPECT_EQ(source.dir, 8);
  EXPECT_EQ(source.falling, 0);
  EXPECT_EQ(source.born, 1);  // not changed by the move
  // Into space: no ghost.
  ASSERT_TRUE(cave.MoveCell(1, kDirRight));
  EXPECT_EQ(cave.cells[2].ghostDir, 8);
  // Direction 8, and a target outside the grid, change nothing.
  const std::vector<std::string> before = Picture(cave);
  // The boulder has reached the last cell of the only row, so right and up both lead out of the
  // grid.
  EXPECT_FALSE(cave.MoveCell(2, kDirNone));
  EXPECT_FALSE(cave.MoveCell(2, kDirRight));
  EXPECT_FALSE(cave.MoveCell(2, kDirUp));
  EXPECT_EQ(Picture(cave), before);
}

TEST(CaveGrid, ExplosionsSpareOnlySteelWalls) {
  Cave cave;
  SetPicture(cave, {
                       "#####",
                       "#xA #",
                       "#S*E#",
                       "#####",
                   });
  // Planted so that the check below can show that an explosion also clears the ghost.
  cave.cells[IndexOf(cave, 3, 1)].ghostDir = 4;
  cave.Explode(IndexOf(cave, 2, 1), Explosion);
  EXPECT_EQ(Picture(cave), (std::vector<std::string>{
                               "#####",
                               "#:::#",
                               "#:::#",
                               "#####",
                           }));
  EXPECT_EQ(cave.cells[IndexOf(cave, 3, 1)].ghostDir, 8);
  // At the corner of a grid whose border is gone, neighbours outside the grid are skipped.
  SetPicture(cave, {"A ", "  "});
  cave.Explode(0, JewelExplosion);
  // The two opposite corners of a 2 by 2 grid have their outside neighbours on different sides.
  cave.Explode(3, JewelExplosion);
  EXPECT_EQ(Picture(cave), (std::vector<std::string>{"jj", "jj"}));
}

TEST(CaveGrid, ElementTests) {
  Cave cave;
  SetPicture(cave, {"  .*x@E#"});
  cave.cells[1].born = 1;
  cave.jewelsNeeded = 1;
  // In cell order: settled space, space just born, earth, resting jewel, closed exit, boulder,
  // brick wall, steel wall.
  const bool enter[] = {true, false, true, true, false, false, false, false};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(cave.CanTunkoEnter(i), enter[i]) << i;
  // One jewel of one needed opens the exit in cell 4.
  cave.jewelsCollected = 1;
  EXPECT_TRUE(cave.CanTunkoEnter(4));
  cave.cells[3].falling = 1;
  EXPECT_FALSE(cave.CanTunkoEnter(3));
  EXPECT_FALSE(cave.CanTunkoEnter(-1));
  EXPECT_FALSE(cave.CanTunkoEnter(8));
  EXPECT_FALSE(cave.IsRoundedAtRest(3));  // falling jewel
  EXPECT_TRUE(cave.IsRoundedAtRest(5));
  EXPECT_TRUE(cave.IsRoundedAtRest(6));
  EXPECT_FALSE(cave.IsRoundedAtRest(7));
  EXPECT_FALSE(cave.IsSpace(-1));
  EXPECT_FALSE(cave.IsSpace(8));
}

TEST(CaveGrid, NeighbourSettledIgnoresElementsThatJustMovedIn) {
  Cave cave;
  SetPicture(cave, {
                       " A ",
                       " 0 ",
                       "   ",
                   });
  const int firefly = IndexOf(cave, 1, 1);
  EXPECT_TRUE(cave.NeighbourSettled(firefly, Tunko));
  EXPECT_FALSE(cave.NeighbourSettled(firefly, Amoeba));
  // A shift of -1 marks the hero as having just moved in, so the firefly must not react to him
  // yet.
  cave.cells[IndexOf(cave, 1, 0)].shift = -1.0;
  EXPECT_FALSE(cave.NeighbourSettled(firefly, Tunko));
  EXPECT_FALSE(cave.NeighbourSettled(0, SteelWall));  // outside the grid is not looked at
}

}  // namespace
