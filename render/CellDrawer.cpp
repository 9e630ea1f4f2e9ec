// The cell walk in OpenGL 1.x: two sphere tests per cell, then the ghost, the element and the
// pointer outline. A software renderer pays for every call, matrix and change of lighting as
// much as for dozens of triangles, so the walk gathers the sprites and the boulder and jewel
// copies of a band of rows, placed on the processor, and hands each kind over with one call
// per texture.
#include "render/CellDrawer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "geometry/MeshBatch.h"
#include "image/2d/SpriteBatch.h"
#include "platform/core/ProcessorCount.h"

namespace {

constexpr float kCellCentreRadius = 2.9f;     // first test: around the cell's centre
constexpr float kMovingElementRadius = 1.7f;  // second test: around the moving element
// A software renderer starts rasterising only when its queued commands are flushed. With
// processors to spare, handing the walk over in bands of rows lets its threads draw one band
// while the next is gathered. With few, its threads would only take turns with the walk, and
// each hand-over costs them a wake-up and the renderer a fresh copy of its drawing state: the
// frame goes over at once.
constexpr int kRowsPerFlush = 6;
constexpr int kProcessorsForBands = 5;

int RowsPerHandOver(int caveHeight) {
  static const bool bands = UsableProcessorCount() >= kProcessorsForBands;
  return bands ? kRowsPerFlush : std::max(caveHeight, 1);
}

struct OutlinedCell {
  int column = 0, y = 0;
  bool present = false;
};

}  // namespace

// What the walk has gathered of one band.
struct CellBand {
  SpriteBatch opaqueSprites;               // flat sprites without a see-through texel
  SpriteBatch sprites;                     // the others (ghosts, keyed sprites), in walk order
  MeshBatch boulders[kBoulderFrameCount];  // one per roll frame (texture)
  MeshBatch boulderPictures;               // quads on the pictures of the roll frames
  MeshBatch jewels;
  std::vector<CellDrawing> heroes;  // drawn each with its own matrix
  OutlinedCell outline;

  void Clear() {
    opaqueSprites.Clear();
    sprites.Clear();
    for (MeshBatch& frame : boulders) frame.Clear();
    boulderPictures.Clear();
    jewels.Clear();
    heroes.clear();
    outline.present = false;
  }
};

