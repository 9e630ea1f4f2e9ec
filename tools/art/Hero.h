// Tunko, the hero: a small miner figure facing the viewer, and the three grey mask layers of
// its texture (suit, skin, gear) that the configuration's colour matrices colour.
#pragma once

#include <array>

#include "tools/art/ObjModel.h"
#include "tools/art/Picture.h"

namespace art {

constexpr int kHeroTextureSize = 256;  // square, pixels

struct HeroArt {
  ObjModel model;                 // about one cell high, feet at the bottom, facing +z
  std::array<Picture, 3> layers;  // RGB grey masks: suit, skin, gear; white where all three add
};

HeroArt MakeHero();

}  // namespace art
