// The generated pictures, models and configuration, read back with the game's own loaders:
// the layouts the start-up expects, models within the 16-bit limits, facing and lit as the
// renderer draws them, and the same bytes on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

#include "app/GameConfig.h"
#include "geometry/Mesh.h"
#include "image/Image.h"
#include "tests/tools/GeneratedAssets.h"
#include "tools/art/Boulder.h"
#include "tools/art/ConfigText.h"
#include "tools/art/Sprites.h"

namespace {

const GeneratedAssets& Assets() {
  const GeneratedAssets& assets = GeneratedAssets::Get();
  EXPECT_TRUE(assets.written) << assets.error;
  return assets;
}

std::string FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(ArtAssets, EveryPictureLoadsInTheLayoutTheStartUpExpects) {
  struct Expected {
    const char* name;
    uint32_t width, height, bits;
  };
  const Expected table[] = {
      {"KV_Boulder2_0000.png", 256, 256, 24},
      {"KV_Boulder2_0060.png", 256, 256, 24},
      {"KV_Boulder1_Color_256.png", 256, 256, 24},
      {"Jewel_rainbow_256-col.png", 256, 256, 24},
      {"KV_Tunko_pal1.png", 256, 256, 24},
      {"KV_Tunko_pal3.png", 256, 256, 24},
      {"mini_font.png", 256, 128, 24},
      {"boulder_my2.png", 256, 128, 24},
      {"gravlox_icon.png", 64, 64, 32},
      {"icons/gravlox_16.png", 16, 16, 32},
      {"icons/gravlox_256.png", 256, 256, 32},
  };
  for (const Expected& e : table) {
    Image image;
    ASSERT_TRUE(image.Load(Assets().Path(e.name).c_str())) << e.name;
    EXPECT_EQ(image.width, e.width) << e.name;
    EXPECT_EQ(image.height, e.height) << e.name;
    EXPECT_EQ(image.bitsPerPixel, e.bits) << e.name;
  }
  for (const std::string& name : art::AssetFileNames())
    EXPECT_TRUE(std::filesystem::exists(Assets().Path(name))) << name;
}

TEST(ArtAssets, TheSameFilesOnEveryRun) {
  char pattern[] = "/tmp/gx-art-again-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string again = pattern;
  std::string error;
  ASSERT_TRUE(art::WriteAssets(again, art::kDefaultFontFile, error)) << error;
  for (const std::string& name : art::AssetFileNames())
    EXPECT_EQ(FileBytes(again + "/" + name), FileBytes(Assets().Path(name))) << name;
  std::filesystem::remove_all(again);
}

TEST(ArtAssets, ConfigurationReadsAsShipped) {
  GameConfig config;
  config.LoadFile(Assets().Path("gx.cfg").c_str());
  const art::ShippedColours& colours = art::Colours();
  EXPECT_EQ(config.screenWidth, 1024);
  EXPECT_EQ(config.screenHeight, 768);
  EXPECT_TRUE(config.vsync);
  EXPECT_EQ(config.syncro, 1);
  EXPECT_STREQ(config.caveSet, "gravlox1_real.cav");
  EXPECT_DOUBLE_EQ(config.boulderLightOffset, colours.boulderLightOffset);
  EXPECT_DOUBLE_EQ(config.boulderLightFactor, colours.boulderLightFactor);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(config.boulderPalette[i], colours.boulderPalette[i]) << i;
    EXPECT_EQ(config.jewelPalette[i], colours.jewelPalette[i]) << i;
  }
  for (int i = 0; i < 27; ++i) EXPECT_EQ(config.heroPalette[i], colours.heroPalette[i]) << i;
  EXPECT_EQ(config.sound, 1);
  EXPECT_EQ(config.soundVolume, 80);
  EXPECT_TRUE(config.menu);
  EXPECT_TRUE(config.hudScaleAuto);
  EXPECT_TRUE(config.detailAuto);
  // Every setting line is explained by the comment line above it.
  std::ifstream file(Assets().Path("gx.cfg"));
  std::string line, previous;
  int settings = 0;
  while (std::getline(file, line)) {
    EXPECT_LE(line.size(), static_cast<size_t>(GameConfig::kMaxLineLength)) << line;
    if (!line.empty() && line[0] != ';') {
      ++settings;
      EXPECT_EQ(previous.rfind(';', 0), 0u) << "no comment above: " << line;
    }
    previous = line;
  }
  EXPECT_EQ(settings, 13);
}

