// The 2D overlay in a real window: the calibration on this driver, and the texture font, the
// sprite sheet and the bitmap font cut from sheets made here, drawn and read back.
#include <SDL_opengl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "image/2d/BitmapFont.h"
#include "image/2d/OrthoCalibration.h"
#include "image/2d/OverlayState.h"
#include "image/2d/SpriteBatch.h"
#include "image/2d/SpriteSheet.h"
#include "image/2d/TextureFont.h"
#include "platform/window/GlWindow.h"
#include "tests/support/LogCapture.h"
#include "tests/window/KeepVideo.h"
#include "tests/window/Picture.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF,
                   kYellow = 0xFFFF00;

struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // right and bottom exclusive
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

class OverlayTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/gx-overlay-XXXXXX";
    scratch = mkdtemp(pattern);
    previous = std::filesystem::current_path();
    std::filesystem::current_path(scratch);
    ASSERT_TRUE(KeepVideoUp());
    GlWindow::Instance() = GlWindow();
    ASSERT_TRUE(window().Create("Gravlox", 640, 480, 8, 8, 8, 8, 32, 8, false, 0));
    ASSERT_TRUE(window().Init2DMode());
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor4f(1, 1, 1, 1);
  }
  void TearDown() override {
    window().Destroy();
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(scratch);
  }
  static GlWindow& window() { return GlWindow::Instance(); }

  // The back buffer, top row first.
  static Picture Grab() {
    Picture picture(640, 480);
    std::vector<uint8_t> rgba(640 * 480 * 4);
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 640, 480, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        const uint8_t* p = &rgba[(static_cast<size_t>(479 - y) * 640 + x) * 4];
        picture.Set(x, y, (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2]);
      }
    }
    return picture;
  }
  // Every channel within 96 of the colour's: a pixel mostly of that colour, also where linear
  // filtering blends a scaled sprite's edge with its neighbour.
  static bool Near(uint32_t pixel, uint32_t color) {
    for (int shift : {16, 8, 0}) {
      int a = static_cast<int>((pixel >> shift) & 0xFF),
          b = static_cast<int>((color >> shift) & 0xFF);
      if (std::abs(a - b) >= 96) return false;
    }
    return true;
  }
  // Where the pixels near `color` lie inside the given area; `count` gets their number.
  static Box Find(const Picture& picture, uint32_t color, int x0, int y0, int x1, int y1,
                  int* count = nullptr) {
    Box box;
    int found = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        if (!Near(picture.At(x, y), color)) continue;
        ++found;
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
               std::max(box.bottom, y + 1)};
      }
    }
    if (count != nullptr) *count = found;
    return box;
  }
  // Keeps a picture of the window for a person to look at, when GRAVLOX_TEST_VIEWS names a
  // folder.
  static void KeepView(const std::string& name) {
    const char* folder = std::getenv("GRAVLOX_TEST_VIEWS");
    if (folder == nullptr) return;
    std::string path = std::string(folder) + "/" + name;
    window().SaveScreenshot(0, 0, 640, 480, false, path.c_str());
  }

  std::filesystem::path scratch, previous;
};

// ---- Calibration ----

TEST(OrthoCalibration, SpillOfOneQuad) {
  struct Case {
    int a, b, c, spill;
  };
  const Case cases[] = {
      {0, 255, 0, 0},                     // exact
      {10, 235, 10, 0},                   // spread evenly: no shift
      {20, 235, 0, 20},                   // to the left
      {0, 235, 20, -20},                  // to the right
      {1, 255, 0, 1},                     // a spill that truncates to 0 still counts
      {0, 255, 1, -1},   {0, 0, 0, 127},  // nothing drawn: never the best
      {255, 0, 0, 127},                   // clamped into a signed byte
      {0, 0, 255, -127},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CalibrationSpill(c.a, c.b, c.c), c.spill) << c.a << " " << c.b << " " << c.c;
  }
}

