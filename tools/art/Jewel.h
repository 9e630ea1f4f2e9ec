// The jewel: a faceted cut gem and the rainbow texture that the renderer scrolls over it.
#pragma once

#include "tools/art/ObjModel.h"
#include "tools/art/Picture.h"

namespace art {

constexpr int kJewelTextureSize = 256;  // square, pixels

struct JewelArt {
  ObjModel model;   // about one cell across, table up, point down
  Picture rainbow;  // RGB; repeats twice from top to bottom, so a scroll of 1.5 is seamless
};

JewelArt MakeJewel();

}  // namespace art
