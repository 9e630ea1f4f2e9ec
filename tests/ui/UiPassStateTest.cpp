// The panels' pass draws with its own state whatever came before, and leaves every piece of
// OpenGL state as it found it: a panel is drawn once from a fresh context and once after every
// state in the table was set to a value that would spoil it (also the pixel unpacking while the
// font is uploaded). The pictures must be the same to the byte, and the state after each pass
// the state before it.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <string>
#include <vector>

#include "tests/support/GlState.h"
#include "tests/support/GlTestWindow.h"
#include "ui/UiLayer.h"

namespace {

const std::string kFont = std::string(GRAVLOX_RUN_DIRECTORY) + "/DejaVuSans.ttf";
constexpr int kWidth = 640, kHeight = 480;

void SetClientArray(GLenum array, int on) {
  if (on != 0) {
    glEnableClientState(array);
  } else {
    glDisableClientState(array);
  }
}
// A matrix read as one number: its [0][0] and [3][0] elements, scaled.
int MatrixSignature(GLenum name) {
  GLfloat m[16];
  glGetFloatv(name, m);
  return static_cast<int>(m[0] * 100.0f + 0.5f) * 1000 + static_cast<int>(m[12] * 10.0f + 0.5f);
}
void SetMatrix(GLenum mode, int spoiled) {
  const int kept = ReadInteger(GL_MATRIX_MODE);
  glMatrixMode(mode);
  glLoadIdentity();
  if (spoiled != 0) {
    glTranslatef(3.0f, 0.0f, 0.0f);
    glScalef(0.25f, 0.5f, 1.0f);
  }
  glMatrixMode(static_cast<GLenum>(kept));
}
int CurrentRed() {
  GLfloat colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  return static_cast<int>(colour[0] * 100.0f + 0.5f);
}
int RedWritten() {
  GLboolean mask[4];
  glGetBooleanv(GL_COLOR_WRITEMASK, mask);
  return mask[0] == GL_TRUE ? 1 : 0;
}
int PolygonModeFront() {
  GLint modes[2];
  glGetIntegerv(GL_POLYGON_MODE, modes);
  return modes[0];
}

// One piece of state: how it is read and written, and a value that would spoil the panel.
struct StateRow {
  const char* name;
  int (*read)();
  void (*write)(int);
  int spoiled;
};

#define GX_CAPABILITY(cap) \
#cap, [] { return glIsEnabled(cap) == GL_TRUE ? 1 : 0; }, [](int on) { SetCapability(cap, on); }
#define GX_ARRAY(array)                                     \
#array,                                                   \
      [] { return glIsEnabled(array) == GL_TRUE ? 1 : 0; }, \
                                                         [](int on) { SetClientArray(array, on); }
#define GX_INTEGER(name) #name, [] { return ReadInteger(name); }

GLuint strayTexture = 0;  // bound before the pass: the pass must draw with its own and rebind it

const StateRow kRows[] = {
    {GX_CAPABILITY(GL_DEPTH_TEST), 1},
    {GX_CAPABILITY(GL_CULL_FACE), 1},
    {GX_CAPABILITY(GL_BLEND), 1},
    {GX_CAPABILITY(GL_TEXTURE_2D), 1},
    {GX_CAPABILITY(GL_LIGHTING), 1},
    {GX_CAPABILITY(GL_COLOR_MATERIAL), 1},
    {GX_CAPABILITY(GL_ALPHA_TEST), 1},
    {GX_CAPABILITY(GL_FOG), 1},
    {GX_CAPABILITY(GL_SCISSOR_TEST), 1},
    {GX_CAPABILITY(GL_STENCIL_TEST), 1},
    {GX_CAPABILITY(GL_TEXTURE_1D), 1},
    {GX_CAPABILITY(GL_TEXTURE_GEN_S), 1},
    {GX_CAPABILITY(GL_POLYGON_OFFSET_FILL), 1},
    {GX_CAPABILITY(GL_COLOR_LOGIC_OP), 1},
    {"GL_CLIP_PLANE0", [] { return glIsEnabled(GL_CLIP_PLANE0) == GL_TRUE ? 1 : 0; },
     [](int on) {
       const GLdouble nothingVisible[4] = {0.0, 0.0, 0.0, -1.0};
       glClipPlane(GL_CLIP_PLANE0, nothingVisible);
       SetCapability(GL_CLIP_PLANE0, on);
     },
     1},
    {GX_ARRAY(GL_VERTEX_ARRAY), 1},
    {GX_ARRAY(GL_COLOR_ARRAY), 1},
    {GX_ARRAY(GL_NORMAL_ARRAY), 1},
    {GX_ARRAY(GL_TEXTURE_COORD_ARRAY), 1},
    {GX_INTEGER(GL_DEPTH_FUNC), [](int f) { glDepthFunc(static_cast<GLenum>(f)); }, GL_NEVER},
    {GX_INTEGER(GL_ALPHA_TEST_FUNC), [](int f) { glAlphaFunc(static_cast<GLenum>(f), 0.5f); },
     GL_NEVER},
    {GX_INTEGER(GL_STENCIL_FUNC), [](int f) { glStencilFunc(static_cast<GLenum>(f), 1, 0xFF); },
     GL_NEVER},
    {GX_INTEGER(GL_CULL_FACE_MODE), [](int m) { glCullFace(static_cast<GLenum>(m)); },
     GL_FRONT_AND_BACK},
    {GX_INTEGER(GL_SHADE_MODEL), [](int m) { glShadeModel(static_cast<GLenum>(m)); }, GL_FLAT},
    {GX_INTEGER(GL_BLEND_SRC),
     [](int f) {
       glBlendFunc(static_cast<GLenum>(f), static_cast<GLenum>(ReadInteger(GL_BLEND_DST)));
     },
     GL_ZERO},
    {GX_INTEGER(GL_BLEND_DST),
     [](int f) {
       glBlendFunc(static_cast<GLenum>(ReadInteger(GL_BLEND_SRC)), static_cast<GLenum>(f));
     },
     GL_ONE},
    {GX_INTEGER(GL_LOGIC_OP_MODE), [](int m) { glLogicOp(static_cast<GLenum>(m)); }, GL_INVERT},
    {"polygon mode", PolygonModeFront,
     [](int m) { glPolygonMode(GL_FRONT_AND_BACK, static_cast<GLenum>(m)); }, GL_LINE},
    {"texture environment mode",
     [] {
       GLint mode = 0;
       glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
       return mode;
     },
     [](int m) { glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, m); }, GL_DECAL},
    {GX_INTEGER(GL_TEXTURE_BINDING_2D),
     [](int t) { glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(t)); }, -2},  // strayTexture
    {"viewport width",
     [] {
       GLint box[4];
       glGetIntegerv(GL_VIEWPORT, box);
       return box[2];
     },
     [](int w) { glViewport(0, 0, w, kHeight); }, 100},
    {"scissor width",
     [] {
       GLint box[4];
       glGetIntegerv(GL_SCISSOR_BOX, box);
       return box[2];
     },
     [](int w) { glScissor(0, 0, w, 10); }, 10},
    {"current colour red x100", CurrentRed, [](int r) { glColor4f(r / 100.0f, 0.0f, 0.0f, 0.3f); },
     30},
    {"red written", RedWritten,
     [](int on) { glColorMask(on != 0 ? GL_TRUE : GL_FALSE, GL_TRUE, GL_TRUE, GL_TRUE); }, 0},
    {"texture matrix", [] { return MatrixSignature(GL_TEXTURE_MATRIX); },
     [](int s) { SetMatrix(GL_TEXTURE, s != 100000); }, 1},
    {"modelview matrix", [] { return MatrixSignature(GL_MODELVIEW_MATRIX); },
     [](int s) { SetMatrix(GL_MODELVIEW, s != 100000); }, 1},
    {"projection matrix", [] { return MatrixSignature(GL_PROJECTION_MATRIX); },
     [](int s) { SetMatrix(GL_PROJECTION, s != 100000); }, 1},
    {GX_INTEGER(GL_UNPACK_ROW_LENGTH), [](int n) { glPixelStorei(GL_UNPACK_ROW_LENGTH, n); }, 7},
    {GX_INTEGER(GL_UNPACK_ALIGNMENT), [](int n) { glPixelStorei(GL_UNPACK_ALIGNMENT, n); }, 8},
    // Last, so that the writes above cannot change it again.
    {GX_INTEGER(GL_MATRIX_MODE), [](int m) { glMatrixMode(static_cast<GLenum>(m)); }, GL_TEXTURE},
};

