// A set of sprites cut out of one sheet image, each a display list, drawn in the 2D overlay
// scaled, rotated about their centre or clipped, between Begin and End.
#pragma once

#include <cstdint>
#include <vector>

#include "image/2d/Overlay2DSavedState.h"
#include "image/2d/OverlayQuad.h"
#include "image/Image.h"

class SpriteSheet {
 public:
  SpriteSheet() = default;
  SpriteSheet(const SpriteSheet&) = delete;
  SpriteSheet& operator=(const SpriteSheet&) = delete;

  // Loads `fileName` and cuts `count` sprites in bands `cellHeight` pixels high. Colour key as
  // for TextureFont::Create. Needs a current GL context.
  bool Create(const char* fileName, int count, int cellHeight, bool convertToLuminance, bool alpha,
              int keyTolerance, int keyRed, int keyGreen, int keyBlue);
  void Begin();
  void Bind();  // binds the sheet texture again (after other textures were drawn)
  // Draws sprite `index` with its top left at overlay pixel (x, y), `scale` times its size,
  // turned by `angle` degrees about its centre. An index outside the sheet draws nothing.
  void Draw(float x, float y, float scale, int index, float angle);
  // As Draw, clipped by one plane: with `cut` >= 0 the sprite shows up to (size - cut) × scale
  // pixels from its origin, with a negative cut from |cut| × scale on. `horizontal` cuts along
  // x, with the size taken from the sprite's height.
  void DrawClipped(float x, float y, float scale, int index, float angle, bool horizontal,
                   double cut);
  void End();
  void Release();  // deletes the lists and the texture

  Image image;  // the sheet, markers blacked out
  unsigned beginList = 0;
  unsigned spriteBase = 0;  // `count` lists
  unsigned texture = 0;
  uint8_t alpha = 0;
  int count = 0;
  std::vector<int> width;          // pixels, one per sprite, 0 for sprites the sheet did not hold
  std::vector<int> height;         // cell height - 2, one per sprite
  std::vector<OverlayQuad> quads;  // one per sprite, what its list draws
  // One per sprite: 1 where the sheet has alpha and every texel the sprite's filtering reads
  // (its rectangle and the ring around it) is fully opaque, so blending it changes nothing.
  std::vector<uint8_t> opaque;
  Overlay2DSavedState saved;
};
