// Drawing of the cave: the fixed per-frame OpenGL state with its materials and lights, and the
// walk over every cell that culls against the view and draws each element at its animated
// position, as a lit textured model (boulder, jewel, hero) or as a sprite in the cave plane.
#pragma once

#include "cave/Cave.h"
#include "geometry/Frustum.h"
#include "geometry/Mesh.h"
#include "image/2d/SpriteSheet.h"
#include "render/Camera.h"
#include "render/CellAnimation.h"

// The models, textures and sprites the walk draws with; owned by the start-up code. A model
// that failed to load has no indices and draws nothing; a texture name of 0 draws untextured.
struct CaveArt {
  const Mesh* boulderMesh = nullptr;
  const Mesh* jewelMesh = nullptr;
  const Mesh* heroMesh = nullptr;
  unsigned boulderFrameTextures[kBoulderFrameCount] = {};  // one per roll frame
  unsigned jewelTexture = 0;
  unsigned heroTexture = 0;
  SpriteSheet* cellSprites = nullptr;  // 18 sprites, one per element code; open (Begin)
};

// Per-frame values the walk reads besides the cave.
struct CellWalkView {
  float heroHeading = 0.0f;  // degrees about the vertical axis
  float jewelPhase = 0.0f;   // 0 .. 1
  int pointerCell = -1;      // cell under the pointer, -1 when none
};

struct CellWalkStats {
  int culledCount = 0;     // cells skipped by either sphere test
  int displayedCount = 0;  // cells drawn
};

// The fixed state of every frame: depth test, material, the two lights' colours, culling.
// Texturing and blending stay as the sprite sheet's Begin set them.
void SetFrameRenderState();
// Places both lights (world coordinates); the modelview must be the identity.
void PlaceLightsInWorld(const LightPlacement& lights);
// Draws every visible cell between the sprite sheet's Begin and End, with the camera in the
// projection matrix and the modelview current.
CellWalkStats DrawCells(const Cave& cave, const Frustum& frustum, const CaveArt& art,
                        const CellWalkView& view);
