// The generated art in a real window, made ready as the start-up does it (cut by the font and
// sprite cutters, recoloured and lit with the shipped gx.cfg) and drawn as the cells are drawn:
// the cutters find every glyph and sprite, and the picture shows what a player should see.
#include <GL/glu.h>
#include <SDL_opengl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>

#include "geometry/Mesh.h"
#include "image/2d/OverlayState.h"
#include "image/2d/SpriteSheet.h"
#include "image/2d/TextureFont.h"
#include "image/Image.h"
#include "platform/window/GlWindow.h"
#include "render/CellDrawer.h"
#include "tests/tools/GeneratedAssets.h"
#include "tests/window/KeepVideo.h"
#include "tools/art/ConfigText.h"
#include "tools/art/Font.h"
#include "tools/art/Sprites.h"

namespace {

// Opens one GL window for the whole suite and checks the generated art in three ways: the font
// cutter against the widths the sheet maker reports, the sprite cutter against fixed cell sizes,
// and a drawn scene against the colours read back from it. For the scene, GameArt loads,
// recolours, lights and uploads the files, DrawCell draws each SceneCell, and ReadFrame copies the
// back buffer. PixelOf then turns world points into the pixels to test. It repeats the projection
// of SetCamera, so the two must change together.
constexpr int kWidth = 640, kHeight = 480;

// Element codes drawn in the scene.
enum Element {
  // The values double as sprite numbers: DrawCell passes the tile straight to the sheet, so they
  // must follow the order of the pictures in boulder_my2.png.
  kEarth = 1,
  kBrick = 2,
  kMagic = 3,
  kExit = 4,
  kSteel = 5,
  kFirefly = 6,
  kButterfly = 7,
  kBoulder = 8,
  kJewel = 9,
  kExpanding = 10,
  kAmoeba = 11,
  kSlime = 12,
  kExplosion = 13,
  kJewelBurst = 14,
  kBirth = 15,
  kTunko = 16,
  kEntrance = 17
};

class ArtInGame : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(GeneratedAssets::Get().written) << GeneratedAssets::Get().error;
    ASSERT_TRUE(KeepVideoUp());
    GlWindow& window = GlWindow::Instance();
    ASSERT_TRUE(window.Create("Gravlox", kWidth, kHeight, 8, 8, 8, 8, 32, 8, false, 0));
    ASSERT_TRUE(window.Init2DMode());
  }
  static void TearDownTestSuite() {
    // SetUpTestSuite may have stopped at an assertion before a window existed, so there may be
    // nothing to destroy.
    if (GlWindow::Instance().window != nullptr) GlWindow::Instance().Destroy();
  }
  static std::string Path(const char* name) { return GeneratedAssets::Get().Path(name); }
};

TEST_F(ArtInGame, TheFontCutterFindsEveryGlyphAtItsWidth) {
  art::FontSheet expected;
  std::string error;
  ASSERT_TRUE(art::MakeFontSheet(art::kDefaultFontFile, expected, error)) << error;
  TextureFont font;
  ASSERT_TRUE(font.Create(Path("mini_font.png").c_str(), 12, true, true, 0, 0, 0, 0));
  // Glyph 0 is the space, character 32, so 'W' (87) has index 55.
  for (int i = 0; i < art::kGlyphCount; ++i)
    EXPECT_EQ(font.glyphWidth[i], expected.widths[i]) << "character " << i + 32;
  EXPECT_GT(font.glyphWidth['W' - 32], font.glyphWidth['i' - 32]) << "a proportional font";
  for (char digit = '1'; digit <= '9'; ++digit)  // counters keep their place as they change
    EXPECT_EQ(font.glyphWidth[digit - 32], font.glyphWidth['0' - 32]) << digit;
  font.Release();
}

TEST_F(ArtInGame, TheSpriteCutterFindsEighteenFullCells) {
  SpriteSheet sheet;
  ASSERT_TRUE(sheet.Create(Path("boulder_my2.png").c_str(), 18, 35, false, true, 0, 0, 0, 0));
  for (int i = 0; i < art::kSpriteCount; ++i) {
    EXPECT_EQ(sheet.width[i], 32) << "sprite " << i;
    EXPECT_EQ(sheet.height[i], 33) << "sprite " << i;
  }
  sheet.Release();
}

