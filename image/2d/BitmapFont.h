// A fixed-width bitmap font of 224 display lists (characters 32 to 255) from the system's
// monospace font, drawn with glBitmap at a raster position in the 2D overlay.
#pragma once

#include "platform/core/Logger.h"

class BitmapFont {
 public:
  BitmapFont() = default;
  BitmapFont(const BitmapFont&) = delete;
  BitmapFont& operator=(const BitmapFont&) = delete;

  bool Create();  // needs a current GL context
  void Begin();
  // Writes the formatted text (cut at 255 characters; bytes below 32 are skipped) with its
  // baseline starting at overlay pixel (x, y).
  void Print(float x, float y, const char* format, ...) GX_PRINTF(4, 5);
  void End();
  void Release();  // deletes the lists

  unsigned beginList = 0;
  unsigned glyphBase = 0;                      // 224 lists, list i draws character 32 + i
  static constexpr int kCharacterHeight = 10;  // pixels
};
