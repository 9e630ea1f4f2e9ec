// How a cell's animation values become a picture: the easing of moves, the boulder's roll
// frame, the placement of the ghost and the element (clipped, growing, model or sprite), the
// hero's heading, the jewel texture's scroll and the background flash. Pure: no OpenGL here,
// so every rule can be checked on plain cells.
#pragma once

#include <cstdint>

#include "cave/CaveCell.h"

constexpr int kBoulderFrameCount = 16;
constexpr double kSpriteScale = 1.0 / 32.0;  // 32 sprite pixels make one cell

// Movement easing over p in -1 .. 0: slower at both ends than in the middle.
double Ease(double p);
// Which of the 16 boulder frames shows a roll of `angleDegrees` (any value, negative too).
int BoulderFrameIndex(double angleDegrees);

struct CellOffset {
  double dx = 0.0, dy = 0.0;  // world units; y up
};
// Displacement `amount` (cells) along direction `dir` (0 up, 2 right, 4 down, 6 left; others
// give none), in world axes where y grows upwards.
CellOffset MoveOffset(int dir, double amount);

// A sprite from the cell sheet drawn cut off along one axis (SpriteSheet::DrawClipped).
struct ClippedSprite {
  double x = 0.0, y = 0.0;  // lower-left corner, world units
  int sprite = 0;           // element code
  double angle = 0.0;       // degrees
  bool horizontal = false;  // the cut runs along x
  double cut = 0.0;         // sprite pixels
};

enum class CellShape {
  None,           // Space: nothing to draw
  ClippedSprite,  // emerging or growing element
  BoulderModel,
  JewelModel,
  HeroModel,
  Sprite,  // any other element, flat in the cave plane
};

// What to draw for one cell at column `column` whose bottom edge lies at world y `y`.
struct CellDrawing {
  CellOffset move;  // the element's displacement toward where it came from
  bool hasGhost = false;
  ClippedSprite ghost;
  CellShape shape = CellShape::None;
  ClippedSprite clipped;    // for ClippedSprite
  double x = 0.0, y = 0.0;  // model centre, or a plain sprite's lower-left corner
  int sprite = 0;           // element code for a plain sprite
  double angle = 0.0;       // degrees: sprite rotation, or the model's roll
  int boulderFrame = 0;     // for BoulderModel
};
CellDrawing PlanCell(const CaveCell& cell, int column, int y);
// A model's cell drawn as its element's flat sprite instead, as when its model file gave no
// triangles: the sprite's corner goes where the model's centre was, the roll stays.
CellDrawing AsSprite(CellDrawing drawing);

// The hero model turns toward its direction of travel and faces the viewer at rest.
struct HeroHeading {
  float target = 90.0f;  // the last left or right heading, degrees about the vertical axis
  float heading = 0.0f;  // the model's current turn, degrees

  // `performedMove` and `input` are the cave's request fields; `levelSpeed` the level's pace.
  void Update(int32_t performedMove, int32_t input, float levelSpeed, double deltaMs);
};

// Scroll phase of the jewel texture, 0 .. 1, one round in four seconds.
struct JewelPhase {
  float phase = 0.0f;
  void Advance(double deltaMs);
};

// A white flash of the background when the cave's jewel target is reached; once per start.
struct CaveFlash {
  float level = -1.0f;           // -1: armed, waiting for the target; 1 .. 0 while it fades
  void Arm() { level = -1.0f; }  // every cave start
  // Returns the grey of the next frame's clear colour (0 .. 1).
  float Update(int32_t jewelsCollected, int32_t jewelsNeeded, double deltaMs);
};