// ---- The scene ----

void ApplyMatrix(Image& image, const int* w, bool normalise) {
  image.ApplyPalette(w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8], normalise);
}

// Textures and models made ready as the start-up does, with the shipped colours.
struct GameArt {
  std::array<Image, 16> frames;
  Image boulderColour, jewelImage;
  std::array<Image, 3> heroLayers;
  std::array<GLuint, 16> frameTextures{};
  GLuint jewelTexture = 0, heroTexture = 0;
  Mesh boulder, jewel, hero;
  TextureFont font;
  SpriteSheet sprites;

  // Works in a fixed order: recolour, combine or light, then upload, because the textures are made
  // from the images as they stand at that moment. Stops with false at the first file that does not
  // load.
  bool Make() {
    const art::ShippedColours& c = art::Colours();
    if (!font.Create(GeneratedAssets::Get().Path("mini_font.png").c_str(), 12, true, true, 0, 0, 0,
                     0))
      return false;
    if (!sprites.Create(GeneratedAssets::Get().Path("boulder_my2.png").c_str(), 18, 35, false, true,
                        0, 0, 0, 0))
      return false;
    for (int k = 0; k < 16; ++k) {
      char name[32];
      // Frame files are numbered in steps of four: k = 1 reads 0004 and k = 15 reads 0060.
      std::snprintf(name, sizeof name, "KV_Boulder2_%04i.png", 4 * k);
      if (!frames[k].Load(GeneratedAssets::Get().Path(name).c_str())) return false;
    }
    if (!boulderColour.Load(GeneratedAssets::Get().Path("KV_Boulder1_Color_256.png").c_str()))
      return false;
    ApplyMatrix(boulderColour, c.boulderPalette, false);
    if (!jewelImage.Load(GeneratedAssets::Get().Path("Jewel_rainbow_256-col.png").c_str()))
      return false;
    ApplyMatrix(jewelImage, c.jewelPalette, true);
    for (int layer = 0; layer < 3; ++layer) {
      const std::string name = "KV_Tunko_pal" + std::to_string(layer + 1) + ".png";
      if (!heroLayers[layer].Load(GeneratedAssets::Get().Path(name).c_str())) return false;
      // heroPalette holds three 3x3 matrices end to end; layer 2 uses entries 18 to 26.
      ApplyMatrix(heroLayers[layer], c.heroPalette + 9 * layer, false);
    }
    // Each layer needed its own matrix first; from here on layer 0 stands for the whole hero and
    // is the one uploaded.
    heroLayers[0].AddTexture(heroLayers[1]);
    heroLayers[0].AddTexture(heroLayers[2]);
    // Needs boulderColour already recoloured, since the lit frames take their stone colour from
    // it.
    for (Image& frame : frames)
      frame.ApplyLightBack(boulderColour, static_cast<int>(c.boulderLightOffset),
                           static_cast<float>(c.boulderLightFactor));
    for (auto [mesh, name] :
         {std::pair{&boulder, "boulder_low.obj"}, std::pair{&jewel, "jewel_rain4.obj"},
          std::pair{&hero, "tunko4.obj"}}) {
      if (!mesh->LoadObj(GeneratedAssets::Get().Path(name).c_str())) return false;
      // Cleared before welding so that corners differing just in their normal become one vertex;
      // DrawCell supplies a single normal for the whole rock instead.
      if (mesh == &boulder) mesh->hasNormals = false;
      mesh->OptimizeVertexList();
      mesh->Stripify();
    }
    for (int k = 0; k < 16; ++k) frameTextures[k] = UploadSheetTexture(frames[k]);
    jewelTexture = UploadSheetTexture(jewelImage);
    heroTexture = UploadSheetTexture(heroLayers[0]);
    return true;
  }
  // Needs the GL context, so it has to run before TearDownTestSuite destroys the window.
  void Release() {
    font.Release();
    sprites.Release();
    glDeleteTextures(16, frameTextures.data());
    glDeleteTextures(1, &jewelTexture);
    glDeleteTextures(1, &heroTexture);
  }
};

