// The cell walk in a real window: culling counts at the zoom limits, boulders drawn as models,
// earth as sprites, empty cells as nothing, the outline of the cell under the pointer, and
// boulders small on screen drawn as pictures that look like the models.
// Draws with the game's own sprite sheet and boulder model from the generated run directory.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "image/2d/OverlayState.h"
#include "image/Image.h"
#include "platform/window/GlWindow.h"
#include "render/CellDrawer.h"
#include "tests/support/GlTestWindow.h"

namespace {

const std::string kRunDirectory = GRAVLOX_RUN_DIRECTORY;
constexpr int kWidth = 640, kHeight = 480;

class CellDrawerTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kRunDirectory + "/boulder_my2.png")) {
      GTEST_SKIP() << "the game data is not generated in " << kRunDirectory;
    }
    ASSERT_TRUE(window.Open(kWidth, kHeight));
    // The sprite sheet's overlay projection is sized from the game window.
    GlWindow::Instance().width = kWidth;
    GlWindow::Instance().height = kHeight;
    ASSERT_TRUE(sprites.Create((kRunDirectory + "/boulder_my2.png").c_str(), 18, 35, false, true, 0,
                               0, 0, 0));
    ASSERT_TRUE(boulder.LoadObj((kRunDirectory + "/boulder_low.obj").c_str()));
    boulder.hasNormals = false;
    boulder.OptimizeVertexList();
    boulder.Stripify();
    art.boulderMesh = &boulder;
    art.jewelMesh = &boulder;
    art.heroMesh = &boulder;
    art.cellSprites = &sprites;
    cave.SetSize(40, 22);
    cave.cells.assign(40 * 22, CaveCell{});
  }
  void TearDown() override { sprites.Release(); }

  void Fill(uint8_t tile) {
    for (CaveCell& cell : cave.cells) cell.tile = tile;
  }

  // One frame's drawing as the game does it, with the camera centred on the cave.
  CellWalkStats Draw(double zoom, int pointerCell = -1) {
    camera.zoom = zoom;
    camera.KeepInside(kWidth / 2, kHeight / 2);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    sprites.Begin();
    Matrix4 projection = camera.Projection(kWidth / 2, kHeight / 2, cave.height);
    Frustum frustum = LoadView(projection, PlaceLights(camera, PointerTilt{}, cave.height));
    CellWalkView view;
    view.pointerCell = pointerCell;
    CellWalkStats stats = drawer.Draw(cave, frustum, art, view);
    sprites.End();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    return stats;
  }

  static bool IsBlack(uint32_t rgb) { return (rgb & 0xF0F0F0) == 0; }

  GlTestWindow window;
  SpriteSheet sprites;
  Mesh boulder;
  CaveArt art;
  Cave cave;
  Camera camera;
  CellDrawer drawer;
};

TEST_F(CellDrawerTest, ZoomedInMostCellsAreCulled) {
  Fill(Earth);
  CellWalkStats wide = Draw(0.5);
  EXPECT_EQ(wide.culledCount + wide.displayedCount, 880);
  EXPECT_GT(wide.displayedCount, 750);  // the whole cave but a few columns at the sides
  CellWalkStats close = Draw(4.0);
  EXPECT_EQ(close.culledCount + close.displayedCount, 880);
  EXPECT_LT(close.displayedCount, 120);
  EXPECT_GT(close.displayedCount, 12);  // the view's 3.5 rows, with a margin of culling
}

TEST_F(CellDrawerTest, EarthIsASpriteAndEmptyCellsStayBlack) {
  Fill(Earth);
  Draw(1.02);
  EXPECT_FALSE(IsBlack(window.PixelAt(kWidth / 2, kHeight / 2)));
  EXPECT_FALSE(IsBlack(window.PixelAt(30, 30)));
  Fill(Space);
  Draw(1.02);
  EXPECT_TRUE(IsBlack(window.PixelAt(kWidth / 2, kHeight / 2)));
}