TEST(OrthoCalibration, BestOffsetPrefersNearZeroThenTheNegativeSide) {
  int8_t table[128];
  std::fill(std::begin(table), std::end(table), 5);
  table[60] = 0;
  table[68] = 0;
  EXPECT_FLOAT_EQ(CalibrationBestOffset(table), -4 / 256.0f);
  table[66] = 0;
  EXPECT_FLOAT_EQ(CalibrationBestOffset(table), 2 / 256.0f);
  std::fill(std::begin(table), std::end(table), 3);
  table[64] = -3;
  EXPECT_FLOAT_EQ(CalibrationBestOffset(table), 0.0f);
  table[0] = 1;
  EXPECT_FLOAT_EQ(CalibrationBestOffset(table), -0.25f);
}

TEST_F(OverlayTest, CalibrationPutsTexelsExactlyOnPixels) {
  // Measured on this driver: the centre found is logged and is where the spill is least.
  LogCapture log;
  ASSERT_TRUE(window().Init2DMode());
  char line[96];
  std::snprintf(line, sizeof line, "- Init2DMode: Found ortho view center (%.7f, %.7f)",
                window().orthoCenterX, window().orthoCenterY);
  EXPECT_EQ(log.Lines(),
            (std::vector<std::string>{"- Init2DMode: Starting Initialization...", line}));
  int k = static_cast<int>(window().orthoCenterX * 256) + 64;
  for (int8_t spill : window().horizontalCalibration) {
    EXPECT_GE(std::abs(spill), std::abs(window().horizontalCalibration[k]));
  }

  // A 4 x 1 texture with one bright texel, drawn 1:1 through the overlay projection, lands on
  // exactly one pixel in both directions.
  const uint8_t texels[4] = {0, 255, 0, 0};
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, 4, 1, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, texels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glClear(GL_COLOR_BUFFER_BIT);
  window().SetOrtho2D();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glBegin(GL_QUADS);  // across, at x 100 to 104, row 50
  glTexCoord2f(0, 0);
  glVertex2f(100, 50);
  glTexCoord2f(1, 0);
  glVertex2f(104, 50);
  glTexCoord2f(1, 1);
  glVertex2f(104, 51);
  glTexCoord2f(0, 1);
  glVertex2f(100, 51);
  glEnd();
  glBegin(GL_QUADS);  // down, at column 200, y 60 to 64
  glTexCoord2f(0, 0);
  glVertex2f(200, 60);
  glTexCoord2f(0, 1);
  glVertex2f(201, 60);
  glTexCoord2f(1, 1);
  glVertex2f(201, 64);
  glTexCoord2f(1, 0);
  glVertex2f(200, 64);
  glEnd();
  glDeleteTextures(1, &texture);
  Picture picture = Grab();
  EXPECT_EQ(picture.At(100, 50), 0u);
  EXPECT_EQ(picture.At(101, 50), kWhite);
  EXPECT_EQ(picture.At(102, 50), 0u);
  EXPECT_EQ(picture.At(200, 60), 0u);
  EXPECT_EQ(picture.At(200, 61), kWhite);
  EXPECT_EQ(picture.At(200, 62), 0u);
}

// ---- Texture font ----

// A font sheet with 12-pixel bands: markers in the bands' top rows after each glyph, a stray
// marker at each band's first pixel (painted over by the scan), glyph '!' a white bar.
// Band 0 holds glyphs 0 to 4 (widths 4, 3, 5, 6, 2), band 1 glyphs 5 and 6 (widths 7, 4); the
// markers run out there.
void WriteFontSheet(const std::string& name) {
  Picture sheet(48, 24);
  auto glyphs = [&](int row, std::initializer_list<int> widths) {
    sheet.Set(0, row, kWhite);
    int start = 0;
    for (int w : widths) {
      sheet.Set(start + w, row, kWhite);
      start += w + 1;
    }
  };
  glyphs(0, {4, 3, 5, 6, 2});
  glyphs(12, {7, 4});
  sheet.Fill(5, 2, 3, 8, kWhite);    // '!' in columns 5 to 7
  sheet.Fill(9, 2, 5, 8, 0x808080);  // '"' grey
  ASSERT_TRUE(sheet.SavePng(name));
}

