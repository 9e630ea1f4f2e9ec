// Drawing of the cave: the fixed per-frame OpenGL state with its materials and lights, and the
// walk over every cell that culls against the view and draws each element at its animated
// position, as a lit textured model (boulder, jewel, hero) or as a sprite in the cave plane.
#pragma once

#include <memory>

#include "cave/Cave.h"
#include "geometry/Frustum.h"
#include "geometry/Mesh.h"
#include "image/2d/SpriteSheet.h"
#include "render/BoulderImpostors.h"
#include "render/Camera.h"
#include "render/CellAnimation.h"

// The models, textures and sprites the walk draws with; owned by the start-up code. A model
// that failed to load has no indices and draws nothing; a texture name of 0 draws untextured.
struct CaveArt {
  const Mesh* boulderMesh = nullptr;
  const Mesh* boulderFarMesh = nullptr;  // fewer triangles, for cells small on screen
  const Mesh* jewelMesh = nullptr;
  const Mesh* heroMesh = nullptr;
  unsigned boulderFrameTextures[kBoulderFrameCount] = {};  // one per roll frame
  unsigned jewelTexture = 0;
  unsigned heroTexture = 0;
  // None of the models' textures has an alpha channel: with their opaque lit colour, blending
  // them changes nothing, and the walk leaves it out.
  bool opaqueModelTextures = false;
  SpriteSheet* cellSprites = nullptr;  // 18 sprites, one per element code; open (Begin)
};

// Per-frame values the walk reads besides the cave.
struct CellWalkView {
  float heroHeading = 0.0f;  // degrees about the vertical axis
  float jewelPhase = 0.0f;   // 0 .. 1
  int pointerCell = -1;      // cell under the pointer, -1 when none
  double cellPixels = 0.0;   // how wide a cell shows on screen (Camera::CellPixels); 0: unknown
  // `detail = auto`: boulders where a cell is small on screen (kImpostorCellPixels) drawn as
  // pictures of the model (BoulderImpostors); off, the models at every size.
  bool boulderPictures = false;
};

// Below this many pixels a cell's boulder is drawn with the far model: its finer facets would
// be smaller than a pixel, and the renderer pays for every triangle.
constexpr double kFarBoulderCellPixels = 32.0;

struct CellWalkStats {
  int culledCount = 0;           // cells skipped by either sphere test
  int displayedCount = 0;        // cells drawn
  bool boulderPictures = false;  // boulders were drawn as pictures of their model
};

// Every piece of OpenGL state the cell walk relies on, set at the start of each walk so that
// nothing drawn before it (the overlay, the HUD, a test) can change the cave's picture: depth
// test and writes, back-face culling, smooth shading, the material, the two lights' colours
// with lighting and the near light on, modulated texturing, the sprites' alpha blending, no
// colour material, no clip plane and an identity texture matrix. Ends in modelview mode.
void SetCellPassState(const SpriteSheet& sprites);
// Loads the frame's view: both lights placed in world coordinates (under an identity
// modelview), `projection` replacing the top of the projection stack. Returns its frustum,
// with the modelview current again.
Frustum LoadView(const Matrix4& projection, const LightPlacement& lights);

struct CellBand;  // what the walk gathers of a band of rows before handing it over

// Draws the cave's cells, frame after frame: every opaque sprite without the depth buffer
// before any model that could stand over it. Keeps its bands' arrays between frames, so that
// their capacity is not allocated again every frame.
class CellDrawer {
 public:
  CellDrawer();
  ~CellDrawer();
  CellDrawer(const CellDrawer&) = delete;
  CellDrawer& operator=(const CellDrawer&) = delete;

  // Sets the walk's state (SetCellPassState), then draws every visible cell. Runs between the
  // sprite sheet's Begin and End, which push and pop the matrices, after LoadView.
  CellWalkStats Draw(const Cave& cave, const Frustum& frustum, const CaveArt& art,
                     const CellWalkView& view);
  void Release();  // the GL objects it made; needs the context

 private:
  // Whether this frame draws boulders as pictures, made for its cell size if need be.
  bool PreparePictures(const CaveArt& art, const CellWalkView& view);
  void HandOver(const CaveArt& art, const CellWalkView& view, double elapsedTicks);

  std::unique_ptr<CellBand> band;      // the band being gathered
  std::unique_ptr<CellBand> heldBand;  // the one before, all but its opaque sprites drawn
  BoulderImpostors boulderPictures;
  long walks = 0;  // frames drawn
};