#undef GX_CAPABILITY
#undef GX_ARRAY
#undef GX_INTEGER

void Spoil() {
  for (const StateRow& row : kRows) {
    row.write(row.spoiled == -2 ? static_cast<int>(strayTexture) : row.spoiled);
  }
}

std::vector<int> ReadState() {
  std::vector<int> values;
  for (const StateRow& row : kRows) values.push_back(row.read());
  return values;
}

void Panel() {
  ImGui::SetNextWindowPos(ImVec2(40, 40));
  ImGui::SetNextWindowSize(ImVec2(360, 240));
  ImGui::Begin("Cave A", nullptr, ImGuiWindowFlags_NoMove);
  ImGui::TextUnformatted("Jewels needed");
  static int jewels = 12;
  ImGui::SliderInt("jewels", &jewels, 0, 99);
  ImGui::Button("Solvable?");
  ImGui::ProgressBar(0.4f, ImVec2(-1, 0), "84 / 208 bytes");
  ImGui::End();
}

class UiPassStateTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window.Open(kWidth, kHeight));
    glGenTextures(1, &strayTexture);
  }
  void TearDown() override { glDeleteTextures(1, &strayTexture); }

  // A layer started and run for a few frames (the first uploads the font) after `prepare`;
  // `before` and `after` get the state around the last frame.
  std::vector<uint8_t> DrawPanel(bool spoil, std::vector<int>& before, std::vector<int>& after) {
    UiLayer ui;
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    if (spoil) Spoil();
    EXPECT_TRUE(ui.Start(window.window, window.context, kFont));
    for (int frame = 0; frame < 3; ++frame) {
      // The clear is the test's, with its own masks; the spoiled state is set again after it.
      glPushAttrib(GL_ALL_ATTRIB_BITS);
      glDisable(GL_SCISSOR_TEST);
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
      glPopAttrib();
      before = ReadState();
      ui.BeginFrame(nullptr);
      Panel();
      ui.EndFrame();
      after = ReadState();
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    std::vector<uint8_t> picture = window.ReadBackBuffer();
    ui.Stop();
    return picture;
  }

  GlTestWindow window;
};

TEST_F(UiPassStateTest, ThePanelsDrawWithTheirOwnStateAndLeaveTheRestAsItWas) {
  std::vector<int> freshBefore, freshAfter, spoiledBefore, spoiledAfter;
  const std::vector<uint8_t> fresh = DrawPanel(false, freshBefore, freshAfter);
  const std::vector<uint8_t> spoiled = DrawPanel(true, spoiledBefore, spoiledAfter);
  int lit = 0, differing = 0;
  for (size_t i = 0; i < fresh.size(); ++i) {
    lit += fresh[i] > 40 ? 1 : 0;
    differing += i < spoiled.size() && fresh[i] != spoiled[i] ? 1 : 0;
  }
  ASSERT_GT(lit, 20000);  // a panel with something in it
  EXPECT_EQ(differing, 0);
  for (size_t row = 0; row < std::size(kRows); ++row) {
    EXPECT_NE(spoiledBefore[row], freshBefore[row]) << kRows[row].name << " was not spoiled";
    EXPECT_EQ(freshAfter[row], freshBefore[row]) << kRows[row].name << " changed by the pass";
    EXPECT_EQ(spoiledAfter[row], spoiledBefore[row]) << kRows[row].name << " changed by the pass";
  }
}

}  // namespace