TEST_F(OverlayTest, TextureFontCutsGlyphsAtTheMarkers) {
  WriteFontSheet("font.png");
  LogCapture log;
  TextureFont font;
  ASSERT_TRUE(font.Create("font.png", 12, true, true, 0, 0, 0, 0));
  EXPECT_TRUE(log.Has("- Texture font file loaded succesfully"));
  EXPECT_TRUE(log.Has("- FONT: stride=96 bpp=16"));  // luminance-alpha, 48 pixels
  EXPECT_TRUE(log.Has("- Texture font created successfully"));
  const int widths[] = {4, 3, 5, 6, 2, 7, 4, 0, 0};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(font.glyphWidth[i], widths[i]) << "glyph " << i;
  EXPECT_EQ(font.glyphWidth[223], 0);
  // No marker is left in the texture: luminance and alpha both cleared.
  for (int row : {0, 12}) {
    for (uint32_t x = 0; x < font.image.width; ++x) {
      const uint8_t* pixel = font.image.Row(row) + x * 2;
      EXPECT_EQ(pixel[0], 0) << x << "," << row;
      EXPECT_EQ(pixel[1], 0) << x << "," << row;
    }
  }

  // Without alpha a glyph is one column narrower.
  TextureFont opaque;
  ASSERT_TRUE(opaque.Create("font.png", 12, false, false, 0, 0, 0, 0));
  EXPECT_EQ(opaque.glyphWidth[1], 2);
  opaque.Release();
  font.Release();
}

TEST_F(OverlayTest, TextureFontPrintsGlyphsSideBySide) {
  WriteFontSheet("font.png");
  TextureFont font;
  ASSERT_TRUE(font.Create("font.png", 12, true, true, 0, 0, 0, 0));
  glEnable(GL_DEPTH_TEST);
  font.Begin();
  font.Print(100, 50, 1, "!");
  font.Print(100, 80, 1, "!!");         // alpha glyphs overlap by one pixel: 3 + 2 + ... columns
  font.Print(100, 110, 1, " !");        // the blank advances by its width less one
  font.Print(100, 140, 1, "\t\x01!");   // bytes below 32 have no glyph
  font.Print(100, 170, 1, "%s", "'(");  // glyphs the sheet did not hold draw nothing
  font.Print(100, 200, 2, "!");
  font.End();
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  KeepView("texture-font.png");

  Picture picture = Grab();
  struct Case {
    int y;
    Box box;
  };
  const Case cases[] = {
      {50, {100, 52, 103, 60}},
      {80, {100, 82, 105, 90}},
      {110, {103, 112, 106, 120}},
      // Twice the size: 6 x 16 pixels from (100, 204), of which the outer ring is blended
      // with the transparent border by the linear filter.
      {140, {100, 142, 103, 150}},
      {200, {101, 205, 105, 219}},
  };
  for (const Case& c : cases) {
    int height = c.y == 200 ? 40 : 20;
    Box box = Find(picture, kWhite, 0, c.y, 640, c.y + height);
    EXPECT_EQ(box.left, c.box.left) << "text at y " << c.y;
    EXPECT_EQ(box.top, c.box.top) << "text at y " << c.y;
    EXPECT_EQ(box.Width(), c.box.Width()) << "text at y " << c.y;
    EXPECT_EQ(box.Height(), c.box.Height()) << "text at y " << c.y;
  }
  int lit = 0;
  Find(picture, kWhite, 0, 165, 640, 190, &lit);
  EXPECT_EQ(lit, 0);
  font.Release();
}

TEST_F(OverlayTest, TextureFontRefusesAMissingSheet) {
  LogCapture log;
  TextureFont font;
  EXPECT_FALSE(font.Create("absent.png", 12, true, true, 0, 0, 0, 0));
  EXPECT_TRUE(log.Has("! Unable to load font file"));
  font.Release();
}

TEST(OverlayText, IsCutAt255CharactersWithoutControlBytes) {
  auto format = [](char(&text)[256], const char* f, ...) {
    va_list args;
    va_start(args, f);
    int kept = FormatOverlayText(text, f, args);
    va_end(args);
    return kept;
  };
  char text[256];
  std::string longText(300, 'A');
  EXPECT_EQ(format(text, "%s", longText.c_str()), 255);
  EXPECT_EQ(std::string(text), longText.substr(0, 255));
  EXPECT_EQ(format(text, "\x01%s\x1f%d\n", "ab", 7), 3);
  EXPECT_STREQ(text, "ab7");
  EXPECT_EQ(format(text, "%s", "caf\xe9"), 4);  // bytes from 128 have glyphs
}

