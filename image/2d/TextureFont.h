// A proportional font cut out of a font sheet image into 224 display lists (characters 32 to
// 255), drawn in the 2D overlay between Begin and End.
#pragma once

#include <cstdint>
#include <vector>

#include "image/2d/Overlay2DSavedState.h"
#include "image/2d/OverlayQuad.h"
#include "image/Image.h"
#include "platform/core/Logger.h"

class TextureFont {
 public:
  TextureFont() = default;
  TextureFont(const TextureFont&) = delete;
  TextureFont& operator=(const TextureFont&) = delete;

  // Loads `fileName` (any format Image::Load reads) and cuts glyphs in bands `glyphHeight`
  // pixels high. Colour key: pixels within `keyTolerance` of (keyRed, keyGreen, keyBlue)
  // become transparent when `alphaFont` is set. Needs a current GL context.
  bool Create(const char* fileName, int glyphHeight, bool convertToLuminance, bool alphaFont,
              int keyTolerance, int keyRed, int keyGreen, int keyBlue);
  void Begin();
  // Writes the formatted text (cut at 255 characters; bytes below 32 are skipped) with its top
  // left corner at overlay pixel (x, y), `scale` times the sheet's size. The glyphs' quads are
  // laid out here and drawn with one call, as the glyph lists would draw them one by one.
  void Print(float x, float y, float scale, const char* format, ...) GX_PRINTF(5, 6);
  void End();
  void Release();  // deletes the lists and the texture

  float GlyphWidth(unsigned char c) const { return c >= 32 ? glyphWidth[c - 32] : 0; }

  unsigned beginList = 0;  // compiled on the first Begin
  unsigned glyphBase = 0;  // 224 lists, list i draws character 32 + i
  unsigned texture = 0;
  Image image;  // the sheet, markers blacked out
  uint8_t alphaFont = 0;
  Overlay2DSavedState saved;
  int glyphWidth[224] = {};          // pixels, 0 for glyphs the sheet did not hold
  OverlayQuad glyphQuads[224];       // what each glyph list draws
  float glyphAdvance[224] = {};      // how far each glyph list moves the pen
  std::vector<float> printVertices;  // Print's triangles, kept for their capacity
  int glyphHeight = 0;
};
