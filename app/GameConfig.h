// The player's settings from "gx.cfg": window size, swap synchronisation, timing mode, cave set,
// the colour matrices of the recoloured models and the sound; with `menu = 1` also the title and
// menus, the HUD's size, full screen and the keys of the moves. Read once, before anything else.
#pragma once

#include <cstdint>

#include "app/KeyBindings.h"

struct GameConfig {
  static GameConfig& Instance();  // the program's one record

  void Load();                      // reads "gx.cfg" in the working directory
  void LoadFile(const char* path);  // the same for any file; a missing file gives the defaults

  int32_t screenWidth = 0;   // client pixels, 256 .. 4096 (default 640)
  int32_t screenHeight = 0;  // client pixels, 256 .. 4096 (default 480)
  bool vsync = false;
  int32_t syncro = 0;               // timing mode 1 .. 3
  char caveSet[80] = {};            // at most 79 characters
  bool caveSetTooLong = false;      // the "caveset" value was longer, and is cut: not played
  double boulderLightOffset = 0.0;  // finite, truncates into 32 bits (else 0)
  double boulderLightFactor = 0.0;  // finite, fits a float (else 0)
  int32_t boulderPalette[9] = {};
  int32_t jewelPalette[9] = {};
  int32_t heroPalette[27] = {};  // three matrices, one per hero texture layer
  int32_t sound = -1;            // 1: sound effects on, 0: off (default 1; -1 until read)
  int32_t soundVolume = -1;      // 0 .. 100 percent (default 80; -1 until read)
  // `detail = auto`: boulders small on screen drawn as pictures of their model; `high` (and
  // any other value, or none) draws the lit models at every size.
  bool detailAuto = false;
  // Without `menu = 1` the game starts straight into the first cave, and the keys below keep
  // their defaults whatever the file says.
  bool menu = false;
  bool hudScaleAuto = false;  // `hudScale = auto`: the HUD grows with the window; 1 otherwise
  bool fullScreen = false;    // `fullscreen = 1`: the game starts in full screen
  KeyBindings keys = KeyBindings::Defaults();

  static constexpr int kMaxLineLength = 180;
  static constexpr const char* kDefaultCaveSet = "gravlox1_real.cav";
  static constexpr int32_t kDefaultSoundVolume = 80;
};

// Removes every whitespace character from `text`, in place.
void StripWhitespace(char* text);