// ---- Sprite sheet ----

// A sprite sheet with 10-pixel cells: sprite 0 (red, 9 x 7 inside a green frame) and sprite 1
// (blue, 5 wide) in band 0, sprite 2 (yellow, 27 wide) in band 1; a fourth sprite is missing.
void WriteSpriteSheet(const std::string& name) {
  Picture sheet(40, 20);
  auto cell = [&](int start, int marker, int row, uint32_t color) {
    sheet.Fill(start, row, marker - start, 10, kGreen);  // the frame the cut leaves out
    sheet.Fill(start + 1, row + 2, marker - start - 2, 7, color);
    sheet.Set(marker, row, kWhite);
  };
  cell(1, 12, 0, kRed);
  cell(13, 20, 0, kBlue);
  cell(1, 30, 10, kYellow);
  ASSERT_TRUE(sheet.SavePng(name));
}

class SpriteTest : public OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    WriteSpriteSheet("sprites.png");
    LogCapture log;
    ASSERT_TRUE(sprites.Create("sprites.png", 4, 10, false, true, 0, 0, 0, 0));
    lines = log.Lines();
  }
  void TearDown() override {
    sprites.Release();
    owner.reset();  // the sheet's farewell log line goes into the scratch folder
    OverlayTest::TearDown();
  }
  std::unique_ptr<SpriteSheet> owner = std::make_unique<SpriteSheet>();
  SpriteSheet& sprites = *owner;
  std::vector<std::string> lines;
};

TEST_F(SpriteTest, CutsSpritesAtTheMarkersAndBlacksThemOut) {
  for (const char* line :
       {"- Sprite file loaded succesfully", "- SPRITE: stride=160 bpp=32",
        "- SPRITE: c=0 x=13 y=0 cx=11 cy=9", "- SPRITE: c=1 x=21 y=0 cx=7 cy=9",
        "- SPRITE: c=2 x=31 y=10 cx=29 cy=9", "- Texture font created successfully"}) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  }
  EXPECT_EQ(sprites.width, (std::vector<int>{9, 5, 27, 0}));
  EXPECT_EQ(sprites.height, (std::vector<int>{8, 8, 8, 0}));
  for (auto [x, y] : {std::pair{12, 0}, {20, 0}, {30, 10}}) {
    const uint8_t* pixel = sprites.image.Row(y) + x * 4;
    EXPECT_EQ(pixel[0] | pixel[1] | pixel[2], 0) << x << "," << y;
  }
}

TEST_F(SpriteTest, DrawsPlainScaledAndRotatedSprites) {
  sprites.Begin();
  sprites.Draw(100, 100, 1, 0, 0);
  sprites.Draw(200, 100, 2, 0, 0);
  sprites.Draw(300, 100, 1, 0, 90);
  sprites.Draw(400, 100, 1, 1, 0);
  sprites.Draw(100, 300, 1, 2, 0);
  sprites.Draw(500, 100, 1, 3, 0);  // not on the sheet
  sprites.Draw(500, 100, 1, 4, 0);  // past the count
  sprites.Draw(500, 100, 1, -1, 0);
  sprites.End();
  KeepView("sprites.png");

  Picture picture = Grab();
  struct Case {
    const char* what;
    uint32_t color;
    int x0, y0, x1, y1;
    Box box;
  };
  const Case cases[] = {
      {"plain", kRed, 90, 90, 190, 190, {100, 100, 109, 107}},
      {"scaled", kRed, 190, 90, 290, 190, {200, 100, 218, 114}},
      // Turned about (4.5, 4): the height table holds the cell height less 2, one more than
      // the drawn height.
      {"turned about its centre", kRed, 290, 90, 390, 190, {302, 100, 308, 108}},
      {"second sprite", kBlue, 390, 90, 490, 190, {400, 100, 405, 107}},
      {"band 1", kYellow, 90, 290, 190, 390, {100, 300, 127, 307}},
  };
  for (const Case& c : cases) {
    int count = 0;
    Box box = Find(picture, c.color, c.x0, c.y0, c.x1, c.y1, &count);
    EXPECT_EQ(box.left, c.box.left) << c.what;
    EXPECT_EQ(box.top, c.box.top) << c.what;
    EXPECT_EQ(box.right, c.box.right) << c.what;
    EXPECT_EQ(box.bottom, c.box.bottom) << c.what;
    if (std::string(c.what) == "plain" || std::string(c.what) == "second sprite") {
      EXPECT_EQ(count, box.Width() * box.Height()) << c.what << ": solid";
    }
  }
  int stray = 0;
  for (int x0 : {90, 190, 390}) {  // the turned sprite samples between texels at its edges
    Find(picture, kGreen, x0, 90, x0 + 100, 190, &stray);
    EXPECT_EQ(stray, 0) << "the cell frame shows";
  }
  Find(picture, kWhite, 0, 0, 640, 480, &stray);
  EXPECT_EQ(stray, 0) << "a marker shows";
  Find(picture, kRed, 490, 90, 640, 190, &stray);
  EXPECT_EQ(stray, 0) << "a sprite off the sheet was drawn";
}