// ---- Models ----

struct Built {
  Mesh mesh;
  Vector3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
};

// Reads, welds and strips a model as the start-up does.
void Build(const char* name, bool withNormals, Built& built) {
  ASSERT_TRUE(built.mesh.LoadObj(Assets().Path(name).c_str())) << name;
  built.mesh.hasNormals = withNormals;
  built.mesh.OptimizeVertexList();
  built.mesh.Stripify();
  for (const Vector3& p : built.mesh.positions) {
    built.low = Vector3{std::fmin(built.low.x, p.x), std::fmin(built.low.y, p.y),
                        std::fmin(built.low.z, p.z)};
    built.high = Vector3{std::fmax(built.high.x, p.x), std::fmax(built.high.y, p.y),
                         std::fmax(built.high.z, p.z)};
  }
}

TEST(ArtAssets, ModelsWeldWithinTheLimitsAndFillAboutOneCell) {
  struct Expected {
    const char* name;
    bool normals;
    bool smooth;  // flat facets share no corners; smooth surfaces do
  };
  for (const Expected& e :
       {Expected{"boulder_low.obj", false, true}, Expected{"jewel_rain4.obj", true, false},
        Expected{"tunko4.obj", true, true}}) {
    Built built;
    Build(e.name, e.normals, built);
    const Mesh& mesh = built.mesh;
    EXPECT_GT(mesh.faceCount, 20) << e.name;
    // The reader takes lines of at most 99 characters; every face line reaches it whole.
    std::ifstream file(Assets().Path(e.name));
    int faceLines = 0;
    for (std::string line; std::getline(file, line);) {
      EXPECT_LT(line.size(), 100u) << e.name;
      faceLines += line.rfind("f ", 0) == 0;
    }
    EXPECT_EQ(mesh.faceCount, faceLines) << e.name;
    EXPECT_EQ(mesh.listIndexCount, 3 * mesh.faceCount) << e.name;
    EXPECT_LE(mesh.listIndexCount, Mesh::kMaxListIndices) << e.name;
    EXPECT_LE(mesh.vertexCount, 65536) << e.name;
    if (e.smooth) {
      EXPECT_LT(mesh.vertexCount, mesh.listIndexCount / 3) << e.name << ": corners not shared";
    }
    EXPECT_LE(mesh.vertexCount, mesh.listIndexCount) << e.name;
    EXPECT_GT(mesh.stripIndexCount, 0) << e.name;
    const float width = built.high.x - built.low.x, height = built.high.y - built.low.y;
    EXPECT_GT(width, 0.55f) << e.name;
    EXPECT_LE(width, 1.0f) << e.name;
    EXPECT_GT(height, 0.8f) << e.name;
    EXPECT_LE(height, 1.0f) << e.name;
    EXPECT_NEAR((built.high.y + built.low.y) / 2, 0.0f, 0.1f) << e.name << ": not centred";
    for (const Vector2& t : mesh.texCoords) {
      EXPECT_GE(t.x, -0.2f) << e.name;
      EXPECT_LE(t.x, 1.2f) << e.name;
    }
  }
}

TEST(ArtAssets, TheRockWeldsToOneVertexPerPointOfItsShell) {
  Built built;
  Build("boulder_low.obj", false, built);
  EXPECT_EQ(built.mesh.vertexCount, built.mesh.positionCount);
  EXPECT_EQ(built.mesh.VertexStride(), 20);
}

