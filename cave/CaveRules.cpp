// The element handlers run by the tick for every cell that has not acted yet: falling and
// rolling, the two creatures, amoeba, slime, expanding wall, explosion and birth stages and the
// entrance. Each works only through the cell primitives of the Cave.
#include "cave/CaveRules.h"

#include <cmath>

#include "platform/core/GameRandom.h"

namespace {

// Decides what an element does on its turn in a tick. FillHandlerTable puts one function per
// active element into a table indexed by tile value, and each function gets the cave and the index
// of the acting cell. Cells lie row by row, so adding the width goes one row down. The `falling`
// flag carries a fall from one turn to the next: starting or rolling sets it, and landing,
// crushing and passing a magic wall happen just to cells that have it. Amoeba draws from
// GameRandom and slime from the cave's generator, so adding, dropping or reordering a draw changes
// the play that follows.
constexpr int32_t kEntranceOpensOnTick = 17;  // counted from the cave's start, from 1

bool IsBoulderOrJewel(uint8_t element) {
  return element == Boulder || element == Jewel;
}

// A ghost of a boulder or jewel passing down through cell `index` (magic wall, slime).
void LeaveSinkingGhost(CaveCell& cell, uint8_t element, double angle) {
  // Writes the ghost fields alone: the tile of the cell stays what it is, so a wall or slime cell
  // shows the passing element without turning into it.
  cell.ghostTile = element;
  cell.ghostAngle = angle;
  cell.ghostDir = kDirDown;
  cell.ghostShift = -1.0;
  cell.ghostEaten = 0;
}

// Expects a boulder or a jewel, since any tile other than Boulder is reported as a landed jewel.
// It leaves `falling` as it is.
void Land(Cave& cave, int p) {
  CaveCell& cell = cave.cells[p];
  cell.landed = 1;
  cell.dir = kDirNone;
  cave.events.Add(cell.tile == Boulder ? CaveEventKind::BoulderLanded : CaveEventKind::JewelLanded,
                  p);
}

// Rolls off a rounded element below: left first, then right. True when it moved.
bool Roll(Cave& cave, int p) {
  // A roll needs the side cell and the cell below it free. With width 40 and p = 100 it tests 99
  // and 139, then 101 and 141. The move itself is sideways; `falling` is set before it, while the
  // element is still in p, so that the next turn takes the falling branch and drops it.
  const int w = cave.width;
  if (cave.IsSpace(p - 1) && cave.IsSpace(p + w - 1)) {
    cave.cells[p].falling = 1;
    cave.MoveCell(p, kDirLeft);
    return true;
  }
  if (cave.IsSpace(p + 1) && cave.IsSpace(p + w + 1)) {
    cave.cells[p].falling = 1;
    cave.MoveCell(p, kDirRight);
    return true;
  }
  return false;
}

// With room under the wall, two moves carry the element through the wall cell to the cell beyond.
// The first move overwrites the wall, which is why it is set again afterwards. Without room the
// element is lost: the wall keeps a ghost of it and p becomes space.
void PassMagicWall(Cave& cave, int p) {
  const int wall = p + cave.width;
  const int out = wall + cave.width;
  if (cave.IsSpace(out)) {
    cave.MoveCell(p, kDirDown);
    cave.MoveCell(wall, kDirDown);
    cave.SetCell(wall, MagicWall);
    CaveCell& element = cave.cells[out];
    element.tile = element.tile == Boulder ? Jewel : Boulder;
    element.clipped = 1;
    cave.events.Add(CaveEventKind::MagicWallTurned, out);
    return;
  }
  CaveCell& wallCell = cave.cells[wall];
  // The ghost takes its tile and angle from p, so this must come before p is cleared.
  LeaveSinkingGhost(wallCell, cave.cells[p].tile, cave.cells[p].angle);
  wallCell.born = 1;
  cave.SetCell(p, Space);
}

// An element at rest can start to fall or roll but does not land or crush, so a boulder resting on
// the hero does him no harm. One that is already falling lands on whatever stops it, and sets off
// an explosion if that is a creature or the hero.
void FallOrRoll(Cave& cave, int p) {
  CaveCell& cell = cave.cells[p];
  const int below = p + cave.width;
  cell.dir = kDirNone;
  if (!cell.falling) {
    if (cave.IsSpace(below)) {
      cell.falling = 1;
      cave.MoveCell(p, kDirDown);
    } else if (cave.IsRoundedAtRest(below)) {
      Roll(cave, p);
    }
    return;
  }
  // Held as a copy, so the choice of explosion below does not depend on what the cells hold after
  // Land.
  const uint8_t under = cave.TileAt(below);
  if (under == Space) {
    cave.MoveCell(p, kDirDown);
  } else if (under == MagicWall) {
    PassMagicWall(cave, p);
  } else if (cave.IsRoundedAtRest(below)) {
    if (!Roll(cave, p)) Land(cave, p);
  } else {
    // Land reads the tile of p for its event, so it runs before an explosion can change the cells.
    Land(cave, p);
    if (under == Butterfly) {
      cave.Explode(below, JewelExplosion);
    } else if (under == Firefly || under == Tunko) {
      cave.Explode(below, Explosion);
    }
  }
}

// A creature tries the side it turns to first, then ahead, else turns the other way on the
// spot. `turn` is -2 for the firefly (left first) and +2 for the butterfly (right first).
void MoveCreature(Cave& cave, int p, int turn, uint8_t explosion) {
  // Touching amoeba or the hero is tested before any move, so a creature beside either one
  // explodes instead of stepping away.
  if (cave.NeighbourSettled(p, Amoeba) || cave.NeighbourSettled(p, Tunko)) {
    cave.Explode(p, explosion);
    return;
  }
  const int facing = cave.cells[p].dir;  // 8 counts as up
  // Adding 8 keeps the sum from going below 0. A firefly facing left (6) with turn -2 gets first =
  // 12 % 8 = 4, down, and other = 16 % 8 = 0, up.
  const int first = (facing + turn + 8) % 8;
  const int ahead = facing % 8;
  const int other = (facing - turn + 8) % 8;
  if (cave.IsSpace(p + cave.directionOffsets[first])) {
    cave.MoveCell(p, first);
  } else if (cave.IsSpace(p + cave.directionOffsets[ahead])) {
    cave.MoveCell(p, ahead);
  } else {
    cave.cells[p].dir = static_cast<uint8_t>(other);
  }
}

void FireflyStep(Cave& cave, int p) {
  MoveCreature(cave, p, -2, Explosion);
}
void ButterflyStep(Cave& cave, int p) {
  MoveCreature(cave, p, +2, JewelExplosion);
}

bool IsSpaceOrEarth(const Cave& cave, int index) {
  const uint8_t tile = cave.TileAt(index);
  return tile == Space || tile == Earth;
}

void AmoebaStep(Cave& cave, int p) {
  // At the limit the cell returns before the draw, so it takes no number from the generator.
  if (cave.amoebaCount >= cave.amoebaLimit) return;
  const double r = GameRandom::Next();
  // The draw is scaled to 0 .. 255 and cut to seven bits. Values 0 to 3 and 128 to 131 end up
  // below 4 and pick a direction: 130 becomes 2, which is right. With the other values the cell
  // does not grow this turn.
  const int k = static_cast<int>(r / GameRandom::kMax * 255.0) & 0x7F;
  cave.cells[p].dir = kDirNone;
  cave.amoebaCount += 1;
  constexpr int kGrowth[4] = {kDirUp, kDirLeft, kDirRight, kDirDown};
  // One flag serves the whole amoeba. The first cell with space or earth beside it clears the
  // flag, and it does so even on a turn without growth.
  if (cave.amoebaEnclosed) {
    for (int direction : kGrowth) {
      if (IsSpaceOrEarth(cave, p + cave.directionOffsets[direction])) {
        cave.amoebaEnclosed = 0;
        break;
      }
    }
  }
  if (k >= 4) return;
  const int direction = kGrowth[k];
  const int target = p + cave.directionOffsets[direction];
  if (!IsSpaceOrEarth(cave, target)) return;
  // The move takes the amoeba out of p, so p is filled again; the result is one cell more, counted
  // below.
  cave.MoveCell(p, direction);
  cave.cells[target].growing = 1;
  cave.SetCell(p, Amoeba);
  cave.amoebaCount += 1;
}

void SlimeStep(Cave& cave, int p) {
  // Drawn before any other test, so each slime cell takes one number per turn whether or not
  // something lies on it.
  const int r = cave.NextRandom();
  // All bits of the mask must be 0 in the draw. With mask 3 a draw of 4 lets the element through
  // and 5 does not; mask 0 lets every draw through.
  if ((static_cast<uint32_t>(r) & cave.slimeMask) != 0) return;
  const int below = p + cave.width;
  const int above = p - cave.width;
  if (!cave.IsSpace(below) || !cave.InGrid(above)) return;
  const CaveCell& source = cave.cells[above];
  if (!IsBoulderOrJewel(source.tile) || source.born) return;
  // `source` refers to a cell that the moves below change, so tile and angle are copied first for
  // the ghost.
  const uint8_t element = source.tile;
  const double angle = source.angle;
  cave.MoveCell(above, kDirDown);
  cave.MoveCell(p, kDirDown);
  cave.SetCell(p, Slime);
  cave.cells[below].falling = 1;
  cave.cells[below].clipped = 1;
  LeaveSinkingGhost(cave.cells[p], element, angle);
  cave.events.Add(CaveEventKind::SlimePassed, p);
}

// Both sides can grow in one turn. After growing left, p is set back to wall, so there is again a
// wall in p to move right.
void ExpandingWallStep(Cave& cave, int p) {
  for (int direction : {kDirLeft, kDirRight}) {
    const int target = p + cave.directionOffsets[direction];
    if (!cave.IsSpace(target)) continue;
    cave.MoveCell(p, direction);
    cave.cells[target].growing = 1;
    cave.SetCell(p, ExpandingWall);
  }
  cave.cells[p].dir = kDirNone;
}

// Counts a stage; at `lastStage` the cell becomes `result`.
void CountStage(Cave& cave, int p, int lastStage, uint8_t result) {
  // For these elements `dir` is a stage number, not a direction. An explosion at stage 0 with last
  // stage 5 counts 1, 2, 3, 4 and turns into its result on the fifth call.
  CaveCell& cell = cave.cells[p];
  cell.dir = static_cast<uint8_t>(cell.dir + 1);
  if (cell.dir >= lastStage) cave.SetCell(p, result);
}

void ExplosionStep(Cave& cave, int p) {
  CountStage(cave, p, 5, Space);
}
void JewelExplosionStep(Cave& cave, int p) {
  CountStage(cave, p, 5, Jewel);
}
void BirthStep(Cave& cave, int p) {
  CountStage(cave, p, 3, Tunko);
}

void EntranceStep(Cave& cave, int p) {
  // A lower bound, not an exact match: an entrance whose turn comes after that tick still opens.
  if (cave.ticksPlayed < kEntranceOpensOnTick) return;
  cave.SetCell(p, TunkoBirth);
  cave.events.Add(CaveEventKind::HeroBorn, p);
}

void HeroHandler(Cave& cave, int p) {
  cave.HeroStep(p);
}

}  // namespace

double RandomBoulderAngle() {
  // Half of the largest draw gives floor(2.0) * 90 = 180 degrees.
  const double r = GameRandom::Next();
  return std::floor(r / GameRandom::kMax * 4.0) * 90.0;
}

void FillHandlerTable(std::array<CellHandler, kHandlerSlotCount>& handlers) {
  // Slots not set below stay null, which marks an element without a turn of its own.
  handlers.fill(nullptr);
  handlers[Firefly] = FireflyStep;
  handlers[Butterfly] = ButterflyStep;
  handlers[Boulder] = FallOrRoll;
  handlers[Jewel] = FallOrRoll;
  handlers[ExpandingWall] = ExpandingWallStep;
  handlers[Amoeba] = AmoebaStep;
  handlers[Slime] = SlimeStep;
  handlers[Explosion] = ExplosionStep;
  handlers[JewelExplosion] = JewelExplosionStep;
  handlers[TunkoBirth] = BirthStep;
  handlers[Tunko] = HeroHandler;
  handlers[Entrance] = EntranceStep;
}
