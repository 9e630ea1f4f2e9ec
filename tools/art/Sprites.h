// The cell sprites: one 32 x 32 picture per element code, and the sheet that holds them in
// bands of 35 rows with the marker pixels that the sprite cutter looks for.
#pragma once

#include <vector>

#include "tools/art/Picture.h"

namespace art {

constexpr int kSpriteCount = 18;       // element codes 0 (space) to 17 (entrance)
constexpr int kSpriteSize = 32;        // visible pixels per side
constexpr int kSpriteCellHeight = 35;  // band height of the sheet
constexpr int kSpriteSheetWidth = 256;

// Picture of element `code`, RGB; pure black is transparent in the game.
Picture ElementSprite(int code);

// The sheet: per band, sprites from column 1 on, each taking 35 columns: a spare column, the
// 32 picture columns, a spare column and the marker (white, in the band's top row only). The
// spare rows and columns repeat the picture's edge, so filtering never blends in black.
Picture SpriteSheetPicture();

// The jewel as a flat picture (the jewel sprite at scale 1, the window icon larger): a cut
// gem of rainbow facets filling 32 * scale pixels square from the top left corner, sitting
// low like the jewel model unless raised by `raise` (unscaled pixels).
void PaintGem(Picture& picture, float scale, float raise = 0.0f);

// Top left pixel of sprite `index`'s picture on the sheet.
struct SpritePlace {
  int x, y;
};
SpritePlace SpritePlaceOnSheet(int index);

}  // namespace art
