// What start-up prepares besides the window: the system report and the vertex benchmark in the
// log, the HUD font and the cell sprites, the recoloured and lit texture images, the three
// models and their OpenGL textures; and their release at shutdown. All files are opened by
// bare name in the working directory.
#pragma once

#include "app/GameConfig.h"
#include "geometry/Mesh.h"
#include "image/2d/SpriteSheet.h"
#include "image/2d/TextureFont.h"
#include "image/Image.h"
#include "render/CellDrawer.h"

// The game's pictures and models, made once and kept for the whole run.
struct GameAssets {
  static GameAssets& Instance();

  Mesh boulderMesh, jewelMesh, heroMesh;
  Mesh boulderFarMesh;  // the boulder with fewer triangles, for a view from far away
  Image boulderFrameImages[kBoulderFrameCount];  // grey shading at 16 roll angles, then lit
  Image boulderColourImage;
  Image jewelImage;
  Image heroLayerImages[3];  // layer 1 ends up holding the whole hero texture
  unsigned boulderFrameTextures[kBoulderFrameCount] = {};
  unsigned jewelTexture = 0;
  unsigned heroTexture = 0;
  TextureFont hudFont;
  SpriteSheet cellSprites;

  CaveArt Art();  // what the cell walk draws with
};

// The processor, clock, system and memory lines, then the vertex-transform benchmark.
void WriteSystemReport();
// The HUD font and the cell sprites (needs the context). False when either cannot be made;
// `failedFile` then names the file that failed.
bool CreateFontAndSprites(const char** failedFile);
// The panels' and menus' TrueType font, beside the other data in the working folder.
constexpr const char* kUiFontFile = "DejaVuSans.ttf";
// Loads, recolours and lights the texture images with the colour settings of `config`.
void PrepareTextureImages(const GameConfig& config);
void LoadModels();             // reads, welds, optimises and stripifies the three models
void MakeTextures();           // the OpenGL textures of the boulder frames, the jewel and the hero
void ReleaseFontAndSprites();  // before the window goes
void DeleteTextures();         // after the window is gone