// Faces wind counter-clockwise seen from outside, so back-face culling keeps the outside: the
// winding's normal agrees with the normals the file gives the corners.
TEST(ArtAssets, LitModelsWindOutwardAndTheHeroFacesTheViewer) {
  for (const char* name : {"jewel_rain4.obj", "tunko4.obj"}) {
    Mesh mesh;
    ASSERT_TRUE(mesh.LoadObj(Assets().Path(name).c_str()));
    int disagreeing = 0;
    for (const MeshFace& face : mesh.faces) {
      const Vector3& a = mesh.positions[face.corners[0].position];
      const Vector3& b = mesh.positions[face.corners[1].position];
      const Vector3& c = mesh.positions[face.corners[2].position];
      const Vector3 u{b.x - a.x, b.y - a.y, b.z - a.z}, v{c.x - a.x, c.y - a.y, c.z - a.z};
      const Vector3 winding{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
      const Vector3& n = mesh.normals[face.corners[0].normal];
      if (winding.x * n.x + winding.y * n.y + winding.z * n.z <= 0.0f) ++disagreeing;
    }
    EXPECT_EQ(disagreeing, 0) << name;
  }
  Built hero;
  Build("tunko4.obj", true, hero);
  EXPECT_GT(hero.high.z, -hero.low.z + 0.02f) << "nose, eyes and lamp stand out at the front";
  EXPECT_LT(hero.low.y, -0.45f) << "feet at the bottom of the cell";
}

// ---- Boulder frames ----

// The angle (degrees, counter-clockwise from +x, y up) of the brightness-weighted centre of a
// shading frame around the texture's middle.
double BrightSide(const Image& frame) {
  double sx = 0, sy = 0;
  for (uint32_t y = 0; y < frame.height; ++y) {
    for (uint32_t x = 0; x < frame.width; ++x) {
      const double v = frame.Row(y)[x * 3];
      sx += v * (x + 0.5 - frame.width / 2.0);
      sy += v * (frame.height / 2.0 - y - 0.5);
    }
  }
  return std::atan2(sy, sx) * 180.0 / M_PI;
}

double AngleBetween(double a, double b) {
  double d = std::fmod(a - b + 540.0, 360.0) - 180.0;
  return std::fabs(d);
}

// The renderer rolls the model by -22k degrees for frame k: turned back by that roll, every
// frame's bright side is where the light stands on screen.
TEST(ArtAssets, BoulderFramesKeepTheLightFixedOnScreen) {
  const glm::vec3 light = art::ScreenLightDirection();
  const double screenLight = std::atan2(light.y, light.x) * 180.0 / M_PI;
  for (int k = 0; k < art::kBoulderFrameCount; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "KV_Boulder2_%04i.png", 4 * k);
    Image frame;
    ASSERT_TRUE(frame.Load(Assets().Path(name).c_str()));
    const double onScreen = BrightSide(frame) - art::kBoulderFrameDegrees * k;
    EXPECT_LT(AngleBetween(onScreen, screenLight), 30.0) << name << " lit from " << onScreen;
  }
}

TEST(ArtAssets, BoulderFramesAreLitFromTheColourTexture) {
  Image colour, frame;
  ASSERT_TRUE(colour.Load(Assets().Path("KV_Boulder1_Color_256.png").c_str()));
  ASSERT_TRUE(frame.Load(Assets().Path("KV_Boulder2_0000.png").c_str()));
  const art::ShippedColours& c = art::Colours();
  EXPECT_TRUE(colour.ApplyPalette(c.boulderPalette[0], c.boulderPalette[1], c.boulderPalette[2],
                                  c.boulderPalette[3], c.boulderPalette[4], c.boulderPalette[5],
                                  c.boulderPalette[6], c.boulderPalette[7], c.boulderPalette[8],
                                  false));
  EXPECT_TRUE(frame.ApplyLightBack(colour, static_cast<int>(c.boulderLightOffset),
                                   static_cast<float>(c.boulderLightFactor)));
  // The lit side comes out bright stone, the far side dark but not black.
  const uint8_t* lit = frame.Row(70) + 180 * 3;
  const uint8_t* shaded = frame.Row(190) + 70 * 3;
  EXPECT_GT(lit[0] + lit[1] + lit[2], 3 * 120);
  EXPECT_LT(shaded[0] + shaded[1] + shaded[2], lit[0] + lit[1] + lit[2]);
  EXPECT_GT(shaded[0] + shaded[1] + shaded[2], 3 * 10);
  EXPECT_GE(lit[0], lit[2]) << "stone is warm, not blue";
}

}  // namespace

