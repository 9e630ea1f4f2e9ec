// Cell animation rules: from the engine's per-cell motion to positions, clips and frames.
#include "render/CellAnimation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "cave/CaveElements.h"

namespace {

// Turns a cell's direction and shift into the position, cut, angle and shape to draw. PlanCell
// eases the shift, plans the ghost first and then the cell's own element as a clipped sprite, a
// model or a plain sprite; AsSprite can later flatten a model. The hero's heading, jewel phase and
// flash instead keep state between frames and advance by deltaMs.
bool RunsPositive(int dir) {
  return dir == kDirRight || dir == kDirUp;
}
bool RunsHorizontally(int dir) {
  return dir == kDirRight || dir == kDirLeft;
}

ClippedSprite PlanGhost(const CaveCell& cell, int column, int y) {
  double t0 = cell.ghostShift;
  CellOffset offset = MoveOffset(cell.ghostDir, t0);
  double t = Ease(t0);
  // With ghostDir right and ghostShift -0.25 the sprite moves by the raw -0.25, while the cut uses
  // the eased -0.335: k is 0.665 and the cut about 21.3 pixels, or -21.3 for an eaten ghost.
  double k = RunsPositive(cell.ghostDir) ? 1.0 + t : -1.0 - t;
  ClippedSprite ghost;
  ghost.sprite = cell.ghostTile;
  ghost.angle = cell.ghostAngle;
  ghost.horizontal = RunsHorizontally(cell.ghostDir);
  if (cell.ghostEaten) {
    // What the mover overwrote vanishes in its own cell as the mover comes in.
    ghost.x = column;
    ghost.y = y;
    ghost.cut = -32.0 * k;
  } else {
    ghost.x = column + offset.dx;
    ghost.y = y + offset.dy;
    ghost.cut = 32.0 * k;
  }
  return ghost;
}

}  // namespace

double Ease(double p) {
  // Ease(-1) is -0.985, Ease(-0.5) is -0.6175 and Ease(0) is 0.
  return std::sin(std::numbers::pi * p) * 0.125 + 0.985 * p;
}

int BoulderFrameIndex(double angleDegrees) {
  // Each frame spans 22 degrees around its angle: 0 gives frame 0, 11 gives frame 1, and -12
  // floors to -1, which wraps to 15.
  double frame = std::floor((angleDegrees + 11.0) / 22.0);
  // NaN and infinity stop here, since fmod would yield NaN and converting that to int is
  // undefined.
  if (!std::isfinite(frame)) return 0;
  double wrapped = std::fmod(frame, static_cast<double>(kBoulderFrameCount));
  if (wrapped < 0.0) wrapped += kBoulderFrameCount;
  return static_cast<int>(wrapped);
}

CellOffset MoveOffset(int dir, double amount) {
  switch (dir) {
    case kDirUp: return {0.0, amount};
    case kDirRight: return {amount, 0.0};
    case kDirDown: return {0.0, -amount};
    case kDirLeft: return {-amount, 0.0};
    default: return {};
  }
}

CellDrawing PlanCell(const CaveCell& cell, int column, int y) {
  CellDrawing drawing;
  double s = Ease(cell.shift);
  drawing.move = MoveOffset(cell.dir, s);
  drawing.hasGhost = cell.ghostDir != kDirNone && cell.ghostTile != Space &&
                     cell.ghostTile < kElementCount && cell.ghostShift != 0.0;
  // Planned before the return for Space, so a cell already emptied still carries its ghost.
  if (drawing.hasGhost) drawing.ghost = PlanGhost(cell, column, y);
  if (cell.tile == Space || cell.tile >= kElementCount) return drawing;

  double d = RunsPositive(cell.dir) ? s : -s;
  drawing.angle = cell.angle;
  // Set for models too, because AsSprite relies on it.
  drawing.sprite = cell.tile;
  if (cell.growing || cell.clipped) {
    drawing.shape = CellShape::ClippedSprite;
    ClippedSprite& clip = drawing.clipped;
    clip.sprite = cell.tile;
    clip.angle = cell.angle;
    clip.horizontal = RunsHorizontally(cell.dir);
    if (cell.growing) {  // grows out of its own cell
      clip.x = column;
      clip.y = y;
      clip.cut = -32.0 * d;
    } else {  // comes out below a magic wall or slime, at its moving position
      clip.x = column + drawing.move.dx;
      clip.y = y + drawing.move.dy;
      clip.cut = 32.0 * d;
    }
    return drawing;
  }
  double x = column + drawing.move.dx;
  double yMoved = y + drawing.move.dy;
  switch (cell.tile) {
    case Boulder:
      drawing.shape = CellShape::BoulderModel;
      drawing.boulderFrame = BoulderFrameIndex(cell.angle);
      break;
    case Jewel: drawing.shape = CellShape::JewelModel; break;
    case Tunko: drawing.shape = CellShape::HeroModel; break;
    default:
      drawing.shape = CellShape::Sprite;
      drawing.x = x;
      drawing.y = yMoved;
      return drawing;
  }
  drawing.x = x + 0.5;  // models are centred in their cell
  drawing.y = yMoved + 0.5;
  return drawing;
}

CellDrawing AsSprite(CellDrawing drawing) {
  drawing.shape = CellShape::Sprite;
  drawing.x -= 0.5;
  drawing.y -= 0.5;
  return drawing;
}

void HeroHeading::Update(int32_t performedMove, int32_t input, float levelSpeed, double deltaMs) {
  int performed = RequestDirection(performedMove);
  int requested = RequestDirection(input);
  float goal = target;
  // A performed left or right beats the input; up or down without a sideways request keeps the
  // last side as the goal.
  if (performed == kDirRight || (performed != kDirLeft && requested == kDirRight)) {
    target = goal = 90.0f;
  } else if (performed == kDirLeft || requested == kDirLeft) {
    target = goal = -90.0f;
  } else if (performed == kDirNone && requested == kDirNone) {
    goal = 0.0f;  // at rest the hero faces the viewer
  }
  float step = static_cast<float>(levelSpeed * deltaMs * 160.0);
  if (heading < goal) {
    heading = std::min(heading + step, goal);
  } else if (heading > goal) {
    heading = std::max(heading - step, goal);
  }
}

void JewelPhase::Advance(double deltaMs) {
  phase += static_cast<float>(deltaMs / 4000.0);
  // One subtraction is enough as long as a call covers at most 4000 ms.
  if (phase > 1.0f) phase -= 1.0f;
}

float CaveFlash::Update(int32_t jewelsCollected, int32_t jewelsNeeded, double deltaMs) {
  // A finished fade rests at 0, not -1, so the flash does not restart until Arm. The fade begins
  // in this same call: 15 ms returns 0.9.
  if (jewelsCollected == jewelsNeeded && level == -1.0f) level = 1.0f;
  if (level > 0.0f) {
    level = std::max(0.0f, level - static_cast<float>(deltaMs / 150.0));
    return level;
  }
  return 0.0f;
}