TEST_F(CellDrawerTest, BoulderIsDrawnAsALitModelInItsCell) {
  Fill(Space);
  camera.cameraX = 20.5;  // the view centre is the centre of column 20, row 11
  camera.cameraY = 11.5;
  cave.cells[11 * 40 + 20].tile = Boulder;
  Draw(1.02);
  EXPECT_FALSE(IsBlack(window.PixelAt(kWidth / 2, kHeight / 2)));
  const int cellPixels = static_cast<int>(kHeight / (2.0 * 27.0 / 1.02 * 0.26795));
  EXPECT_TRUE(IsBlack(window.PixelAt(kWidth / 2 + 2 * cellPixels, kHeight / 2)));
  EXPECT_TRUE(IsBlack(window.PixelAt(kWidth / 2, kHeight / 2 - 2 * cellPixels)));
}

// A model file that gave no triangles leaves its element drawn as the element's sprite, in its
// own cell, rather than not at all.
TEST_F(CellDrawerTest, AnElementWhoseModelHasNoTrianglesIsDrawnAsItsSprite) {
  const Mesh empty;
  art.boulderMesh = art.jewelMesh = art.heroMesh = &empty;
  camera.cameraX = 20.5;
  camera.cameraY = 11.5;
  const double cellPixels = kHeight / (2.0 * 27.0 / 1.02 * 0.26795);
  for (uint8_t tile : {Boulder, Jewel, Tunko}) {
    Fill(Space);
    cave.cells[11 * 40 + 20].tile = tile;
    Draw(1.02);
    int lit = 0;
    for (int dy = -3; dy <= 3; ++dy) {
      for (int dx = -3; dx <= 3; ++dx) {
        const int x = kWidth / 2 + dx * static_cast<int>(cellPixels / 8);
        const int y = kHeight / 2 + dy * static_cast<int>(cellPixels / 8);
        lit += !IsBlack(window.PixelAt(x, y));
      }
    }
    EXPECT_GT(lit, 10) << "element " << int{tile};
    EXPECT_TRUE(IsBlack(window.PixelAt(kWidth / 2 + 2 * static_cast<int>(cellPixels), kHeight / 2)))
        << "element " << int{tile};
  }
}

TEST_F(CellDrawerTest, CellUnderThePointerIsOutlined) {
  Fill(Space);
  camera.cameraX = 20.5;
  camera.cameraY = 11.5;
  cave.elapsedTicks = 0.0;  // the outline's green part pulses with the ticks; 0 here
  Draw(1.02, 11 * 40 + 20);
  // The left edge of the centre cell runs half a cell left of the window centre.
  const double cellPixels = kHeight / (2.0 * 27.0 / 1.02 * 0.26795);
  int blue = 0;
  for (int dx = -3; dx <= 3; ++dx) {
    uint32_t rgb = window.PixelAt(kWidth / 2 - static_cast<int>(cellPixels / 2) + dx, kHeight / 2);
    if ((rgb & 0xFF) > 0x80 && (rgb >> 16) < 0x40) ++blue;
  }
  EXPECT_GT(blue, 0);
}

// Blending is left out for models only where it changes nothing: a model texture of the
// player's own with see-through texels is still blended over what lies behind it.
TEST_F(CellDrawerTest, ModelsWithSeeThroughTexturesAreStillBlended) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  const uint8_t halfSeen[4 * 4] = {255, 255, 255, 128, 255, 255, 255, 128,
                                   255, 255, 255, 128, 255, 255, 255, 128};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, halfSeen);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  for (unsigned& frame : art.boulderFrameTextures) frame = texture;
  Fill(Space);
  camera.cameraX = 20.5;
  camera.cameraY = 11.5;
  cave.cells[11 * 40 + 20].tile = Boulder;
  auto brightness = [&](bool opaqueModelTextures) {
    art.opaqueModelTextures = opaqueModelTextures;
    Draw(1.02);
    return static_cast<int>(window.PixelAt(kWidth / 2, kHeight / 2) >> 8 & 0xFF);  // green
  };
  const int blended = brightness(false), unblended = brightness(true);
  EXPECT_GT(unblended, 0x40);
  EXPECT_NEAR(blended, unblended / 2, unblended / 8);  // half over the black background
  glDeleteTextures(1, &texture);
}

