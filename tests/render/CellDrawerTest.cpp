// The cell walk in a real window: culling counts at the zoom limits, boulders drawn as models,
// earth as sprites, empty cells as nothing, and the outline of the cell under the pointer.
// Draws with the game's own sprite sheet and boulder model from the generated run directory.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

}  // namespace
