// Start-up's report and assets, in the order start-up needs them.
#include "app/StartupAssets.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>

#include "geometry/VertexKernels.h"
#include "image/2d/OverlayState.h"
#include "platform/core/ProgramFolders.h"
#include "platform/core/SystemReport.h"

namespace {

constexpr const char* kHudFontFile = "mini_font.png";
constexpr const char* kCellSpritesFile = "boulder_my2.png";
constexpr int kCellSpriteCount = 18;  // one per element code
constexpr int kCellSpriteBand = 35;   // pixels from one band of sprites to the next
constexpr int kFontGlyphBand = 12;

void ApplyPalette(Image& image, const int32_t weights[9], bool normalise) {
  image.ApplyPalette(weights[0], weights[1], weights[2], weights[3], weights[4], weights[5],
                     weights[6], weights[7], weights[8], normalise);
}

// A texture object from an image, linear filters, no mipmaps. An image that failed to load
// gives an empty texture, so what it would show is drawn untextured.
unsigned MakeTexture(const Image& image) {
  return UploadSheetTexture(image);
}

void LoadModel(Mesh& mesh, const char* fileName, bool withNormals) {
  mesh.LoadObj(DataFile(fileName).c_str());
  if (!withNormals) mesh.hasNormals = false;
  mesh.OptimizeVertexList();
  mesh.Stripify();
}

}  // namespace

GameAssets& GameAssets::Instance() {
  // Made once and never freed: the pictures and models live until the process ends.
  static GameAssets* assets = new GameAssets;
  return *assets;
}

CaveArt GameAssets::Art() {
  CaveArt art;
  art.boulderMesh = &boulderMesh;
  art.boulderFarMesh = &boulderFarMesh;
  art.jewelMesh = &jewelMesh;
  art.heroMesh = &heroMesh;
  for (int k = 0; k < kBoulderFrameCount; ++k)
    art.boulderFrameTextures[k] = boulderFrameTextures[k];
  art.jewelTexture = jewelTexture;
  art.heroTexture = heroTexture;
  art.cellSprites = &cellSprites;
  auto opaque = [](const Image& image) {
    return image.bitsPerPixel != 32 && image.bitsPerPixel != 16;
  };
  art.opaqueModelTextures = opaque(jewelImage) && opaque(heroLayerImages[0]);
  for (const Image& frame : boulderFrameImages) art.opaqueModelTextures &= opaque(frame);
  return art;
}

void WriteSystemReport() {
  LogSystemReport();
  BenchmarkVertexKernels();
}

bool CreateFontAndSprites(const char** failedFile) {
  GameAssets& assets = GameAssets::Instance();
  if (!assets.hudFont.Create(DataFile(kHudFontFile).c_str(), kFontGlyphBand, true, true, 0, 0, 0,
                             0)) {
    *failedFile = kHudFontFile;
    return false;
  }
  if (!assets.cellSprites.Create(DataFile(kCellSpritesFile).c_str(), kCellSpriteCount,
                                 kCellSpriteBand, false, true, 0, 0, 0, 0)) {
    *failedFile = kCellSpritesFile;
    return false;
  }
  return true;
}

void PrepareTextureImages(const GameConfig& config) {
  GameAssets& assets = GameAssets::Instance();
  for (int k = 0; k < kBoulderFrameCount; ++k) {
    char fileName[32];
    std::snprintf(fileName, sizeof(fileName), "KV_Boulder2_%04i.png", 4 * k);
    assets.boulderFrameImages[k].Load(DataFile(fileName).c_str());
  }
  if (assets.boulderColourImage.Load(DataFile("KV_Boulder1_Color_256.png").c_str())) {
    ApplyPalette(assets.boulderColourImage, config.boulderPalette, false);
  }
  if (assets.jewelImage.Load(DataFile("Jewel_rainbow_256-col.png").c_str())) {
    ApplyPalette(assets.jewelImage, config.jewelPalette, true);
  }
  static constexpr const char* kHeroLayerFiles[3] = {"KV_Tunko_pal1.png", "KV_Tunko_pal2.png",
                                                     "KV_Tunko_pal3.png"};
  for (int layer = 0; layer < 3; ++layer) {
    if (assets.heroLayerImages[layer].Load(DataFile(kHeroLayerFiles[layer]).c_str())) {
      ApplyPalette(assets.heroLayerImages[layer], config.heroPalette + 9 * layer, false);
    }
  }
  Image& hero = assets.heroLayerImages[0];
  hero.AddTexture(assets.heroLayerImages[1]);
  hero.AddTexture(assets.heroLayerImages[2]);
  // Each grey frame takes the rock's colour: the frames show the coloured boulder at its angles.
  const int lightOffset = static_cast<int>(std::trunc(config.boulderLightOffset));
  const float lightFactor = static_cast<float>(config.boulderLightFactor);
  for (Image& frame : assets.boulderFrameImages) {
    frame.ApplyLightBack(assets.boulderColourImage, lightOffset, lightFactor);
  }
}

void LoadModels() {
  GameAssets& assets = GameAssets::Instance();
  LoadModel(assets.boulderMesh, "boulder_low.obj", false);  // drawn without normals
  // Zoomed out a boulder is some twenty pixels wide: a quarter of its triangles, no vertex
  // further than 3% of its size (under a pixel there) from the full rock, shows the same rock.
  assets.boulderFarMesh =
      assets.boulderMesh.Simplified(assets.boulderMesh.listIndexCount / 12, 0.03f);
  LoadModel(assets.jewelMesh, "jewel_rain4.obj", true);
  LoadModel(assets.heroMesh, "tunko4.obj", true);
}

void MakeTextures() {
  GameAssets& assets = GameAssets::Instance();
  for (int k = 0; k < kBoulderFrameCount; ++k) {
    assets.boulderFrameTextures[k] = MakeTexture(assets.boulderFrameImages[k]);
  }
  assets.jewelTexture = MakeTexture(assets.jewelImage);
  assets.heroTexture = MakeTexture(assets.heroLayerImages[0]);
}

void ReleaseFontAndSprites() {
  GameAssets& assets = GameAssets::Instance();
  assets.hudFont.Release();
  assets.cellSprites.Release();
}

void DeleteTextures() {
  GameAssets& assets = GameAssets::Instance();
  glDeleteTextures(kBoulderFrameCount, assets.boulderFrameTextures);
  glDeleteTextures(1, &assets.jewelTexture);
  glDeleteTextures(1, &assets.heroTexture);
}