// One cell of the scene: an element at (column, row from the bottom) with its angle.
struct SceneCell {
  int column, row, tile;
  float angle;  // boulder roll, jewel scroll phase or hero heading
};

constexpr float kCameraX = 4.5f, kCameraY = 2.5f, kCameraDistance = 12.9f;

// The renderer's own per-frame state (materials, lights, culling, depth), then a clear.
void SetFrameState(const SpriteSheet& sprites) {
  SetCellPassState(sprites);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The camera as the game builds it, in front of the scene's middle, and the two lights.
void SetCamera() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(30.0, static_cast<double>(kWidth) / kHeight, 0.2, 2000.0);
  // The camera goes into the projection matrix, which leaves the modelview matrix free to hold
  // world coordinates; the lights below and PixelOf both depend on that.
  glTranslatef(0, 0, -kCameraDistance);
  glTranslatef(-kCameraX, -kCameraY, 0);
  // With distance 12.9 the zoom is 2.09 and its root 1.45, which puts light 0 about 2.8 in front
  // of the scene and light 1 about 27.6 to the right, up and forward.
  const float zoom = 27.0f / kCameraDistance, far = 40.0f / std::sqrt(zoom);
  const GLfloat light0[] = {kCameraX, kCameraY, 4.0f / std::sqrt(zoom), 1};
  const GLfloat light1[] = {kCameraX + far, kCameraY + far, far, 1};
  glMatrixMode(GL_MODELVIEW);
  // GL transforms a light position by the modelview matrix current at the glLightfv call, so it
  // must be identity here for the positions to count as world coordinates.
  glLoadIdentity();
  glLightfv(GL_LIGHT0, GL_POSITION, light0);
  glLightfv(GL_LIGHT1, GL_POSITION, light1);
}

// Each call starts unlit and each model branch turns its light off again, so the order of cells
// does not change how a later one is lit.
void DrawCell(GameArt& art, const SceneCell& cell) {
  const float x = static_cast<float>(cell.column), y = static_cast<float>(cell.row);
  glColor4f(1, 1, 1, 1);
  glDisable(GL_LIGHTING);
  if (cell.tile == kBoulder) {
    // Rounds the roll to the nearest 22 degree frame: 88 gives floor(99 / 22) = 4 and 270 gives
    // floor(281 / 22) = 12. The mask wraps 16 back to frame 0, and a small negative roll such as
    // -22 to frame 15.
    const int frame = static_cast<int>(std::floor((cell.angle + 11.0f) / 22.0f)) & 15;
    glBindTexture(GL_TEXTURE_2D, art.frameTextures[frame]);
    glEnable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
    glEnable(GL_TEXTURE_2D);
    glNormal3f(0, 0, 1);  // the rock carries no normals: its light is in the frames
    // The model turns by the full angle, not by the frame's rounded one; the light painted into
    // the frame is turned the other way, so it stays put on screen.
    art.boulder.Draw(x + 0.5, y + 0.5, 0, 1, 0, -cell.angle);
    glDisable(GL_LIGHT1);
  } else if (cell.tile == kJewel) {
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    // The angle is a phase here: 0.3 moves the picture by 0.45 of its height.
    glTranslatef(0, cell.angle * 1.5f, 0);
    glTranslatef(-0.5f, -0.5f, 0);
    glMatrixMode(GL_MODELVIEW);
    glBindTexture(GL_TEXTURE_2D, art.jewelTexture);
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHT0);
    art.jewel.Draw(x + 0.5, y + 0.5, 0, 1, 0, 0);
    // Without this reset the scroll would also shift the texture coordinates of the cells drawn
    // after the jewel.
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_LIGHT0);
  } else if (cell.tile == kTunko) {
    glBindTexture(GL_TEXTURE_2D, art.heroTexture);
    glEnable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
    glEnable(GL_TEXTURE_2D);
    art.hero.Draw(x + 0.5, y + 0.5, 0, 1, cell.angle, 0);
    glDisable(GL_LIGHT1);
  } else {
    // The scale makes a 32 pixel sprite one world unit wide, the size of a cell.
    art.sprites.Draw(x, y, 1.0f / 32.0f, cell.tile, 0.0f);
  }
  // The model branches bound their own textures, so the sheet is put back for the next sprite.
  art.sprites.Bind();
}