namespace {

// Sprites that cover everything under them need no blending, which the renderer pays for at
// every pixel; the walk order between the two kinds only matters where sprites of different
// cells overlap, which the cut of moving sprites keeps from happening.
SpriteBatch& BatchFor(CellBand& band, const SpriteSheet& sheet, int sprite) {
  const bool opaque = sprite >= 0 && sprite < static_cast<int>(sheet.opaque.size()) &&
                      sheet.opaque[static_cast<size_t>(sprite)] != 0;
  return opaque ? band.opaqueSprites : band.sprites;
}

void AddClippedSprite(CellBand& band, const SpriteSheet& sprites, const ClippedSprite& clip) {
  BatchFor(band, sprites, clip.sprite)
      .AddClipped(sprites, static_cast<float>(clip.x), static_cast<float>(clip.y),
                  static_cast<float>(kSpriteScale), clip.sprite, static_cast<float>(clip.angle),
                  clip.horizontal, clip.cut);
}

// The jewel's rainbow texture scrolls upward and turns with the jewel's spin.
TexCoordMap JewelTexture(float jewelPhase, double angle) {
  return TexCoordMap::TurnAbout(0.5f, static_cast<float>(angle), 0.0f, jewelPhase * 1.5f);
}

const Mesh& BoulderModel(const CaveArt& art, const CellWalkView& view) {
  const bool distant = view.cellPixels > 0.0 && view.cellPixels < kFarBoulderCellPixels &&
                       art.boulderFarMesh != nullptr && art.boulderFarMesh->listIndexCount > 0;
  return distant ? *art.boulderFarMesh : *art.boulderMesh;
}

// The pictures stand a little in front of the cave plane, where the model's face would be, so
// that no sprite in the plane drawn later covers them.
constexpr double kPictureLift = 0.01;

// The model a cell is drawn with, or nullptr for a cell drawn flat.
const Mesh* ModelOf(CellShape shape, const CaveArt& art) {
  switch (shape) {
    case CellShape::BoulderModel: return art.boulderMesh;
    case CellShape::JewelModel: return art.jewelMesh;
    case CellShape::HeroModel: return art.heroMesh;
    default: return nullptr;
  }
}

void Gather(const CellDrawing& planned, const CaveArt& art, const CellWalkView& view,
            const BoulderImpostors* pictures, CellBand& band) {
  const SpriteSheet& sprites = *art.cellSprites;
  // A model file that gave no triangles (empty, cut short, not a model) would leave its
  // element invisible: the element is drawn as its sprite, as every other element is.
  const Mesh* model = ModelOf(planned.shape, art);
  const CellDrawing drawing =
      model != nullptr && model->listIndexCount == 0 ? AsSprite(planned) : planned;
  switch (drawing.shape) {
    case CellShape::None: return;
    case CellShape::ClippedSprite: AddClippedSprite(band, sprites, drawing.clipped); return;
    case CellShape::BoulderModel:
      if (pictures != nullptr) {
        band.boulderPictures.Add(pictures->FrameQuad(drawing.boulderFrame), drawing.x, drawing.y,
                                 kPictureLift, -drawing.angle);
        return;
      }
      // Boulders roll about the view axis only; their turn is in the vertices.
      band.boulders[drawing.boulderFrame].Add(BoulderModel(art, view), drawing.x, drawing.y, 0.0,
                                              -drawing.angle);
      return;
    case CellShape::JewelModel:
      band.jewels.Add(*art.jewelMesh, drawing.x, drawing.y, 0.0, -drawing.angle,
                      JewelTexture(view.jewelPhase, drawing.angle));
      return;
    case CellShape::HeroModel: band.heroes.push_back(drawing); return;
    case CellShape::Sprite:
      BatchFor(band, sprites, drawing.sprite)
          .Add(sprites, static_cast<float>(drawing.x), static_cast<float>(drawing.y),
               static_cast<float>(kSpriteScale), drawing.sprite, static_cast<float>(drawing.angle));
      return;
  }
}

void BindTexture(unsigned texture) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glEnable(GL_TEXTURE_2D);
}

// Boulders and the hero are lit by the far light only, jewels by the near one.
void DrawBoulders(const CellBand& band, const CaveArt& art, unsigned pictureTexture) {
  glEnable(GL_LIGHTING);
  glDisable(GL_LIGHT0);
  glEnable(GL_LIGHT1);
  // The boulder has no normals of its own (its shading is baked into the frames): light it as
  // a face toward the viewer, not by whatever normal the previous model's arrays left behind.
  glNormal3f(0.0f, 0.0f, 1.0f);
  for (int frame = 0; frame < kBoulderFrameCount; ++frame) {
    if (band.boulders[frame].Empty()) continue;
    BindTexture(art.boulderFrameTextures[frame]);
    band.boulders[frame].Draw();
  }
  if (!band.boulderPictures.Empty()) {
    // Cut out where the model is not; the edge falls where the filtered alpha is one half.
    BindTexture(pictureTexture);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.5f);
    band.boulderPictures.Draw();
    glDisable(GL_ALPHA_TEST);
  }
  glDisable(GL_LIGHT1);
}

void DrawJewels(const CellBand& band, const CaveArt& art) {
  if (band.jewels.Empty()) return;
  BindTexture(art.jewelTexture);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  band.jewels.Draw();
  glDisable(GL_LIGHT0);
}

void DrawHero(const CellDrawing& drawing, const CaveArt& art, float heading) {
  BindTexture(art.heroTexture);
  glEnable(GL_LIGHTING);
  glDisable(GL_LIGHT0);
  glEnable(GL_LIGHT1);
  art.heroMesh->Draw(drawing.x, drawing.y, 0.0, 1.0, heading, 0.0);
  glDisable(GL_LIGHT1);
}

