// The camera that follows the hero over the cave plane z = 0: its lagging follow with a dead
// zone and a speed cap, the margins that keep the view inside the cave, the perspective
// projection that holds the whole view, the pointer tilt of the lights, and the cell under the
// pointer. World units are cells; the camera counts columns from the left and rows from the top.
#pragma once

#include "geometry/Matrix4.h"
#include "geometry/Vector.h"

// The camera limits use the play extent, whatever the size of the grid.
constexpr double kViewColumns = 40.0;
constexpr double kViewRows = 22.0;

struct Camera {
  static constexpr float kStartZoom = 1.02f;
  static constexpr float kMinZoom = 0.5f;
  static constexpr float kMaxZoom = 4.0f;

  double cameraX = 20.5;  // view centre, columns from the left edge
  double cameraY = 11.5;  // view centre, rows from the top edge
  double zoom = kStartZoom;
  double vx = 0.0, vy = 0.0;  // this frame's follow speeds (-4 .. 4), which also tilt the view

  void EarlyClamp();  // at the start of a frame: the centre within the play extent
  // Moves toward the hero (heroX, heroY in columns and rows) over `deltaMs` milliseconds.
  void Follow(double heroX, double heroY, double deltaMs);
  // Keeps the view inside the play extent for a window of the given half sizes (pixels).
  void KeepInside(int halfWidth, int halfHeight);
  // The whole view as one projection matrix, for a cave `caveHeight` cells high.
  Matrix4 Projection(int halfWidth, int halfHeight, int caveHeight) const;
  // How many pixels one cell spans on screen in the cave plane, for a window `halfHeight`
  // pixels half high (the tilt of the follow speeds aside).
  double CellPixels(int halfHeight) const;

  void ZoomIn();     // × 1.05, at most 4
  void ZoomOut();    // ÷ 1.05, at least 0.5
  void ResetZoom();  // back to the start value
};

// The lights lean with the pointer's distance from the window centre (pixels in, -5 .. 5 out).
struct PointerTilt {
  double x = 0.0, y = 0.0;
};
PointerTilt TiltForPointer(int pointerX, int pointerY, int halfWidth, int halfHeight);

// World positions (w = 1) of the two lights for a cave `caveHeight` cells high.
struct LightPlacement {
  Vector4 light0, light1;
};
LightPlacement PlaceLights(const Camera& camera, const PointerTilt& tilt, int caveHeight);

// The point of the cave plane under the pointer and the cell there.
struct PointerPick {
  bool hitPlane = false;          // the pointer's ray meets the cave plane in front of the viewer
  double hitX = 0.0, hitY = 0.0;  // world coordinates of that point
  bool overCell = false;          // the point lies inside the grid
  int cellIndex = -1;             // row × width + column of that cell, -1 when none
};
PointerPick PickPointerCell(const Matrix4& projection, int pointerX, int pointerY, int halfWidth,
                            int halfHeight, int caveWidth, int caveHeight);