// Five full rows of nine: the two upper ones show each element once, apart from earth, which fills
// the last place; row 2 shows the models at different angles, and rows 1 and 0 are plain earth and
// steel to measure against.
std::vector<SceneCell> Scene() {
  std::vector<SceneCell> cells;
  const int top[] = {kEarth,   kBrick,     kMagic,     kExit,  kSteel,
                     kFirefly, kButterfly, kExpanding, kAmoeba};
  const int second[] = {kSlime,   kExplosion, kJewelBurst, kBirth, kEntrance,
                        kBoulder, kJewel,     kTunko,      kEarth};
  for (int c = 0; c < 9; ++c) {
    cells.push_back({c, 4, top[c], 0});
    cells.push_back({c, 3, second[c], 0});
    cells.push_back({c, 1, kEarth, 0});
    cells.push_back({c, 0, kSteel, 0});
  }
  // 88 and 176 are exact multiples of the 22 degree frame step; 270 falls between two frames and
  // draws frame 12, made for 264.
  const SceneCell models[] = {{0, 2, kBoulder, 0}, {1, 2, kBoulder, 88}, {2, 2, kBoulder, 176},
                              {3, 2, kJewel, 0},   {4, 2, kJewel, 0.3f}, {5, 2, kTunko, 0},
                              {6, 2, kTunko, 90},  {7, 2, kTunko, -90},  {8, 2, kBoulder, 270}};
  cells.insert(cells.end(), std::begin(models), std::end(models));
  return cells;
}

// Window pixel (x right, y down from the top) of a world point, through the scene's camera.
struct Pixel {
  int x, y;
};
// Builds the projection on GL's own matrix stack and reads it back, so the context must be
// current. The caller's projection is restored, but the matrix mode is left at modelview.
Pixel PixelOf(double wx, double wy) {
  GLdouble model[16], projection[16], px, py, pz;
  GLint viewport[4];
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  gluPerspective(30.0, static_cast<double>(kWidth) / kHeight, 0.2, 2000.0);
  glTranslatef(0, 0, -kCameraDistance);
  glTranslatef(-kCameraX, -kCameraY, 0);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  // Indexes 0, 5, 10 and 15 are the diagonal: an identity matrix, as the camera lies wholly in the
  // projection.
  for (int i = 0; i < 16; ++i) model[i] = (i % 5 == 0) ? 1.0 : 0.0;
  glGetIntegerv(GL_VIEWPORT, viewport);
  gluProject(wx, wy, 0.0, model, projection, viewport, &px, &py, &pz);
  // gluProject counts y up from the bottom, while Frame stores the top row first.
  return {static_cast<int>(px), kHeight - 1 - static_cast<int>(py)};
}

struct Frame {
  std::vector<uint8_t> rgb;  // top row first
  const uint8_t* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * kWidth + x) * 3]; }
  // Mean brightness (0..255) of a box around a pixel, and how many of its pixels pass a test.
  template <typename Test>
  int Count(Pixel centre, int half, Test test) const {
    // Looks at a square of 2 * half + 1 pixels a side, 625 pixels for half = 12. At does no bounds
    // check, so the square must lie inside the picture.
    int n = 0;
    for (int y = centre.y - half; y <= centre.y + half; ++y)
      for (int x = centre.x - half; x <= centre.x + half; ++x)
        if (test(At(x, y))) ++n;
    return n;
  }
  double Brightness(Pixel centre, int half) const {
    double sum = 0;
    int n = 0;
    for (int y = centre.y - half; y <= centre.y + half; ++y)
      for (int x = centre.x - half; x <= centre.x + half; ++x, ++n)
        sum += (At(x, y)[0] + At(x, y)[1] + At(x, y)[2]) / 3.0;
    return sum / n;
  }
};

