// Each drawing pass sets the OpenGL state it draws with, whatever ran before it: the cell walk
// and the HUD are drawn once from a fresh context and once after every piece of state in the
// table was set to a value they must not draw with. The state after each pass is checked
// against the table, and the two pictures must be the same to the byte.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "image/2d/OverlayState.h"
#include "platform/window/GlWindow.h"
#include "render/CellDrawer.h"
#include "render/Hud.h"
#include "tests/support/GlState.h"
#include "tests/support/GlTestWindow.h"

namespace {

const std::string kRunDirectory = GRAVLOX_RUN_DIRECTORY;
constexpr int kWidth = 640, kHeight = 480;
constexpr int kAny = -1;  // the pass draws the same whatever this state holds

// Sets the texture matrix (identity when `identity` is set) without changing the matrix mode.
void SetTextureMatrix(int identity) {
  const int mode = ReadInteger(GL_MATRIX_MODE);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  if (identity == 0) glScalef(3.0f, 0.5f, 1.0f);
  glMatrixMode(static_cast<GLenum>(mode));
}
int TextureMatrixIsIdentity() {
  GLfloat m[16];
  glGetFloatv(GL_TEXTURE_MATRIX, m);
  for (int i = 0; i < 16; ++i) {
    if (m[i] != (i % 5 == 0 ? 1.0f : 0.0f)) return 0;
  }
  return 1;
}
// The near light's diffuse green and the material's ambient red, scaled to integers.
int LightDiffuseGreen() {
  GLfloat colour[4];
  glGetLightfv(GL_LIGHT0, GL_DIFFUSE, colour);
  return static_cast<int>(colour[1] * 100.0f + 0.5f);
}
void SetLightDiffuseGreen(int green) {
  const GLfloat colour[4] = {1.0f, green / 100.0f, 1.0f, 1.0f};
  glLightfv(GL_LIGHT0, GL_DIFFUSE, colour);
}
int MaterialAmbientRed() {
  GLfloat colour[4];
  glGetMaterialfv(GL_FRONT, GL_AMBIENT, colour);
  return static_cast<int>(colour[0] * 100.0f + 0.5f);
}
void SetMaterialAmbientRed(int red) {
  const GLfloat colour[4] = {red / 100.0f, 2.2f, 2.2f, 0.0f};
  glMaterialfv(GL_FRONT, GL_AMBIENT, colour);
}
int TextureEnvMode() {
  GLint mode = 0;
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
  return mode;
}
void SetTextureEnvMode(int mode) {
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mode);
}
void SetBlendSource(int factor) {
  glBlendFunc(static_cast<GLenum>(factor), static_cast<GLenum>(ReadInteger(GL_BLEND_DST)));
}
void SetBlendDestination(int factor) {
  glBlendFunc(static_cast<GLenum>(ReadInteger(GL_BLEND_SRC)), static_cast<GLenum>(factor));
}
// A clip plane that, once on, cuts away everything.
void SetClipPlane(int on) {
  const GLdouble nothingVisible[4] = {0.0, 0.0, 0.0, -1.0};
  glClipPlane(GL_CLIP_PLANE0, nothingVisible);
  SetCapability(GL_CLIP_PLANE0, on);
}

// One piece of state: how it is read and written, what each pass draws with (for the cell
// walk: what holds after its last band), and a value neither may draw with.
struct PassNeed {
  const char* name;
  int (*read)();
  void (*write)(int);
  int cells, hud;
  int wrong;  // for capabilities: kAny, the opposite of what the pass needs is written
};

#define GX_CAPABILITY(cap) \
#cap, [] { return glIsEnabled(cap) == GL_TRUE ? 1 : 0; }, [](int on) { SetCapability(cap, on); }
#define GX_INTEGER(name) #name, [] { return ReadInteger(name); }