// ---- Boulders small on screen drawn as pictures of the model ----

// Mean structural similarity of two grey crops (the usual constants, 8 x 8 windows moved by
// 4 pixels): 1 for the same picture, lower as brightness, contrast or structure part.
double Ssim(const std::vector<double>& a, const std::vector<double>& b, int width, int height) {
  constexpr double c1 = (0.01 * 255) * (0.01 * 255), c2 = (0.03 * 255) * (0.03 * 255);
  double sum = 0.0;
  int windows = 0;
  for (int top = 0; top + 8 <= height; top += 4) {
    for (int left = 0; left + 8 <= width; left += 4) {
      double ma = 0, mb = 0, va = 0, vb = 0, cov = 0;
      for (int y = top; y < top + 8; ++y) {
        for (int x = left; x < left + 8; ++x) {
          ma += a[static_cast<size_t>(y * width + x)];
          mb += b[static_cast<size_t>(y * width + x)];
        }
      }
      ma /= 64;
      mb /= 64;
      for (int y = top; y < top + 8; ++y) {
        for (int x = left; x < left + 8; ++x) {
          const double da = a[static_cast<size_t>(y * width + x)] - ma;
          const double db = b[static_cast<size_t>(y * width + x)] - mb;
          va += da * da;
          vb += db * db;
          cov += da * db;
        }
      }
      va /= 63;
      vb /= 63;
      cov /= 63;
      sum += ((2 * ma * mb + c1) * (2 * cov + c2)) / ((ma * ma + mb * mb + c1) * (va + vb + c2));
      ++windows;
    }
  }
  return windows > 0 ? sum / windows : 1.0;
}

class BoulderPicturesTest : public CellDrawerTest {
 protected:
  void SetUp() override {
    CellDrawerTest::SetUp();
    if (IsSkipped()) return;
    // The game's grey roll frames, each boulder at its own angle, every other cell empty.
    for (int frame = 0; frame < kBoulderFrameCount; ++frame) {
      char name[32];
      std::snprintf(name, sizeof name, "/KV_Boulder2_%04i.png", 4 * frame);
      Image image;
      ASSERT_TRUE(image.Load((kRunDirectory + name).c_str())) << name;
      art.boulderFrameTextures[frame] = UploadSheetTexture(image);
    }
    art.opaqueModelTextures = true;
    for (size_t i = 0; i < cave.cells.size(); ++i) {
      CaveCell& cell = cave.cells[i];
      cell.tile = (i % 7 == 3) ? Space : Boulder;
      cell.angle = static_cast<double>((i * 37) % 360);
    }
  }
  void TearDown() override {
    drawer.Release();
    glDeleteTextures(kBoulderFrameCount, art.boulderFrameTextures);
    CellDrawerTest::TearDown();
  }

