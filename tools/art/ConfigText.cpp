// The shipped configuration file, with its comments.
#include "tools/art/ConfigText.h"

#include <cstdio>

namespace art {

namespace {

// A grey mask layer comes out as one colour: each output channel is the sum of its column,
// in 256ths of the mask's grey. The three rows share the colour equally.
constexpr int Third(int channel) {
  // Composes the settings file from fixed lines, with the light numbers and palettes taken from
  // Colours so that the table and the file agree. List lays out each matrix, and ConfigText ends
  // with MenuKeysText, whose lines also work on their own. Third shares an output channel among a
  // matrix's three rows; the integer division can lose up to 2, so 110 becomes 36 and the rows add
  // up to 108.
  return channel / 3;
}

std::string List(const int* values, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    // A wider gap before values 10 and 19 shows 27 weights as three matrices, while the commas
    // keep them one list.
    if (i > 0) text += (i % 9 == 0) ? ",  " : ", ";
    text += std::to_string(values[i]);
  }
  return text;
}

}  // namespace

std::string MenuKeysText() {
  std::string text;
  // Leaves a blank line after text that ends in a newline, and ends the last line of text that
  // does not, so the first comment starts on its own line.
  text += "\n";
  text += "; 1: the game opens on its title, with menus, pause, help, options and progress kept;\n";
  text += "; 0: straight into the first cave, Escape quits.\n";
  text += "menu = 1\n";
  text += "; The HUD's size: 1, or auto to grow it with the window (with a dark band under it).\n";
  text += "hudScale = auto\n";
  return text;
}

const ShippedColours& Colours() {
  // The values follow the order of the struct's members. The boulder's columns add up to 272 red,
  // 256 green and 215 blue, which is the warm tint. With all three hero layers fully lit the sums
  // are 561, 495 and 423, each past 255, hence white.
  static const ShippedColours colours = {
      24.0,
      1.25,
      {250, 14, 0, 12, 232, 10, 0, 10, 205},
      {255, 20, 60, 20, 255, 90, 50, 90, 255},
      {Third(60),  Third(110), Third(235), Third(60),  Third(110),
       Third(235), Third(60),  Third(110), Third(235),  // suit: blue overalls
       Third(250), Third(190), Third(150), Third(250), Third(190),
       Third(150), Third(250), Third(190), Third(150),  // skin
       Third(252), Third(200), Third(40),  Third(252), Third(200),
       Third(40),  Third(252), Third(200), Third(40)},  // gear: yellow helmet, gloves, boots, belt
                                                        // and badge
  };
  return colours;
}

std::string ConfigText() {
  const ShippedColours& c = Colours();
  char light[64];
  // Two decimals are written, so a finer value in the table would be rounded in the file.
  std::snprintf(light, sizeof light, "%.2f, %.2f", c.boulderLightOffset, c.boulderLightFactor);
  std::string text;
  text += "; Gravlox settings, read once when the game starts.\n";
  text += "; A line is \"key = value\"; text after ';' is a comment. Blanks do not matter.\n";
  text += "\n";
  text += "; Window client size in pixels, WIDTHxHEIGHT, each 256 to 4096 (else 640x480).\n";
  text += "resolution = 1024x768\n";
  text += "\n";
  text += "; 1: wait for the display's refresh before showing a frame (no tearing); 0: do not.\n";
  text += "vsync = 1\n";
  text += "\n";
  text += "; Main loop timing: 1, 2 or 3 (the timing key cycles through them while playing).\n";
  text += "syncro = 1\n";
  text += "\n";
  text += "; The cave set file that the game plays.\n";
  text += "caveset = gravlox1_real.cav\n";
  text += "\n";
  text += "; Colour matrices: nine weights 0..255 - how much of the picture's red goes into the\n";
  text += "; output red, green and blue, then the same for its green, then for its blue.\n";
  text += "\n";
  text += "; Boulder light: offset, factor. Each roll frame's shading S (0..255) lights the\n";
  text += "; boulder colour as colour * (offset + S) / 256 * factor.\n";
  // With offset 24 and factor 1.25, shading 0 leaves about 0.12 of the colour and shading 255
  // gives about 1.36 times it.
  text += "pal_boulder_light = " + std::string(light) + "\n";
  text += "; Boulder colour, weights in 256ths: a little warmer than the grey-brown stone.\n";
  text += "pal_boulder = " + List(c.boulderPalette, 9) + "\n";
  text += "; Jewel colours, averaged by each pixel's brightness: the rainbow's red, green and\n";
  text += "; blue bands become ruby, emerald and sapphire.\n";
  text += "pal_jewel = " + List(c.jewelPalette, 9) + "\n";
  text += "; Tunko's three grey layers, nine weights each in 256ths: suit, skin, gear. Where all\n";
  text += "; three layers are lit (eyes, lamp) their colours add up to white.\n";
  // The count must match the array: three matrices of nine, in the order suit, skin, gear.
  text += "pal_tunko = " + List(c.heroPalette, 27) + "\n";
  text += "\n";
  text += "; Sound effects: 1 on, 0 off (the M key mutes and unmutes while playing).\n";
  text += "sound = 1\n";
  text += "; Their loudness, 0 to 100 percent.\n";
  text += "soundVolume = 80\n";
  text += "\n";
  text += "; Boulders: high draws the lit models at every size; auto draws the ones small on\n";
  text += "; screen (the whole cave in view) as pictures of the model, made once, for speed.\n";
  text += "detail = auto\n";
  text += MenuKeysText();
  return text;
}

}  // namespace art