TEST_F(SpriteTest, DrawsClippedSprites) {
  sprites.Begin();
  sprites.DrawClipped(100, 100, 1, 0, 0, false, 3);   // rows up to 9 - 3 = 6 from the top
  sprites.DrawClipped(200, 100, 1, 0, 0, true, 3);    // columns up to 8 - 3 = 5
  sprites.DrawClipped(300, 100, 1, 0, 0, false, -2);  // rows from 2 on
  sprites.DrawClipped(400, 100, 2, 0, 0, true, -2);   // columns from 2 × 2 on
  sprites.End();
  EXPECT_FALSE(glIsEnabled(GL_CLIP_PLANE0));
  KeepView("clipped-sprites.png");

  Picture picture = Grab();
  const Box expected[] = {
      {100, 100, 109, 106}, {200, 100, 205, 107}, {300, 102, 309, 107}, {404, 100, 418, 114}};
  for (int i = 0; i < 4; ++i) {
    Box box = Find(picture, kRed, 100 * (i + 1) - 10, 90, 100 * (i + 1) + 90, 190);
    EXPECT_EQ(box.left, expected[i].left) << "sprite " << i;
    EXPECT_EQ(box.top, expected[i].top) << "sprite " << i;
    EXPECT_EQ(box.right, expected[i].right) << "sprite " << i;
    EXPECT_EQ(box.bottom, expected[i].bottom) << "sprite " << i;
  }
}

// The batch must give the very picture of the sheet's own calls: sprites placed, scaled,
// turned and cut on the processor land on the same pixels with the same texels.
TEST_F(SpriteTest, BatchDrawsWhatTheSheetDraws) {
  struct Case {
    const char* what;
    float x, y, scale, angle;
    int index;
    bool clipped, horizontal;
    double cut;
  };
  const Case cases[] = {
      {"plain", 100, 100, 1, 0, 0, false, false, 0},
      {"scaled", 100, 100, 2.5f, 0, 2, false, false, 0},
      {"turned", 100, 100, 3, 30, 0, false, false, 0},
      {"turned a quarter", 100, 100, 2, 90, 2, false, false, 0},
      {"cut from the top", 100, 100, 2, 0, 0, true, false, 3},
      {"cut from the bottom", 100, 100, 2, 0, 0, true, false, -2},
      {"cut along x", 100, 100, 3, 0, 2, true, true, 5.5},
      {"cut from the left", 100, 100, 3, 0, 2, true, true, -4},
      {"turned and cut", 100, 100, 4, 45, 0, true, false, 2.25},
      {"cut away entirely", 100, 100, 2, 0, 0, true, false, 20},
      {"cut at nothing", 100, 100, 2, 0, 0, true, true, 0},
      {"not on the sheet", 100, 100, 1, 0, 3, false, false, 0},
      {"past the count", 100, 100, 1, 0, 4, true, false, 1},
  };
  for (const Case& c : cases) {
    auto clear = [] {
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      glColor4f(1, 1, 1, 1);
    };
    clear();
    sprites.Begin();
    if (c.clipped) {
      sprites.DrawClipped(c.x, c.y, c.scale, c.index, c.angle, c.horizontal, c.cut);
    } else {
      sprites.Draw(c.x, c.y, c.scale, c.index, c.angle);
    }
    sprites.End();
    const Picture bySheet = Grab();

    clear();
    SpriteBatch batch;
    if (c.clipped) {
      batch.AddClipped(sprites, c.x, c.y, c.scale, c.index, c.angle, c.horizontal, c.cut);
    } else {
      batch.Add(sprites, c.x, c.y, c.scale, c.index, c.angle);
    }
    sprites.Begin();
    glLoadIdentity();
    batch.Draw();
    sprites.End();
    const Picture byBatch = Grab();

    int drawn = 0, differing = 0;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        if (bySheet.At(x, y) != 0) ++drawn;
        if (bySheet.At(x, y) != byBatch.At(x, y)) ++differing;
      }
    }
    // Where the cut crosses a pixel centre exactly, rounding may put that one pixel on
    // either side; nothing more.
    EXPECT_LE(differing, c.angle != 0 && c.clipped ? 2 : 0) << c.what << ": " << drawn << " drawn";
  }
}

