// The cell walk in OpenGL 1.x: two sphere tests per cell, then the ghost, the element and the
// pointer outline, each placed by its own modelview matrix.
#include "render/CellDrawer.h"

#include <GL/gl.h>

#include <cmath>

namespace {

constexpr float kCellCentreRadius = 2.9f;     // first test: around the cell's centre
constexpr float kMovingElementRadius = 1.7f;  // second test: around the moving element

void DrawClippedSprite(SpriteSheet& sprites, const ClippedSprite& clip) {
  sprites.DrawClipped(static_cast<float>(clip.x), static_cast<float>(clip.y),
                      static_cast<float>(kSpriteScale), clip.sprite, static_cast<float>(clip.angle),
                      clip.horizontal, clip.cut);
}

void BindTexture(unsigned texture) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glEnable(GL_TEXTURE_2D);
}

// Boulders and the hero are lit by the far light only, jewels by the near one.
void DrawBoulder(const CellDrawing& drawing, const CaveArt& art) {
  BindTexture(art.boulderFrameTextures[drawing.boulderFrame]);
  glEnable(GL_LIGHTING);
  glDisable(GL_LIGHT0);
  glEnable(GL_LIGHT1);
  art.boulderMesh->Draw(drawing.x, drawing.y, 0.0, 1.0, 0.0, -drawing.angle);
  glDisable(GL_LIGHT1);
}

void DrawJewel(const CellDrawing& drawing, const CaveArt& art, float jewelPhase) {
  // The rainbow texture scrolls upward and turns with the jewel's spin.
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glTranslatef(0.0f, jewelPhase * 1.5f, 0.0f);
  glRotatef(static_cast<float>(drawing.angle), 0.0f, 0.0f, 1.0f);
  glTranslatef(-0.5f, -0.5f, 0.0f);
  glMatrixMode(GL_MODELVIEW);
  BindTexture(art.jewelTexture);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  art.jewelMesh->Draw(drawing.x, drawing.y, 0.0, 1.0, 0.0, -drawing.angle);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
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

void DrawElement(const CellDrawing& drawing, const CaveArt& art, const CellWalkView& view) {
  SpriteSheet& sprites = *art.cellSprites;
  switch (drawing.shape) {
    case CellShape::None: return;
    case CellShape::ClippedSprite: DrawClippedSprite(sprites, drawing.clipped); return;
    case CellShape::BoulderModel: DrawBoulder(drawing, art); break;
    case CellShape::JewelModel: DrawJewel(drawing, art, view.jewelPhase); break;
    case CellShape::HeroModel: DrawHero(drawing, art, view.heroHeading); break;
    case CellShape::Sprite:
      sprites.Draw(static_cast<float>(drawing.x), static_cast<float>(drawing.y),
                   static_cast<float>(kSpriteScale), drawing.sprite,
                   static_cast<float>(drawing.angle));
      break;
  }
  sprites.Bind();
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

}  // namespace

void SetFrameRenderState() {
  glClearDepth(1.0);
  glDepthFunc(GL_LEQUAL);
  glShadeModel(GL_SMOOTH);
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
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glEnable(GL_DEPTH_TEST);
}

void PlaceLightsInWorld(const LightPlacement& lights) {
  const GLfloat light0[] = {lights.light0.x, lights.light0.y, lights.light0.z, lights.light0.w};
  const GLfloat light1[] = {lights.light1.x, lights.light1.y, lights.light1.z, lights.light1.w};
  glLightfv(GL_LIGHT0, GL_POSITION, light0);
  glLightfv(GL_LIGHT1, GL_POSITION, light1);
}

CellWalkStats DrawCells(const Cave& cave, const Frustum& frustum, const CaveArt& art,
                        const CellWalkView& view) {
  CellWalkStats stats;
  if (art.cellSprites == nullptr) return stats;
  const int cellCount = static_cast<int>(cave.cells.size());
  for (int row = 0; row < cave.height; ++row) {
    const int y = cave.height - row - 1;
    for (int column = 0; column < cave.width; ++column) {
      const int index = row * cave.width + column;
      if (index >= cellCount) return stats;
      if (frustum.SphereVisible(column + 0.5f, y + 0.5f, 0.0f, kCellCentreRadius) == 0.0f) {
        ++stats.culledCount;
        continue;
      }
      const CaveCell& cell = cave.cells[index];
      CellDrawing drawing = PlanCell(cell, column, y);
      glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
      if (frustum.SphereVisible(static_cast<float>(column + 0.5 + drawing.move.dx),
                                static_cast<float>(y + 0.5 + drawing.move.dy), 0.0f,
                                kMovingElementRadius) == 0.0f) {
        ++stats.culledCount;
        continue;
      }
      ++stats.displayedCount;
      glDisable(GL_LIGHTING);
      if (drawing.hasGhost) DrawClippedSprite(*art.cellSprites, drawing.ghost);
      DrawElement(drawing, art, view);
      if (index == view.pointerCell) OutlineCell(column, y, cave.elapsedTicks);
    }
  }
  return stats;
}
