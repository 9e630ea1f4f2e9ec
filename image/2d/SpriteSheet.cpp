// The sprite sheet: sprites cut from a sheet whose band top rows carry a marker pixel after each
// cell, one display list each, drawn scaled, turned about their centre or clipped by a plane.
#include "image/2d/SpriteSheet.h"

#include <SDL_opengl.h>

#include "image/2d/OverlayState.h"
#include "image/2d/SheetScanner.h"
#include "platform/core/Logger.h"

namespace {

// True when every texel of columns [left, right) and rows [top, bottom) has alpha 255; texels
// past the sheet's edge are those the texture's repeat wraps to.
bool AllOpaque(const Image& sheet, int left, int right, int top, int bottom) {
  if (sheet.bitsPerPixel != 32 || sheet.width == 0 || sheet.height == 0) return false;
  const int w = static_cast<int>(sheet.width), h = static_cast<int>(sheet.height);
  for (int y = top; y < bottom; ++y) {
    const uint8_t* row = sheet.pixels.get() + static_cast<size_t>(((y % h) + h) % h) * sheet.stride;
    for (int x = left; x < right; ++x) {
      if (row[static_cast<size_t>(((x % w) + w) % w) * 4 + 3] != 255) return false;
    }
  }
  return true;
}

}  // namespace

bool SpriteSheet::Create(const char* fileName, int spriteCount, int cellHeight,
                         bool convertToLuminance, bool withAlpha, int keyTolerance, int keyRed,
                         int keyGreen, int keyBlue) {
  Logger& log = Logger::Instance();
  count = spriteCount > 0 ? spriteCount : 0;
  spriteBase = count > 0 ? glGenLists(count) : 0;
  alpha = withAlpha ? 1 : 0;
  if (!image.Load(fileName)) {
    log.Error("Unable to load sprite file");
    return false;
  }
  if (spriteBase == 0) {
    log.Error("Unable to create %i display lists for sprites", spriteCount);
    return false;
  }
  if (cellHeight < 3) {
    log.Error("Sprite cell height %i must be at least 3", cellHeight);
    return false;
  }
  log.Info("Sprite file loaded succesfully");
  if (!PrepareSheet(image, alpha != 0, convertToLuminance, keyTolerance, keyRed, keyGreen,
                    keyBlue)) {
    return false;
  }
  width.assign(static_cast<size_t>(count), 0);
  height.assign(static_cast<size_t>(count), 0);
  quads.assign(static_cast<size_t>(count), OverlayQuad{});
  opaque.assign(static_cast<size_t>(count), 0);
  log.Info("SPRITE: stride=%i bpp=%i", image.stride, image.bitsPerPixel);

  const float sheetWidth = static_cast<float>(image.width);
  const float sheetHeight = static_cast<float>(image.height);
  const int h = cellHeight - 3;  // the two top rows and the bottom row of a cell are frame
  SheetScanner scanner(image, cellHeight, 1, false);
  for (int c = 0; c < count; ++c) {
    SheetCell cell;
    glNewList(spriteBase + c, GL_COMPILE);
    if (scanner.Next(cell)) {
      const int x = cell.afterMarker, y = cell.row;
      log.Info("SPRITE: c=%i x=%i y=%i cx=%i cy=%i", c, x, y, x - cell.start - 1, cellHeight - 1);
      // The sprite leaves out its cell's start column and the column before the marker.
      int w = x - cell.start - 3;
      if (w < 0) w = 0;  // markers closer than three columns: an empty sprite
      float right = static_cast<float>(x - 2) / sheetWidth;
      float left = right - static_cast<float>(w) / sheetWidth;
      float top = static_cast<float>(y + 2) / sheetHeight;
      float bottom = top + static_cast<float>(h) / sheetHeight;
      const float fw = static_cast<float>(w), fh = static_cast<float>(h);
      OverlayQuad& quad = quads[c];
      quad = {
          {{left, bottom, 0, 0}, {right, bottom, fw, 0}, {right, top, fw, fh}, {left, top, 0, fh}},
          true};
      DrawTexturedQuad(quad.corners);
      width[c] = w;
      height[c] = cellHeight - 2;
      // Linear filtering reads up to one texel past the rectangle.
      opaque[c] = alpha != 0 && w > 0 && AllOpaque(image, x - 3 - w, x - 1, y + 1, y + 3 + h);
    }
    glEndList();  // a sprite the sheet did not hold draws nothing
  }

  texture = UploadSheetTexture(image);
  log.Info("Texture font created successfully");
  return true;
}

void SpriteSheet::Begin() {
  RecordOverlayState(saved);
  if (beginList == 0) beginList = CompileBeginList(spriteBase, false, true);
  if (alpha != 0) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glBlendFunc(GL_SRC_ALPHA, GL_SRC_ALPHA);
  }
  glCallList(beginList);
  glBindTexture(GL_TEXTURE_2D, texture);
}

void SpriteSheet::Bind() {
  glBindTexture(GL_TEXTURE_2D, texture);
}

namespace {
// Turns the frame about the centre of a sprite of half sizes (hw, hh), in sprite pixels.
void RotateAboutCentre(float angle, float hw, float hh) {
  glTranslatef(hw, hh, 0);
  glRotatef(angle, 0, 0, 1);
  glTranslatef(-hw, -hh, 0);
}
}  // namespace

void SpriteSheet::Draw(float x, float y, float scale, int index, float angle) {
  if (index < 0 || index >= count) return;
  glLoadIdentity();
  glTranslatef(x, y, 0);
  glScalef(scale, scale, scale);
  if (angle != 0) {
    RotateAboutCentre(angle, static_cast<float>(width[index]) / 2,
                      static_cast<float>(height[index]) / 2);
  }
  glCallList(spriteBase + index);
}

void SpriteSheet::DrawClipped(float x, float y, float scale, int index, float angle,
                              bool horizontal, double cut) {
  if (index < 0 || index >= count) return;
  double size = horizontal ? height[index] : width[index];
  double sign = cut >= 0 ? -1.0 : 1.0;
  double distance = cut >= 0 ? size - cut : cut;
  GLdouble plane[4] = {0, 0, 0, distance * scale};
  plane[horizontal ? 0 : 1] = sign;

  glLoadIdentity();
  glEnable(GL_CLIP_PLANE0);
  glTranslatef(x, y, 0);
  glClipPlane(GL_CLIP_PLANE0, plane);  // in the translated frame
  glScalef(scale, scale, scale);
  if (angle != 0) {
    RotateAboutCentre(angle, static_cast<float>(width[index]) / 2,
                      static_cast<float>(height[index]) / 2);
  }
  glCallList(spriteBase + index);
  glDisable(GL_CLIP_PLANE0);
}

void SpriteSheet::End() {
  RestoreOverlayState(saved);
}

void SpriteSheet::Release() {
  if (spriteBase != 0) glDeleteLists(spriteBase, count);
  if (beginList != 0) glDeleteLists(beginList, 1);
  if (texture != 0) glDeleteTextures(1, &texture);
  spriteBase = beginList = texture = 0;
}
