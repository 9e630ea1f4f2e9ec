// Boulders small on screen drawn as pictures of the boulder model: its sixteen roll frames
// rendered once into one texture at the size a cell has on screen, then one lit quad per
// boulder, cut out by the picture's alpha. A software renderer pays for each of the model's
// triangles, most of them smaller than a pixel at that size, far more than for a quad.
//
// The pictures show the model as the camera sees it in the middle of the view; toward the
// view's edges the model itself would show a little more of its side. They hold the model's
// shape and textures only, unlit: each quad is lit
// every frame as the model is (the far light, the walk's material, a normal toward the viewer, per
// vertex), so the lights following the camera and the pointer cost no new pictures. They are
// rendered again when a cell's size on screen changes (each zoom step, another window size).
#pragma once

#include "geometry/Mesh.h"
#include "render/CellAnimation.h"

// Up to this many pixels a cell, `detail = auto` draws boulders as pictures; above it they are
// models (the pictures would be large, and the model's parallax shows at the screen's edges).
constexpr double kImpostorCellPixels = 64.0;

class BoulderImpostors {
 public:
  BoulderImpostors() = default;
  BoulderImpostors(const BoulderImpostors&) = delete;
  BoulderImpostors& operator=(const BoulderImpostors&) = delete;

  // Makes the pictures of `model` with its frame textures for cells `cellPixels` wide, unless
  // they are made for that size already. Renders into the corner of the back buffer and copies
  // it into the texture (glCopyTexSubImage2D), then clears that corner again as it was: call
  // after the frame's clear, before anything is drawn there. False where pictures cannot be
  // made (no alpha in the frame buffer, a window smaller than the sixteen frames, a model
  // without triangles, the copy refused): draw the models then.
  bool Prepare(const Mesh& model, const unsigned (&frameTextures)[kBoulderFrameCount],
               double cellPixels);

  unsigned Texture() const { return texture; }
  // A quad of the boulder's size for roll frame `frame` (0 .. 15), centred on the origin in
  // the cave plane, its texture coordinates on that frame's picture. Without normals, as the
  // boulder model.
  const Mesh& FrameQuad(int frame) const { return quads[frame]; }

  void Release();  // deletes the texture; needs the context

 private:
  bool Render(const Mesh& model, const unsigned (&frameTextures)[kBoulderFrameCount],
              double cellPixels, int texels, double halfSize);
  void MakeQuads(double halfSize, int texels);

  unsigned texture = 0;
  int textureSize = 0;  // texels a side (a power of two)
  double madeForCellPixels = 0.0;
  bool refused = false;  // the driver would not copy: models from now on
  Mesh quads[kBoulderFrameCount];
};