// The cell under the pointer, outlined in a colour that pulses over six ticks.
void OutlineCell(int column, int y, double elapsedTicks) {
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_LIGHTING);
  glLoadIdentity();
  glTranslatef(static_cast<float>(column), static_cast<float>(y), 0.01f);
  double pulse = elapsedTicks / 6.0;
  glColor4f(0.0f, static_cast<float>(pulse - std::floor(pulse)), 1.0f, 1.0f);
  glBegin(GL_LINE_STRIP);
  glVertex2f(0.0f, 0.0f);
  glVertex2f(0.0f, 1.0f);
  glVertex2f(1.0f, 1.0f);
  glVertex2f(1.0f, 0.0f);
  glVertex2f(0.0f, 0.0f);
  glEnd();
  glEnable(GL_TEXTURE_2D);
}

// The walk's state for flat sprites: unlit, in opaque white, their texels as they are (the
// renderer's cheapest texturing), under the identity (the gathered vertices carry their
// placement).
void BeginFlatSprites(const CaveArt& art) {
  glLoadIdentity();
  glDisable(GL_LIGHTING);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  art.cellSprites->Bind();
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
}

// The sprites that cover everything under them lie in the cave plane behind every model and
// never overlap each other, so they need neither blending nor the depth buffer, which the
// renderer pays for at every pixel. Drawn before any model that could reach over them.
void DrawOpaqueSprites(CellBand& band, const CaveArt& art) {
  if (band.opaqueSprites.Empty()) return;
  BeginFlatSprites(art);
  const GLboolean blending = glIsEnabled(GL_BLEND);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  band.opaqueSprites.Draw();
  glEnable(GL_DEPTH_TEST);
  if (blending) glEnable(GL_BLEND);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  band.opaqueSprites.Clear();
}

// Where the models' textures have no alpha their lit colour is opaque, and blending them would
// change no pixel: the renderer is spared it.
void DrawModels(const CellBand& band, const CaveArt& art, float heroHeading,
                unsigned pictureTexture) {
  const GLboolean blending = glIsEnabled(GL_BLEND);
  if (art.opaqueModelTextures) glDisable(GL_BLEND);
  DrawBoulders(band, art, pictureTexture);
  DrawJewels(band, art);
  for (const CellDrawing& hero : band.heroes) DrawHero(hero, art, heroHeading);
  if (blending) glEnable(GL_BLEND);
}

// What stands on the opaque sprites: the blended sprites (ghosts, keyed and cut sprites) in
// the cave plane, then the models, whose depth keeps them in front of the plane, then the
// outline of the cell under the pointer.
void DrawOverThePlane(CellBand& band, const CaveArt& art, const CellWalkView& view,
                      double elapsedTicks, unsigned pictureTexture) {
  BeginFlatSprites(art);
  band.sprites.Draw();
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  DrawModels(band, art, view.heroHeading, pictureTexture);
  glDisable(GL_LIGHTING);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  if (band.outline.present) OutlineCell(band.outline.column, band.outline.y, elapsedTicks);
  art.cellSprites->Bind();
  band.Clear();
}

}  // namespace

void SetCellPassState(const SpriteSheet& sprites) {
  // Models stand in front of the cave plane whatever order they are drawn in.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  glShadeModel(GL_SMOOTH);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  // The material below, not the current colour; off first, or the colour would overwrite it.
  glDisable(GL_COLOR_MATERIAL);
  const GLfloat specular[] = {0.6f, 0.6f, 0.6f, 1.0f};
  const GLfloat diffuse[] = {0.7f, 0.7f, 0.7f, 1.0f};
  const GLfloat ambient[] = {2.2f, 2.2f, 2.2f, 0.0f};
  glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
  glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
  glMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
  glMaterialf(GL_FRONT, GL_SHININESS, 8.0f);
  const GLfloat white[] = {1.0f, 1.0f, 1.0f, 1.0f};
  glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
  glLightfv(GL_LIGHT0, GL_SPECULAR, white);
  glLightfv(GL_LIGHT1, GL_DIFFUSE, white);
  glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glDisable(GL_LIGHT1);
  // Textures modulated by the colour; sprites blended by their colour-keyed alpha.
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  if (sprites.alpha != 0) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  glDisable(GL_CLIP_PLANE0);  // clipped sprites are cut on the processor
  // The jewels' scroll and turn are in their texture coordinates.
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
}