// The cell walk draws a sprite unblended only when that changes nothing: every texel its
// filtering reads, the ring around the sprite included, opaque.
TEST_F(OverlayTest, SpriteSheetKnowsWhichSpritesCoverAllTheyAreDrawnOver) {
  WriteSpriteSheet("sprites.png");
  Picture sheet;
  ASSERT_TRUE(Picture::LoadPng("sprites.png", sheet));
  sheet.Set(16, 4, 0x000000);   // a see-through (key-coloured) texel inside sprite 1
  sheet.Set(29, 15, 0x000000);  // one in the frame beside sprite 2, read at its right edge
  ASSERT_TRUE(sheet.SavePng("keyed.png"));
  for (auto [file, alpha, opaque] :
       {std::tuple{"sprites.png", true, std::vector<uint8_t>{1, 1, 1, 0}},
        {"keyed.png", true, {1, 0, 0, 0}},
        {"sprites.png", false, {0, 0, 0, 0}}}) {  // without a key the sheet is never blended
    SpriteSheet sprites;
    ASSERT_TRUE(sprites.Create(file, 4, 10, false, alpha, 0, 0, 0, 0));
    EXPECT_EQ(sprites.opaque, opaque) << file << " " << alpha;
    sprites.Release();
  }
}

TEST_F(OverlayTest, SpriteSheetRefusesAMissingSheet) {
  LogCapture log;
  SpriteSheet sprites;
  EXPECT_FALSE(sprites.Create("absent.png", 18, 35, false, true, 0, 0, 0, 0));
  EXPECT_TRUE(log.Has("! Unable to load sprite file"));
  sprites.Release();
}

// ---- Bitmap font ----

TEST_F(OverlayTest, BitmapFontWritesTextFromItsBaseline) {
  LogCapture log;
  BitmapFont font;
  ASSERT_TRUE(font.Create());
  EXPECT_TRUE(log.Has("- Bitmap font created successfully"));
  glDisable(GL_TEXTURE_2D);
  glColor3f(1, 1, 1);
  font.Begin();
  font.Print(20, 60, "Gravlox %d", 7);
  font.Print(20, 90, "%s", std::string(300, 'M').c_str());  // cut, never overrun
  font.End();
  KeepView("bitmap-font.png");

  Picture picture = Grab();
  int lit = 0;
  Box box = Find(picture, kWhite, 0, 0, 640, 75, &lit);
  EXPECT_GT(lit, 40);
  EXPECT_GE(box.left, 20);
  EXPECT_LE(box.right, 20 + 9 * 7);  // nine characters at most 7 pixels apart
  EXPECT_GE(box.top, 60 - BitmapFont::kCharacterHeight);
  EXPECT_LE(box.bottom, 60 + 3);  // descenders only below the baseline
  font.Release();
}

}  // namespace