const PassNeed kPassNeeds[] = {
    {GX_CAPABILITY(GL_DEPTH_TEST), 1, 0, kAny},
    {GX_CAPABILITY(GL_CULL_FACE), 1, 0, kAny},
    {GX_CAPABILITY(GL_BLEND), 1, 1, kAny},
    {GX_CAPABILITY(GL_TEXTURE_2D), 1, 1, kAny},
    {GX_CAPABILITY(GL_LIGHTING), 0, 0, kAny},
    {GX_CAPABILITY(GL_LIGHT0), kAny, kAny, kAny},
    {GX_CAPABILITY(GL_LIGHT1), 0, kAny, kAny},
    {GX_CAPABILITY(GL_COLOR_MATERIAL), 0, kAny, kAny},
    {"GL_CLIP_PLANE0", [] { return glIsEnabled(GL_CLIP_PLANE0) == GL_TRUE ? 1 : 0; }, SetClipPlane,
     0, 0, kAny},
    {GX_INTEGER(GL_DEPTH_FUNC), [](int f) { glDepthFunc(static_cast<GLenum>(f)); }, GL_LEQUAL, kAny,
     GL_NEVER},
    {GX_INTEGER(GL_DEPTH_WRITEMASK), [](int on) { glDepthMask(on != 0 ? GL_TRUE : GL_FALSE); },
     GL_TRUE, kAny, GL_FALSE},
    {GX_INTEGER(GL_CULL_FACE_MODE), [](int m) { glCullFace(static_cast<GLenum>(m)); }, GL_BACK,
     kAny, GL_FRONT},
    {GX_INTEGER(GL_FRONT_FACE), [](int m) { glFrontFace(static_cast<GLenum>(m)); }, GL_CCW, kAny,
     GL_CW},
    {GX_INTEGER(GL_SHADE_MODEL), [](int m) { glShadeModel(static_cast<GLenum>(m)); }, GL_SMOOTH,
     kAny, GL_FLAT},
    {GX_INTEGER(GL_BLEND_SRC), SetBlendSource, GL_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE},
    {GX_INTEGER(GL_BLEND_DST), SetBlendDestination, GL_ONE_MINUS_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
     GL_ONE},
    {GX_INTEGER(GL_LIGHT_MODEL_COLOR_CONTROL),
     [](int c) { glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, c); }, GL_SEPARATE_SPECULAR_COLOR,
     kAny, GL_SINGLE_COLOR},
    {"texture environment mode", TextureEnvMode, SetTextureEnvMode, GL_MODULATE, GL_MODULATE,
     GL_REPLACE},
    {"light 0 diffuse green x100", LightDiffuseGreen, SetLightDiffuseGreen, 100, kAny, 0},
    {"material ambient red x100", MaterialAmbientRed, SetMaterialAmbientRed, 220, kAny, 0},
    {"identity texture matrix", TextureMatrixIsIdentity, SetTextureMatrix, 1, 1, 0},
    // Last, so that the writes above cannot change it again.
    {GX_INTEGER(GL_MATRIX_MODE), [](int m) { glMatrixMode(static_cast<GLenum>(m)); }, GL_MODELVIEW,
     kAny, GL_PROJECTION},
};

#undef GX_CAPABILITY
#undef GX_INTEGER

// Writes into every row a value the pass must not draw with.
void SpoilState(int PassNeed::*pass) {
  for (const PassNeed& need : kPassNeeds) {
    const int wanted = need.*pass;
    if (need.wrong != kAny) {
      need.write(need.wrong);
    } else {
      need.write(wanted == kAny ? 1 : 1 - wanted);
    }
  }
}

std::vector<int> ReadState() {
  std::vector<int> values;
  for (const PassNeed& need : kPassNeeds) values.push_back(need.read());
  return values;
}

class PassStateTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kRunDirectory + "/boulder_my2.png")) {
      GTEST_SKIP() << "the game data is not generated in " << kRunDirectory;
    }
    ASSERT_TRUE(window.Open(kWidth, kHeight));
    GlWindow::Instance().width = kWidth;  // the overlay's projection is sized from it
    GlWindow::Instance().height = kHeight;
    ASSERT_TRUE(sprites.Create(Path("boulder_my2.png").c_str(), 18, 35, false, true, 0, 0, 0, 0));
    ASSERT_TRUE(font.Create(Path("mini_font.png").c_str(), 12, true, true, 0, 0, 0, 0));
    LoadModel(boulder, "boulder_low.obj", false);
    LoadModel(jewel, "jewel_rain4.obj", true);
    LoadModel(hero, "tunko4.obj", true);
    art.boulderMesh = &boulder;
    art.jewelMesh = &jewel;
    art.heroMesh = &hero;
    art.cellSprites = &sprites;
    for (unsigned& texture : art.boulderFrameTextures) texture = Texture("KV_Boulder2_0000.png");
    art.jewelTexture = Texture("Jewel_rainbow_256-col.png");
    art.heroTexture = Texture("KV_Tunko_pal1.png");
    BuildScene();
  }
  void TearDown() override {
    sprites.Release();
    font.Release();
    if (!textures.empty()) glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
  }

  static std::string Path(const char* file) { return kRunDirectory + "/" + file; }
  void LoadModel(Mesh& mesh, const char* file, bool withNormals) {
    ASSERT_TRUE(mesh.LoadObj(Path(file).c_str()));
    mesh.hasNormals = withNormals;
    mesh.OptimizeVertexList();
    mesh.Stripify();
  }
  unsigned Texture(const char* file) {
    Image image;
    EXPECT_TRUE(image.Load(Path(file).c_str()));
    textures.push_back(UploadSheetTexture(image));
    return textures.back();
  }

  // Earth with boulders, jewels, the hero, an empty corridor, a boulder falling into its cell
  // over the earth it ate, and a jewel coming out of a magic wall.
  void BuildScene() {
    cave.SetSize(40, 22);
    cave.cells.assign(40 * 22, CaveCell{});
    for (int index = 0; index < 40 * 22; ++index) {
      const int column = index % 40, row = index / 40;
      CaveCell& cell = cave.cells[index];
      cell.tile = Earth;
      if ((column + row) % 5 == 0) cell.tile = Boulder;
      if ((column * 3 + row) % 7 == 0) cell.tile = Jewel;
      if (row == 11 && column > 14) cell.tile = Space;
      if (cell.tile != Earth) cell.angle = column * 13.0;
    }
    cave.cells[11 * 40 + 20].tile = Tunko;
    CaveCell& falling = cave.cells[10 * 40 + 18];
    falling = CaveCell{};
    falling.tile = Boulder;
    falling.dir = 4;
    falling.shift = -0.5;
    falling.ghostTile = Earth;
    falling.ghostDir = 4;
    falling.ghostShift = -0.5;
    falling.ghostEaten = 1;
    CaveCell& clipped = cave.cells[12 * 40 + 21];
    clipped = CaveCell{};
    clipped.tile = Jewel;
    clipped.dir = 4;
    clipped.shift = -0.4;
    clipped.clipped = 1;
    camera.cameraX = 20.5;
    camera.cameraY = 11.5;
    camera.zoom = 1.6;
  }

  void Clear() {
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  // The cell pass as a frame draws it; `spoil` spoils the state just before the walk.
  // Returns the picture; `after` gets the state at the end of the walk.
  std::vector<uint8_t> DrawCellPass(bool spoil, std::vector<int>& after) {
    Clear();
    sprites.Begin();
    Matrix4 projection = camera.Projection(kWidth / 2, kHeight / 2, cave.height);
    Frustum frustum = LoadView(projection, PlaceLights(camera, PointerTilt{}, cave.height));
    if (spoil) SpoilState(&PassNeed::cells);
    CellWalkView view;
    view.heroHeading = 90.0f;
    view.jewelPhase = 0.3f;
    view.pointerCell = 11 * 40 + 22;
    drawer.Draw(cave, frustum, art, view);
    after = ReadState();
    sprites.End();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    return window.ReadBackBuffer();
  }

  // The HUD with the debug overlay; `before` and `after` get the state around it.
  std::vector<uint8_t> DrawHudPass(bool spoil, std::vector<int>& before, std::vector<int>& after) {
    Clear();
    if (spoil) SpoilState(&PassNeed::hud);
    before = ReadState();
    DebugOverlayInfo info;
    info.pointerCell = 11 * 40 + 20;
    DrawHud(font, cave, 59.5f, true, camera, info);
    after = ReadState();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    return window.ReadBackBuffer();
  }

  static int DifferingBytes(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int differing = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) differing += a[i] != b[i] ? 1 : 0;
    return differing;
  }
  static int LitBytes(const std::vector<uint8_t>& picture) {
    int lit = 0;
    for (uint8_t byte : picture) lit += byte > 40 ? 1 : 0;
    return lit;
  }

  GlTestWindow window;
  SpriteSheet sprites;
  TextureFont font;
  Mesh boulder, jewel, hero;
  std::vector<unsigned> textures;
  CaveArt art;
  Cave cave;
  Camera camera;
  CellDrawer drawer;
};

TEST_F(PassStateTest, CellWalkDrawsWithItsOwnStateWhateverCameBefore) {
  std::vector<int> freshAfter, spoiledAfter;
  const std::vector<uint8_t> fresh = DrawCellPass(false, freshAfter);
  const std::vector<uint8_t> spoiled = DrawCellPass(true, spoiledAfter);
  ASSERT_GT(LitBytes(fresh), kWidth * kHeight);  // a picture with something in it
  EXPECT_EQ(DifferingBytes(fresh, spoiled), 0);
  for (size_t row = 0; row < std::size(kPassNeeds); ++row) {
    const PassNeed& need = kPassNeeds[row];
    if (need.cells == kAny) continue;
    EXPECT_EQ(freshAfter[row], need.cells) << need.name << " after the cells, from a fresh context";
    EXPECT_EQ(spoiledAfter[row], need.cells) << need.name << " after the cells, spoiled before";
  }
}

TEST_F(PassStateTest, HudDrawsWithItsOwnStateAndLeavesTheRestAsItWas) {
  std::vector<int> freshBefore, freshAfter, spoiledBefore, spoiledAfter;
  const std::vector<uint8_t> fresh = DrawHudPass(false, freshBefore, freshAfter);
  const std::vector<uint8_t> spoiled = DrawHudPass(true, spoiledBefore, spoiledAfter);
  ASSERT_GT(LitBytes(fresh), 1000);  // the HUD's text is there
  EXPECT_EQ(DifferingBytes(fresh, spoiled), 0);
  for (size_t row = 0; row < std::size(kPassNeeds); ++row) {
    const PassNeed& need = kPassNeeds[row];
    if (need.hud != kAny) {
      EXPECT_NE(spoiledBefore[row], need.hud) << need.name << " was not spoiled for the HUD";
    }
    EXPECT_EQ(freshAfter[row], freshBefore[row]) << need.name << " changed by the HUD";
    EXPECT_EQ(spoiledAfter[row], spoiledBefore[row]) << need.name << " changed by the HUD";
  }
}

}  // namespace