Frustum LoadView(const Matrix4& projection, const LightPlacement& lights) {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const GLfloat light0[] = {lights.light0.x, lights.light0.y, lights.light0.z, lights.light0.w};
  const GLfloat light1[] = {lights.light1.x, lights.light1.y, lights.light1.z, lights.light1.w};
  glLightfv(GL_LIGHT0, GL_POSITION, light0);
  glLightfv(GL_LIGHT1, GL_POSITION, light1);
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(projection.m);
  glMatrixMode(GL_MODELVIEW);
  Frustum frustum;
  frustum.Extract(projection);
  return frustum;
}

CellDrawer::CellDrawer()
    : band(std::make_unique<CellBand>()), heldBand(std::make_unique<CellBand>()) {}
CellDrawer::~CellDrawer() = default;

// A band's opaque sprites go to the renderer as soon as the band is gathered; what stands
// over the plane waits for the next band's opaque sprites, which a model reaching down out of
// its band (a boulder falling, a model's edge) must cover. Models reach less than a band.
void CellDrawer::HandOver(const CaveArt& art, const CellWalkView& view, double elapsedTicks) {
  DrawOpaqueSprites(*band, art);
  DrawOverThePlane(*heldBand, art, view, elapsedTicks, boulderPictures.Texture());
  std::swap(band, heldBand);
}

CellWalkStats CellDrawer::Draw(const Cave& cave, const Frustum& frustum, const CaveArt& art,
                               const CellWalkView& view) {
  CellWalkStats stats;
  if (art.cellSprites == nullptr) return stats;
  const BoulderImpostors* pictures = PreparePictures(art, view) ? &boulderPictures : nullptr;
  stats.boulderPictures = pictures != nullptr;
  SetCellPassState(*art.cellSprites);
  band->Clear();
  heldBand->Clear();
  const int cellCount = static_cast<int>(cave.cells.size());
  const int rowsPerHandOver = RowsPerHandOver(cave.height);
  for (int row = 0; row < cave.height; ++row) {
    const int y = cave.height - row - 1;
    if (row > 0 && row % rowsPerHandOver == 0) {
      HandOver(art, view, cave.elapsedTicks);
      glFlush();
    }
    CellBand& gathered = *band;
    for (int column = 0; column < cave.width; ++column) {
      const int index = row * cave.width + column;
      if (index >= cellCount) break;
      if (frustum.SphereVisible(column + 0.5f, y + 0.5f, 0.0f, kCellCentreRadius) == 0.0f) {
        ++stats.culledCount;
        continue;
      }
      const CaveCell& cell = cave.cells[index];
      CellDrawing drawing = PlanCell(cell, column, y);
      if (frustum.SphereVisible(static_cast<float>(column + 0.5 + drawing.move.dx),
                                static_cast<float>(y + 0.5 + drawing.move.dy), 0.0f,
                                kMovingElementRadius) == 0.0f) {
        ++stats.culledCount;
        continue;
      }
      ++stats.displayedCount;
      if (drawing.hasGhost) AddClippedSprite(gathered, *art.cellSprites, drawing.ghost);
      Gather(drawing, art, view, pictures, gathered);
      if (index == view.pointerCell) gathered.outline = {column, y, true};
    }
  }
  HandOver(art, view, cave.elapsedTicks);
  DrawOverThePlane(*heldBand, art, view, cave.elapsedTicks, boulderPictures.Texture());
  return stats;
}

bool CellDrawer::PreparePictures(const CaveArt& art, const CellWalkView& view) {
  // The first frame draws the models: it is on screen sooner, and the pictures follow. A boulder
  // model without triangles has no pictures to make: its boulders are sprites.
  const bool firstWalk = walks++ == 0;
  if (firstWalk || !view.boulderPictures || view.cellPixels <= 0.0 ||
      view.cellPixels > kImpostorCellPixels || art.boulderMesh == nullptr ||
      art.boulderMesh->listIndexCount == 0) {
    return false;
  }
  return boulderPictures.Prepare(*art.boulderMesh, art.boulderFrameTextures, view.cellPixels);
}

void CellDrawer::Release() {
  boulderPictures.Release();
}