  // The frame's grey levels (y from the top), drawn with pictures or models.
  std::vector<double> Grey(double zoom, const PointerTilt& tilt, bool pictures,
                           bool* usedPictures = nullptr) {
    camera.zoom = zoom;
    camera.cameraX = 20.5;
    camera.cameraY = 11.5;
    camera.KeepInside(kWidth / 2, kHeight / 2);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    sprites.Begin();
    Matrix4 projection = camera.Projection(kWidth / 2, kHeight / 2, cave.height);
    Frustum frustum = LoadView(projection, PlaceLights(camera, tilt, cave.height));
    CellWalkView view;
    view.cellPixels = camera.CellPixels(kHeight / 2);
    view.boulderPictures = pictures;
    CellWalkStats stats = drawer.Draw(cave, frustum, art, view);
    sprites.End();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    if (usedPictures != nullptr) *usedPictures = stats.boulderPictures;
    std::vector<uint8_t> rgba = window.ReadBackBuffer();
    KeepPicture(rgba, zoom, tilt, pictures);
    std::vector<double> grey(static_cast<size_t>(kWidth * kHeight));
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const uint8_t* p = &rgba[static_cast<size_t>(((kHeight - 1 - y) * kWidth + x) * 4)];
        grey[static_cast<size_t>(y * kWidth + x)] = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
      }
    }
    return grey;
  }

  // GX_KEEP_PICTURES=folder keeps each frame as PNG, to look at side by side.
  static void KeepPicture(const std::vector<uint8_t>& rgba, double zoom, const PointerTilt& tilt,
                          bool pictures) {
    const char* folder = std::getenv("GX_KEEP_PICTURES");
    if (folder == nullptr) return;
    Image image;
    if (!image.Allocate(kWidth, kHeight, 32, GL_RGBA)) return;
    for (int y = 0; y < kHeight; ++y) {
      std::copy_n(&rgba[static_cast<size_t>((kHeight - 1 - y) * kWidth * 4)], kWidth * 4,
                  image.Row(static_cast<uint32_t>(y)));
    }
    char name[160];
    std::snprintf(name, sizeof name, "%s/boulders-zoom%.2f-tilt%+.0f%+.0f-%s.png", folder, zoom,
                  tilt.x, tilt.y, pictures ? "pictures" : "models");
    image.SavePNG(name);
  }

  // A square of the frame, each 2 x 2 pixels averaged: the rock's facets and shading, not the
  // speckle of its texture, which no resampled picture keeps pixel for pixel at this size.
  static std::vector<double> Crop(const std::vector<double>& grey, int left, int top, int size) {
    std::vector<double> crop;
    for (int y = top; y + 1 < top + size; y += 2) {
      for (int x = left; x + 1 < left + size; x += 2) {
        auto at = [&](int dx, int dy) {
          return grey[static_cast<size_t>((y + dy) * kWidth + x + dx)];
        };
        crop.push_back((at(0, 0) + at(1, 0) + at(0, 1) + at(1, 1)) / 4.0);
      }
    }
    return crop;
  }
};

// Crops of boulders at the middle, the edges and the corners of the view, where the model's
// perspective differs most from a picture seen head on, under lights leaning several ways.
TEST_F(BoulderPicturesTest, LookLikeTheModelsWhereACellIsSmall) {
  const PointerTilt tilts[] = {{0.0, 0.0}, {-5.0, -5.0}, {5.0, 3.0}};
  constexpr int kCrop = 96;
  // Measured: 0.85 to 0.99, median 0.94; the least at the view's edges, where the model shows
  // a little of its side.
  constexpr double kLeastSimilarity = 0.75, kLeastMedian = 0.9;
  std::vector<double> similarities;
  const int lefts[] = {0, kWidth / 2 - kCrop / 2, kWidth - kCrop};
  const int tops[] = {0, kHeight / 2 - kCrop / 2, kHeight - kCrop};
  for (double zoom : {0.5, 0.8, 1.02}) {
    for (const PointerTilt& tilt : tilts) {
      bool used = false;
      const std::vector<double> models = Grey(zoom, tilt, false);
      const std::vector<double> pictures = Grey(zoom, tilt, true, &used);
      ASSERT_TRUE(used) << "zoom " << zoom << ": " << camera.CellPixels(kHeight / 2)
                        << " px a cell";
      for (int top : tops) {
        for (int left : lefts) {
          const double similarity = Ssim(Crop(models, left, top, kCrop),
                                         Crop(pictures, left, top, kCrop), kCrop / 2, kCrop / 2);
          similarities.push_back(similarity);
          EXPECT_GE(similarity, kLeastSimilarity) << "zoom " << zoom << ", tilt " << tilt.x << ","
                                                  << tilt.y << ", crop at " << left << "," << top;
        }
      }
    }
  }
  std::sort(similarities.begin(), similarities.end());
  EXPECT_GE(similarities[similarities.size() / 2], kLeastMedian);
}

// Close up, and with `detail = high`, the boulders are the models themselves.
TEST_F(BoulderPicturesTest, CloseUpAndWithHighDetailTheModelsAreDrawn) {
  bool used = true;
  EXPECT_EQ(Grey(4.0, {}, false), Grey(4.0, {}, true, &used));
  EXPECT_FALSE(used);
  Grey(0.5, {}, false, &used);
  EXPECT_FALSE(used);
}

}  // namespace