namespace {

// The renderer scrolls the jewel texture by 1.5 of its height per cycle and then jumps back:
// the picture must repeat every half height (and wrap sideways) for the jump not to show.
TEST(ArtAssets, TheRainbowRepeatsEveryHalfHeightAndWrapsSideways) {
  Image rainbow;
  ASSERT_TRUE(rainbow.Load(Assets().Path("Jewel_rainbow_256-col.png").c_str()));
  const uint32_t half = rainbow.height / 2;
  int largest = 0, seam = 0;
  for (uint32_t y = 0; y < half; ++y) {
    for (uint32_t x = 0; x < rainbow.width * 3; ++x)
      largest = std::max(largest, std::abs(rainbow.Row(y)[x] - rainbow.Row(y + half)[x]));
    const uint8_t* row = rainbow.Row(y);
    for (int c = 0; c < 3; ++c)
      seam = std::max(seam, std::abs(row[c] - row[(rainbow.width - 1) * 3 + c]));
  }
  EXPECT_LE(largest, 2);
  EXPECT_LE(seam, 40) << "left and right edges meet";
}

}  // namespace

namespace {

// Walls, ground and the other cell-filling elements cover their whole cell once black is keyed
// out; the creatures, bursts and models' stand-ins show the cave behind their corners.
TEST(ArtAssets, SpritesFillTheirCellOrLetTheCaveShowRoundThem) {
  Image sheet;
  ASSERT_TRUE(sheet.Load(Assets().Path("boulder_my2.png").c_str()));
  ASSERT_TRUE(sheet.MakeColorKeyAlpha(0, 0, 0, 0));
  auto alphaAt = [&](int index, int x, int y) {
    const art::SpritePlace place = art::SpritePlaceOnSheet(index);
    return sheet.Row(static_cast<uint32_t>(place.y + y))[(place.x + x) * 4 + 3];
  };
  const int filling[] = {1, 2, 3, 4, 5, 10, 11, 17};  // earth, walls, exit, amoeba, entrance
  for (int index : filling) {
    int transparent = 0;
    for (int y = 0; y < art::kSpriteSize; ++y)
      for (int x = 0; x < art::kSpriteSize; ++x) transparent += alphaAt(index, x, y) == 0;
    EXPECT_EQ(transparent, 0) << "sprite " << index;
  }
  const int free[] = {6, 7, 8, 9, 13, 14, 15, 16};
  for (int index : free) {
    EXPECT_EQ(alphaAt(index, 0, 0) + alphaAt(index, 31, 0), 0) << "sprite " << index;
    int opaque = 0;
    for (int y = 0; y < art::kSpriteSize; ++y)
      for (int x = 0; x < art::kSpriteSize; ++x) opaque += alphaAt(index, x, y) != 0;
    EXPECT_GT(opaque, 200) << "sprite " << index << " shows too little";
  }
}

// Every element looks different from every other: no two sprites are near copies.
TEST(ArtAssets, EveryElementHasItsOwnPicture) {
  Image sheet;
  ASSERT_TRUE(sheet.Load(Assets().Path("boulder_my2.png").c_str()));
  auto difference = [&](int a, int b) {
    const art::SpritePlace pa = art::SpritePlaceOnSheet(a), pb = art::SpritePlaceOnSheet(b);
    double sum = 0;
    for (int y = 0; y < art::kSpriteSize; ++y)
      for (int x = 0; x < art::kSpriteSize * 3; ++x)
        sum += std::abs(sheet.Row(static_cast<uint32_t>(pa.y + y))[pa.x * 3 + x] -
                        sheet.Row(static_cast<uint32_t>(pb.y + y))[pb.x * 3 + x]);
    return sum / (art::kSpriteSize * art::kSpriteSize * 3);
  };
  for (int a = 1; a < art::kSpriteCount; ++a)
    for (int b = a + 1; b < art::kSpriteCount; ++b)
      EXPECT_GT(difference(a, b), 20.0) << "sprites " << a << " and " << b;
}

}  // namespace