Frame ReadFrame() {
  Frame frame;
  std::vector<uint8_t> bottomUp(static_cast<size_t>(kWidth) * kHeight * 3);
  // Rows are packed without padding, which the index arithmetic in the copy below relies on at any
  // width.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // The scene is read before any buffer swap, as a swap would leave the back buffer's contents
  // undefined.
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
  frame.rgb.resize(bottomUp.size());
  // GL returns the bottom row first, so row 0 is copied from row 479.
  for (int y = 0; y < kHeight; ++y)
    std::copy_n(&bottomUp[static_cast<size_t>(kHeight - 1 - y) * kWidth * 3], kWidth * 3,
                &frame.rgb[static_cast<size_t>(y) * kWidth * 3]);
  return frame;
}

TEST_F(ArtInGame, TheSceneShowsLitModelsSpritesAndText) {
  GameArt art;
  ASSERT_TRUE(art.Make());
  SetFrameState(art.sprites);
  art.sprites.Begin();
  SetCamera();
  for (const SceneCell& cell : Scene()) DrawCell(art, cell);
  art.sprites.End();
  // The text comes after the cells so that it lies over the picture.
  art.font.Begin();
  glColor4f(0.8f, 0.9f, 1.0f, 1.0f);
  art.font.Print(80, 6, 1.4f, "JEWELS: %.3i/%.3i", 3, 10);
  art.font.Print(300, 6, 1.4f, "SCORE:%.6i", 1250);
  art.font.Print(480, 6, 1.4f, "CAVE %c/%x  TIME=%i", 'A', 1, 150);
  art.font.Print(2, 2, 1.0f, "FPS: %3.1f", 60.0);
  art.font.End();
  glFinish();
  const Frame frame = ReadFrame();
  // Saved before the checks, so that a scene that fails them can still be looked at.
  if (const char* folder = std::getenv("GRAVLOX_ART_PREVIEW")) {
    GlWindow::Instance().SaveScreenshot(0, 0, kWidth, kHeight, false,
                                        (std::string(folder) + "/art_scene.png").c_str());
  }

  // Every rolled boulder is lit from the upper right on screen, whatever its angle.
  for (int column : {0, 1, 2, 8}) {
    // Both points lie 0.18 of a cell from the centre in x and y, on opposite sides, so they stay
    // on the rock's face at any roll.
    const Pixel upperRight = PixelOf(column + 0.68, 2.68), lowerLeft = PixelOf(column + 0.32, 2.32);
    EXPECT_GT(frame.Brightness(upperRight, 3), frame.Brightness(lowerLeft, 3) + 20)
        << "boulder " << column;
  }
  // The jewels show clear colours; the hero shows his blue suit and yellow helmet.
  auto saturated = [](const uint8_t* p) {
    // The spread between the strongest and weakest channel: a grey pixel gives 0, a pure red one
    // 255.
    return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 90;
  };
  EXPECT_GT(frame.Count(PixelOf(3.5, 2.5), 12, saturated), 100);
  auto blue = [](const uint8_t* p) { return p[2] > p[0] + 60 && p[2] > 120; };
  auto yellow = [](const uint8_t* p) { return p[0] > 170 && p[1] > 130 && p[2] < 90; };
  EXPECT_GT(frame.Count(PixelOf(5.5, 2.35), 10, blue), 40);
  EXPECT_GT(frame.Count(PixelOf(5.5, 2.8), 10, yellow), 20);
  // Sprites: earth is brown, the steel wall a dark grey (the HUD writes over it).
  const uint8_t* earth = frame.At(PixelOf(4.5, 1.5).x, PixelOf(4.5, 1.5).y);
  EXPECT_GT(earth[0], earth[2] + 30);
  const Pixel steel = PixelOf(4.5, 0.5);
  // Grey has equal channels, so no pixel of steel may count as saturated; the two brightness
  // limits then tell it from black and from light stone.
  EXPECT_EQ(frame.Count(steel, 5, saturated), 0);
  EXPECT_GT(frame.Brightness(steel, 5), 45);
  EXPECT_LT(frame.Brightness(steel, 5), 110);
  // The HUD's text is there, in its colour, over the dark top of the picture.
  auto text = [](const uint8_t* p) { return p[2] > 150 && p[1] > 130; };
  EXPECT_GT(frame.Count({140, 15}, 8, text), 8);
  EXPECT_EQ(frame.Count({250, 15}, 8, text), 0) << "nothing between the HUD's words";
  art.Release();
}

}  // namespace
