// Cell animation: easing, boulder frames, where ghosts and elements are drawn and how they
// are clipped, the hero's heading, the jewel phase and the background flash.
#include <gtest/gtest.h>

#include "cave/CaveElements.h"
#include "render/CellAnimation.h"

namespace {

// The shift runs from -1 at the start of a move to 0 at its end. Halfway, 0.6175 of a cell is
// still left to cover, so the drawn element lags behind a steady move and catches up later.
TEST(CellAnimation, EasingRunsFromAlmostAWholeCellToNothing) {
  EXPECT_NEAR(Ease(-1.0), -0.985, 1e-12);
  EXPECT_NEAR(Ease(-0.5), -0.6175, 1e-12);
  EXPECT_EQ(Ease(0.0), 0.0);
}

// The cases fit floor((angle + 11) / 22) wrapped to 16 frames: 11 gives 1, and -11.5 gives -1,
// which wraps to 15. Sixteen steps of 22 degrees make 352, not 360, so 341 is already back at
// frame 0 and 720 gives 33, which wraps to 1.
TEST(CellAnimation, BoulderFrameByRollAngle) {
  struct Case {
    double angle;
    int frame;
  } cases[] = {{-30.0, 15}, {0.0, 0},   {10.99, 0}, {11.0, 1},   {90.0, 4},
               {340.0, 15}, {341.0, 0}, {-11.0, 0}, {-11.5, 15}, {720.0, 1}};
  for (const Case& c : cases) EXPECT_EQ(BoulderFrameIndex(c.angle), c.frame) << c.angle;
}

// The ghost, clipped and growing fields keep their defaults; a test that needs them sets them on
// the returned copy.
CaveCell MovingCell(uint8_t tile, uint8_t dir, double shift) {
  CaveCell cell;
  cell.tile = tile;
  cell.dir = dir;
  cell.shift = shift;
  return cell;
}

// The offset runs against the direction, and y grows upward: a cell moving down at shift -0.5 is
// drawn 0.6175 above its place. Models are placed by their centre, hence 5.5 and 10.5 for cell (5,
// 10). Without a direction the shift has no effect, even at -1.
TEST(CellAnimation, MovingElementIsDrawnBackTowardWhereItCameFrom) {
  struct Case {
    uint8_t dir;
    double shift;
    double dx, dy;
  } cases[] = {
      {kDirRight, -1.0, -0.985, 0.0}, {kDirLeft, -1.0, 0.985, 0.0}, {kDirDown, -0.5, 0.0, 0.6175},
      {kDirUp, -0.5, 0.0, -0.6175},   {kDirDown, 0.0, 0.0, 0.0},    {kDirNone, -1.0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    CellDrawing drawing = PlanCell(MovingCell(Boulder, c.dir, c.shift), 5, 10);
    EXPECT_EQ(drawing.shape, CellShape::BoulderModel);
    EXPECT_NEAR(drawing.x, 5.5 + c.dx, 1e-12) << int(c.dir) << " " << c.shift;
    EXPECT_NEAR(drawing.y, 10.5 + c.dy, 1e-12) << int(c.dir) << " " << c.shift;
  }
}

TEST(CellAnimation, ElementShapes) {
  struct Case {
    uint8_t tile;
    CellShape shape;
  } cases[] = {{Space, CellShape::None},           {Earth, CellShape::Sprite},
               {Boulder, CellShape::BoulderModel}, {Jewel, CellShape::JewelModel},
               {Tunko, CellShape::HeroModel},      {Firefly, CellShape::Sprite},
               {Entrance, CellShape::Sprite},      {18, CellShape::None}};
  for (const Case& c : cases) {
    CellDrawing drawing = PlanCell(MovingCell(c.tile, kDirNone, 0.0), 3, 4);
    EXPECT_EQ(drawing.shape, c.shape) << int(c.tile);
  }
  // A move to the left comes from the right, so x is 3 + 0.6175.
  CellDrawing sprite = PlanCell(MovingCell(Firefly, kDirLeft, -0.5), 3, 4);
  EXPECT_NEAR(sprite.x, 3.6175, 1e-12);  // plain sprites are placed by their lower-left corner
  EXPECT_EQ(sprite.y, 4.0);
  EXPECT_EQ(sprite.sprite, Firefly);
}

TEST(CellAnimation, EmergingAndGrowingElementsAreClippedSprites) {
  CaveCell emerging = MovingCell(Boulder, kDirDown, -0.5);  // just out below a magic wall
  // The flag alone makes the difference here: the same moving boulder without it is planned as a
  // model.
  emerging.clipped = 1;
  CellDrawing drawing = PlanCell(emerging, 7, 2);
  ASSERT_EQ(drawing.shape, CellShape::ClippedSprite);
  EXPECT_EQ(drawing.clipped.sprite, Boulder);
  EXPECT_FALSE(drawing.clipped.horizontal);
  EXPECT_EQ(drawing.clipped.x, 7.0);
  EXPECT_NEAR(drawing.clipped.y, 2.6175, 1e-12);
  EXPECT_NEAR(drawing.clipped.cut, 32.0 * 0.6175, 1e-9);  // d = -s for a downward move

  CaveCell growing = MovingCell(Amoeba, kDirRight, -0.5);
  // The emerging boulder is shifted by the eased offset as well as cut, while a growing element
  // stays put and only its cut of 19.76 out of 32 follows the shift.
  growing.growing = 1;
  drawing = PlanCell(growing, 7, 2);
  ASSERT_EQ(drawing.shape, CellShape::ClippedSprite);
  EXPECT_TRUE(drawing.clipped.horizontal);
  EXPECT_EQ(drawing.clipped.x, 7.0);  // grows in its own cell
  EXPECT_EQ(drawing.clipped.y, 2.0);
  EXPECT_NEAR(drawing.clipped.cut, 32.0 * 0.6175, 1e-9);  // -32 × d with d = s
}

// The ghost has its own tile, direction and shift beside those of the cell's element. An eaten
// ghost stays in its cell and the other kind is offset by its shift, yet both get the same cut at
// -0.5: 32 × (0.6175 - 1) = -12.24.
TEST(CellAnimation, GhostsFadeAtTheirMovingPositionOrInTheirCell) {
  CaveCell cell = MovingCell(Tunko, kDirRight, -0.5);
  cell.ghostTile = Earth;
  cell.ghostDir = kDirRight;
  cell.ghostShift = -0.5;
  cell.ghostEaten = 1;
  CellDrawing eaten = PlanCell(cell, 4, 6);
  ASSERT_TRUE(eaten.hasGhost);
  EXPECT_EQ(eaten.ghost.sprite, Earth);
  EXPECT_EQ(eaten.ghost.x, 4.0);
  EXPECT_EQ(eaten.ghost.y, 6.0);
  EXPECT_TRUE(eaten.ghost.horizontal);
  EXPECT_NEAR(eaten.ghost.cut, -32.0 * (1.0 - 0.6175), 1e-9);

  cell.ghostEaten = 0;  // a boulder sinking into a magic wall, moving down
  cell.ghostTile = Boulder;
  cell.ghostDir = kDirDown;
  CellDrawing sinking = PlanCell(cell, 4, 6);
  ASSERT_TRUE(sinking.hasGhost);
  EXPECT_EQ(sinking.ghost.x, 4.0);
  EXPECT_EQ(sinking.ghost.y, 6.5);  // the raw ghost shift, not eased
  EXPECT_FALSE(sinking.ghost.horizontal);
  EXPECT_NEAR(sinking.ghost.cut, 32.0 * (-1.0 + 0.6175), 1e-9);

  // Each of the three is enough to drop the ghost, so each is applied to a new copy of a cell that
  // has one. The unary plus turns the lambdas into function pointers, which gives the list a
  // single element type.
  for (auto clear :
       {+[](CaveCell& c) { c.ghostDir = kDirNone; }, +[](CaveCell& c) { c.ghostTile = Space; },
        +[](CaveCell& c) { c.ghostShift = 0.0; }}) {
    CaveCell without = cell;
    clear(without);
    EXPECT_FALSE(PlanCell(without, 4, 6).hasGhost);
  }
}

TEST(HeroHeading, TurnsTowardTravelAndFacesTheViewerAtRest) {
  HeroHeading hero;
  const float speed = 0.01f;  // 1.6 degrees a millisecond
  hero.Update(kDirRight, kDirRight, speed, 10.0);
  EXPECT_FLOAT_EQ(hero.heading, 16.0f);
  hero.Update(kDirRight, kDirRight, speed, 100.0);
  EXPECT_FLOAT_EQ(hero.heading, 90.0f);  // stops on the target
  hero.Update(kDirUp, kDirUp, speed, 100.0);
  EXPECT_FLOAT_EQ(hero.heading, 90.0f);  // up keeps the last left or right heading
  // At rest the heading turns back to 0, the viewer: 90 - 20 × 1.6 = 58.
  hero.Update(kDirNone, kDirNone, speed, 20.0);
  EXPECT_FLOAT_EQ(hero.heading, 58.0f);
  hero.Update(kDirNone, kDirNone, speed, 100.0);
  EXPECT_FLOAT_EQ(hero.heading, 0.0f);
  // Rest leaves the stored target alone, which is how the last sideways heading survives a pause.
  EXPECT_FLOAT_EQ(hero.target, 90.0f);
  // With no move performed the request sets the target, and the snap flag must not hide its
  // direction bits.
  hero.Update(kDirNone, kDirLeft | kSnapFlag, speed, 1000.0);  // snapping left turns left
  EXPECT_FLOAT_EQ(hero.heading, -90.0f);
  // Had the request won, 10 ms would have turned the heading to -74.
  hero.Update(kDirLeft, kDirRight, speed, 10.0);  // the move performed wins over the request
  EXPECT_FLOAT_EQ(hero.heading, -90.0f);
}

// The phase is a fraction of 4000 ms and keeps only the part below 1: 5000 / 4000 = 1.25 becomes
// 0.25.
TEST(JewelPhase, WrapsAfterFourSeconds) {
  JewelPhase jewel;
  jewel.Advance(3000.0);
  EXPECT_FLOAT_EQ(jewel.phase, 0.75f);
  jewel.Advance(2000.0);
  EXPECT_FLOAT_EQ(jewel.phase, 0.25f);
}

// The flash waits until the first argument reaches the second, so the call with 3 does not use it
// up. From 1 it then loses 1/150 a millisecond: 15 ms leave 0.9, 75 more leave 0.4, and the next
// 100 would go below zero, so the level stops at 0.
TEST(CaveFlash, FiresOncePerCaveStart) {
  CaveFlash flash;
  EXPECT_EQ(flash.Update(3, 10, 16.0), 0.0f);
  EXPECT_FLOAT_EQ(flash.Update(10, 10, 15.0), 0.9f);
  EXPECT_FLOAT_EQ(flash.Update(11, 10, 75.0), 0.4f);
  EXPECT_EQ(flash.Update(11, 10, 100.0), 0.0f);
  EXPECT_EQ(flash.level, 0.0f);
  EXPECT_EQ(flash.Update(10, 10, 16.0), 0.0f);  // stays run down
  flash.Arm();
  EXPECT_FLOAT_EQ(flash.Update(10, 10, 15.0), 0.9f);
}

}  // namespace
