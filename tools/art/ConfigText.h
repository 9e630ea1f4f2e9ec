// "gx.cfg" as the game ships it: every key with a comment, and the colours that suit the
// generated pictures.
#pragma once

#include <string>

namespace art {

// The colour settings written into the file (a matrix is nine weights: source red into red,
// green, blue; then source green; then source blue).
struct ShippedColours {
  double boulderLightOffset;
  double boulderLightFactor;
  int boulderPalette[9];  // weights in 256ths
  int jewelPalette[9];    // normalised by each pixel's channel sum
  int heroPalette[27];    // suit, skin and gear layers, weights in 256ths
};

const ShippedColours& Colours();

std::string ConfigText();
// The keys of the title and menus and of the HUD's size, each under its comment; the end of
// ConfigText, and what the launcher adds to a player's older file.
std::string MenuKeysText();

}  // namespace art
