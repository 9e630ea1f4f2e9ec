// The texture font: glyphs cut from a sheet whose top band rows carry a marker pixel after each
// glyph, one display list per character, drawn as textured quads in the overlay.
#include "image/2d/TextureFont.h"

#include <SDL_opengl.h>

#include <cstdarg>

#include "image/2d/OverlayState.h"
#include "image/2d/SheetScanner.h"

namespace {
// Turns a sheet image into one display list per character and writes formatted text with the same
// glyphs. Create prepares the sheet, scans it cell by cell, stores each glyph's quad and advance
// beside its list, then uploads the texture. Print lays text out from those stored values without
// calling the lists, so both must describe the same glyph. Text is drawn between Begin and End,
// after Create has succeeded.
constexpr int kGlyphs = 224;  // characters 32 to 255
}

bool TextureFont::Create(const char* fileName, int bandHeight, bool convertToLuminance, bool alpha,
                         int keyTolerance, int keyRed, int keyGreen, int keyBlue) {
  Logger& log = Logger::Instance();
  // Reserved before the file is read, so a false return can leave the lists allocated; Release
  // frees them in that case too.
  glyphBase = glGenLists(kGlyphs);
  alphaFont = alpha ? 1 : 0;
  glyphHeight = bandHeight;
  if (!image.Load(fileName)) {
    log.Error("Unable to load font file");
    return false;
  }
  if (glyphBase == 0) {
    log.Error("Unable to create 224 display lists for font");
    return false;
  }
  if (glyphHeight < 1) {
    log.Error("Font glyph height %i must be at least 1", glyphHeight);
    return false;
  }
  log.Info("Texture font file loaded succesfully");
  if (!PrepareSheet(image, alphaFont != 0, convertToLuminance, keyTolerance, keyRed, keyGreen,
                    keyBlue)) {
    return false;
  }
  log.Info("FONT: stride=%i bpp=%i", image.stride, image.bitsPerPixel);

  const float sheetWidth = static_cast<float>(image.width);
  const float sheetHeight = static_cast<float>(image.height);
  const int overlap = alphaFont != 0 ? 0 : 1;  // a font without alpha loses its last column
  SheetScanner scanner(image, glyphHeight, 0, true);
  for (int i = 0; i < kGlyphs; ++i) {
    SheetCell cell;
    glNewList(glyphBase + i, GL_COMPILE);
    if (scanner.Next(cell)) {
      // The marker sits in column afterMarker - 1. With start 10 and afterMarker 21, an alpha font
      // gets w = 10 (columns 10 to 19) and one without alpha w = 9 (columns 10 to 18).
      int w = cell.afterMarker - cell.start - 1 - overlap;
      if (w < 0) w = 0;
      glyphWidth[i] = w;
      float right = static_cast<float>(cell.afterMarker - 1 - overlap) / sheetWidth;
      float left = right - static_cast<float>(w) / sheetWidth;
      float top = static_cast<float>(cell.row) / sheetHeight;
      float bottom = top + static_cast<float>(glyphHeight) / sheetHeight;
      const float fw = static_cast<float>(w), fh = static_cast<float>(glyphHeight);
      // The sheet still needs a cell for character 32, since the scan takes it before glyph 1.
      if (i != 0) {  // the blank only advances
        glyphQuads[i] = {{{left, bottom, 0, fh},
                          {right, bottom, fw, fh},
                          {right, top, fw, 0},
                          {left, top, 0, 0}},
                         true};
        DrawTexturedQuad(glyphQuads[i].corners);
      }
      // Neighbouring glyphs of an alpha font overlap by one pixel.
      glyphAdvance[i] = alphaFont != 0 ? fw - 1 : fw;
      glTranslatef(glyphAdvance[i], 0, 0);
    }
    glEndList();  // a glyph the sheet did not hold draws nothing
  }

  texture = UploadSheetTexture(image);
  log.Info("Texture font created successfully");
  return true;
}

void TextureFont::Begin() {
  RecordOverlayState(saved);
  if (beginList == 0) beginList = CompileBeginList(glyphBase - 32, true, true);
  glEnable(GL_BLEND);
  // Without an alpha font, source and background are both multiplied by source alpha: at alpha 1
  // they add up, and black texels leave the background as it was.
  glBlendFunc(GL_SRC_ALPHA, alphaFont != 0 ? GL_ONE_MINUS_SRC_ALPHA : GL_SRC_ALPHA);
  glCallList(beginList);
  glBindTexture(GL_TEXTURE_2D, texture);
}

void TextureFont::Print(float x, float y, float scale, const char* format, ...) {
  if (format == nullptr) return;
  char text[256];
  va_list args;
  va_start(args, format);
  int length = FormatOverlayText(text, format, args);
  va_end(args);
  printVertices.clear();
  float pen = 0;
  for (int k = 0; k < length; ++k) {
    // The cast keeps bytes 128 to 255 positive; a byte below 32 would index before the arrays.
    const int glyph = static_cast<unsigned char>(text[k]) - 32;
    if (glyphQuads[glyph].present) {
      // The pen counts unscaled sheet pixels: with x = 100, scale 2 and a first advance of 9, the
      // second glyph starts at 118.
      AppendQuadTriangles(printVertices, glyphQuads[glyph].corners, x + scale * pen, y, scale);
    }
    pen += glyphAdvance[glyph];
  }
  glLoadIdentity();
  DrawTexturedTriangles(printVertices);
}

void TextureFont::End() {
  RestoreOverlayState(saved);
}

void TextureFont::Release() {
  if (glyphBase != 0) glDeleteLists(glyphBase, kGlyphs);
  if (beginList != 0) glDeleteLists(beginList, 1);
  if (texture != 0) glDeleteTextures(1, &texture);
  // Zeroed names make a second Release do nothing and let Begin compile its list again.
  glyphBase = beginList = texture = 0;
}
