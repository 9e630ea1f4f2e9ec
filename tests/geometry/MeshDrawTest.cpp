// Mesh drawing and the GL-facing math in a real OpenGL context (Xvfb, Mesa's software
// renderer): pixels covered by the list and the strip, the matrices left behind, and GLU's
// perspective as a peer.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "geometry/Frustum.h"
#include "geometry/Matrix4.h"
#include "geometry/Mesh.h"
#include "geometry/MeshBatch.h"
#include "tests/support/GlTestWindow.h"
#include "tests/support/LogCapture.h"

namespace {

// Draws small meshes into one shared window and judges them by the pixels read back and by the GL
// state left behind. Grids and a cube are built, welded and stripified, then drawn as lists, as
// strips or gathered into a batch, and the frames are compared. SetUp gives each test a plain
// unlit view of one unit per pixel; tests that need perspective, lighting or textures switch these
// on themselves. Pictures of several frames are saved for looking at.
constexpr int kSize = 64;

// A square of cells × cells quads covering 0..cells on z = 0, facing +z (counter-clockwise),
// with every normal set to `normalZ`.
Mesh GridMesh(int cells, float normalZ, bool withNormals) {
  Mesh mesh;
  for (int y = 0; y <= cells; ++y)
    for (int x = 0; x <= cells; ++x) {
      mesh.positions.emplace_back(static_cast<float>(x), static_cast<float>(y), 0.0f);
      mesh.texCoords.emplace_back(static_cast<float>(x) / cells, static_cast<float>(y) / cells);
    }
  // One normal serves the whole grid, so the corners below all use normal index 0.
  mesh.normals.emplace_back(0.0f, 0.0f, normalZ);
  auto corner = [&](int x, int y) {
    // Points are numbered along x first, cells + 1 to a row: with 6 cells, point (2, 1) is 1 * 7 +
    // 2 = 9.
    int id = y * (cells + 1) + x;
    return MeshCorner{id, id, 0};
  };
  for (int y = 0; y < cells; ++y)
    for (int x = 0; x < cells; ++x) {
      mesh.faces.push_back({{corner(x, y), corner(x + 1, y), corner(x + 1, y + 1)}});
      mesh.faces.push_back({{corner(x, y), corner(x + 1, y + 1), corner(x, y + 1)}});
    }
  mesh.positionCount = static_cast<int>(mesh.positions.size());
  mesh.texCoordCount = static_cast<int>(mesh.texCoords.size());
  mesh.normalCount = 1;
  mesh.faceCount = static_cast<int>(mesh.faces.size());
  // The flag changes the vertex layout, 32 bytes with normals and 20 without, so it is set before
  // the vertex list is made. Stripify comes after that, since strips index the welded vertices.
  mesh.hasNormals = withNormals;
  mesh.OptimizeVertexList();
  mesh.Stripify();
  return mesh;
}

void CurrentMatrix(GLenum which, Matrix4& out) {
  // GL hands out matrices column by column, as Matrix4 stores them, so no transpose is needed.
  glGetFloatv(which, out.m);
}

void ExpectNear(const Matrix4& a, const Matrix4& b, float tolerance) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], tolerance) << "element " << i;
}

// For looking at what was drawn: a binary PPM of the back buffer (bottom row first in GL).
void SavePicture(const GlTestWindow& window, const std::string& name) {
  std::vector<uint8_t> rgba = window.ReadBackBuffer();
  std::ofstream out(name, std::ios::binary);
  out << "P6\n" << window.width << " " << window.height << "\n255\n";
  // PPM starts with the top row and has no alpha, so rows are written in reverse and three of each
  // pixel's four bytes are kept.
  for (int y = window.height - 1; y >= 0; --y)
    for (int x = 0; x < window.width; ++x)
      out.write(reinterpret_cast<char*>(&rgba[(y * window.width + x) * 4]), 3);
}

class MeshDrawTest : public testing::Test {
 protected:
  // The window and its context last for the whole suite. State a test changes therefore carries
  // over to the next one, except for what SetUp sets again.
  static void SetUpTestSuite() {
    DiscardLog();
    window = new GlTestWindow;
    ASSERT_TRUE(window->Open(kSize, kSize)) << SDL_GetError();
  }
  static void TearDownTestSuite() {
    delete window;
    window = nullptr;
  }

  // An orthographic view of 0..64 in x and y, one unit per pixel, white unlit drawing.
  void SetUp() override {
    // Without a window there is no context, and the GL calls below would have nothing to act on.
    ASSERT_NE(window, nullptr);
    Matrix4 ortho;
    ortho.SetOrtho(0, kSize, 0, kSize, -10, 10);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(ortho.m);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);  // a wrongly wound triangle leaves a hole
    glCullFace(GL_BACK);
    glColor3f(1, 1, 1);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }

  static GlTestWindow* window;
};

GlTestWindow* MeshDrawTest::window = nullptr;

}  // namespace

TEST_F(MeshDrawTest, ListAndStripCoverTheSameSquare) {
  Mesh mesh = GridMesh(6, 1.0f, true);
  // If no strips were chosen, the second round below would have nothing of its own to test.
  ASSERT_TRUE(mesh.useStrips);
  std::vector<std::vector<uint8_t>> frames;
  for (bool strip : {false, true}) {
    mesh.useStrips = strip;
    glClear(GL_COLOR_BUFFER_BIT);
    mesh.Draw(10.0, 12.0, 0.0, 6.0, 0.0, 0.0);  // 36 pixels wide: x 10..46, y 12..48
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    frames.push_back(window->ReadBackBuffer());
    SavePicture(*window, strip ? "mesh_strip.ppm" : "mesh_list.ppm");
    // PixelAt counts rows from the top: GL row y is window row 63 − y.
    for (int y = 13; y < 48; y += 3)
      for (int x = 11; x < 46; x += 3)
        EXPECT_EQ(window->PixelAt(x, kSize - 1 - y), 0xFFFFFFu)
            << x << "," << y << " strip " << strip;
    // The four probes lie just outside the square: left of 10, right of 46, below 12 and above 48.
    EXPECT_EQ(window->PixelAt(5, kSize - 1 - 30), 0u);
    EXPECT_EQ(window->PixelAt(50, kSize - 1 - 30), 0u);
    EXPECT_EQ(window->PixelAt(30, kSize - 1 - 8), 0u);
    EXPECT_EQ(window->PixelAt(30, kSize - 1 - 52), 0u);
    // Draw must switch its arrays off again, or later drawing would read through pointers into
    // this mesh.
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
  }
  // Both ways must produce the same frame byte for byte, including the pixels between the probes.
  EXPECT_EQ(frames[0], frames[1]);
}

TEST_F(MeshDrawTest, EmptyMeshDrawsNothingAndTouchesNoState) {
  Mesh empty;
  // The load fails and leaves the mesh empty; welding, stripifying and drawing it must still be
  // harmless.
  EXPECT_FALSE(empty.LoadObj("missing_model.obj"));
  empty.OptimizeVertexList();
  empty.Stripify();
  Matrix4 before, after;
  before.SetTranslation(Vector3(3, 4, 5));
  glLoadMatrixf(before.m);
  // A normal draw leaves this array disabled. Enabling it first shows, if it is still on
  // afterwards, that the empty draw returned before touching any state.
  glEnableClientState(GL_NORMAL_ARRAY);
  empty.Draw(10, 10, 0, 5, 30, 40);
  EXPECT_TRUE(glIsEnabled(GL_NORMAL_ARRAY));
  EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
  glDisableClientState(GL_NORMAL_ARRAY);
  CurrentMatrix(GL_MODELVIEW_MATRIX, after);
  EXPECT_TRUE(after.Equals(before));
  std::vector<uint8_t> frame = window->ReadBackBuffer();
  // The clear colour is black with alpha 1, so each of the 4096 pixels holds exactly one byte of
  // 255. A single white pixel would add three more.
  EXPECT_EQ(std::count(frame.begin(), frame.end(), uint8_t{255}), kSize * kSize);  // alpha only
}

TEST_F(MeshDrawTest, ModelviewHoldsTheModelsTransform) {
  Mesh mesh = GridMesh(1, 1.0f, true);
  glLoadIdentity();
  glRotatef(10, 1, 0, 0);  // replaced, not multiplied
  mesh.Draw(7.0, -2.0, 0.0, 1.0, 0.0, 0.0);
  Matrix4 moved, expected;
  CurrentMatrix(GL_MODELVIEW_MATRIX, moved);
  EXPECT_TRUE(moved.Equals(expected.SetTranslation(Vector3(7, -2, 0))));

  glDisable(GL_CULL_FACE);  // turned half way round, the square shows its back
  mesh.Draw(20.0, 30.0, 1.0, 2.5, 35.0, -60.0);
  Matrix4 full, translate, scale, turn, roll;
  CurrentMatrix(GL_MODELVIEW_MATRIX, full);
  translate.SetTranslation(Vector3(20, 30, 1));
  scale.SetScaling(2.5f);
  turn.SetRotationAxis(35.0f, Vector3(0, 1, 0));
  roll.SetRotationAxis(-60.0f, Vector3(0, 0, 1));
  // A vertex is rolled about z first, then turned about y, scaled and moved. Swapping turn and
  // roll would give another matrix, which these two angles would reveal.
  Matrix4::Multiply(translate, scale, expected).MultiplyInPlace(turn).MultiplyInPlace(roll);
  ExpectNear(full, expected, 1e-5f);
}

TEST_F(MeshDrawTest, NormalsComeFromTheMeshOrFromTheCurrentNormal) {
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_NORMALIZE);  // the mesh is drawn scaled, which scales its normals too
  const GLfloat fromViewer[4] = {0, 0, 1, 0};
  const GLfloat white[4] = {1, 1, 1, 1};
  const GLfloat black[4] = {0, 0, 0, 1};
  // GL transforms a light's position by the modelview in force at this call, here the identity
  // from SetUp. The fourth component 0 makes it a direction, so the light shines along -z
  // everywhere.
  glLightfv(GL_LIGHT0, GL_POSITION, fromViewer);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
  // Without ambient light a face turned away is exactly 0, which lets the test ask for pure black.
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, black);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, black);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
  struct Case {
    float meshNormalZ;
    bool withNormals;
    float currentNormalZ;
    bool lit;
  };
  // In each case the current normal points opposite to the mesh's, so white or black tells which
  // of the two was used.
  for (Case c : {Case{1, true, -1, true}, Case{-1, true, 1, false}, Case{1, false, -1, false},
                 Case{-1, false, 1, true}}) {
    SCOPED_TRACE(testing::Message() << c.meshNormalZ << " " << c.withNormals);
    Mesh mesh = GridMesh(2, c.meshNormalZ, c.withNormals);
    EXPECT_EQ(mesh.VertexStride(), c.withNormals ? 32 : 20);
    glClear(GL_COLOR_BUFFER_BIT);
    // Set anew in each round, because drawing from a normal array leaves the current normal
    // undefined.
    glNormal3f(0, 0, c.currentNormalZ);
    // Two cells at scale 16 cover 16 to 48, so the probe at 32 is in the middle.
    mesh.Draw(16, 16, 0, 16, 0, 0);
    EXPECT_EQ(window->PixelAt(32, 32), c.lit ? 0xFFFFFFu : 0u);
    EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
  }
  glDisable(GL_LIGHTING);
  glDisable(GL_NORMALIZE);
}

TEST_F(MeshDrawTest, PerspectiveAgreesWithGluAndTheFrustumWithGl) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(30.0, 4.0 / 3.0, 0.2, 2000.0);
  Matrix4 theirs, ours;
  CurrentMatrix(GL_PROJECTION_MATRIX, theirs);
  ours.SetPerspective(30.0f, 4.0f / 3.0f, 0.2f, 2000.0f);
  ExpectNear(ours, theirs, 1e-5f);

  glMatrixMode(GL_MODELVIEW);
  Matrix4 view;
  // The rightmost matrix acts first: the world is moved and then tilted about the camera.
  view.SetRotationX(-20.0f).MultiplyInPlace(Matrix4().SetTranslation(Vector3(-20, 11, -30)));
  glLoadMatrixf(view.m);
  Frustum fromGl, fromMath;
  fromGl.ExtractFromGL();
  Matrix4 clip;
  // The clip matrix uses GLU's projection, the one loaded in GL, so that both frustums start from
  // the same input and only the extraction is compared.
  fromMath.Extract(Matrix4::Multiply(theirs, view, clip));
  for (int p = 0; p < 6; ++p) {
    EXPECT_NEAR(fromGl.planes[p].a, fromMath.planes[p].a, 1e-5f);
    // The distance is much larger than the unit normal's components here, so its rounding error is
    // allowed to be larger too.
    EXPECT_NEAR(fromGl.planes[p].d, fromMath.planes[p].d, 1e-4f);
  }
}

namespace {
void WriteCube(const char* name) {
  // The temporary stream closes at the end of the statement, so the file is complete before
  // anything reads it. The first face line has four corners, yet the cube counts as twelve
  // triangles: the fourth corner adds none.
  std::ofstream(name) << "v -1 -1 -1\nv 1 -1 -1\nv -1 1 -1\nv 1 1 -1\n"
                         "v -1 -1 1\nv 1 -1 1\nv -1 1 1\nv 1 1 1\n"
                         "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
                         "vn -1 0 0\nvn 1 0 0\nvn 0 -1 0\nvn 0 1 0\nvn 0 0 -1\nvn 0 0 1\n"
                         "f 1/1/1 5/2/1 7/3/1 3/4/1\nf 1/1/1 7/3/1 3/4/1\n"
                         "f 2/1/2 4/2/2 8/3/2\nf 2/1/2 8/3/2 6/4/2\n"
                         "f 1/1/3 2/2/3 6/3/3\nf 1/1/3 6/3/3 5/4/3\n"
                         "f 3/1/4 7/2/4 8/3/4\nf 3/1/4 8/3/4 4/4/4\n"
                         "f 1/1/5 3/2/5 4/3/5\nf 1/1/5 4/3/5 2/4/5\n"
                         "f 5/1/6 6/2/6 8/3/6\nf 5/1/6 8/3/6 7/4/6\n";
}

// Perspective as in the game: the camera in the projection, the modelview holding a model.
void LoadCubeView() {
  Matrix4 projection, camera;
  projection.SetPerspective(30.0f, 1.0f, 0.2f, 2000.0f);
  // The camera stands 9 units back. Keeping it in the projection matters because Draw replaces the
  // modelview, which would wipe out a camera stored there.
  projection.MultiplyInPlace(camera.SetTranslation(Vector3(0, 0, -9)));
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(projection.m);
  glMatrixMode(GL_MODELVIEW);
}
}  // namespace

TEST_F(MeshDrawTest, LitCubeInPerspectiveFromAnObjFile) {
  // The cube as the reader sees it, drawn as the game draws models: camera in the projection.
  WriteCube("draw_cube.obj");
  Mesh cube;
  ASSERT_TRUE(cube.LoadObj("draw_cube.obj"));
  cube.OptimizeVertexList();
  cube.Stripify();
  // The three faces meeting at a corner have different normals, so its vertices can't be merged
  // across them: 6 sides of 4 corners leave 24 of the 36.
  ASSERT_EQ(cube.vertexCount, 24);
  LoadCubeView();
  glEnable(GL_DEPTH_TEST);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  const GLfloat fromUpperLeft[4] = {-0.5f, 0.7f, 1.0f, 0.0f};
  // The light is placed under an identity modelview, so it stays fixed while the cube's own
  // transform changes.
  glLoadIdentity();
  glLightfv(GL_LIGHT0, GL_POSITION, fromUpperLeft);
  for (bool strip : {false, true}) {
    cube.useStrips = strip;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    cube.Draw(0.0, 0.0, 0.0, 1.0, 35.0, 20.0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    SavePicture(*window, strip ? "cube_strip.ppm" : "cube_list.ppm");
    // The centre shows the cube, while the two opposite corners stay black, so it neither vanished
    // nor filled the view.
    EXPECT_NE(window->PixelAt(kSize / 2, kSize / 2), 0u);
    EXPECT_EQ(window->PixelAt(1, 1), 0u);
    EXPECT_EQ(window->PixelAt(kSize - 2, kSize - 2), 0u);
  }
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
}

// Copies gathered into one batch must look as each drawn with its own model and texture
// matrix: lit by their turned normals, textured through the mapped coordinates.
TEST_F(MeshDrawTest, BatchDrawsWhatEachCopysMatricesDraw) {
  WriteCube("batch_cube.obj");
  Mesh cube;
  ASSERT_TRUE(cube.LoadObj("batch_cube.obj"));
  cube.OptimizeVertexList();
  cube.Stripify();
  const uint8_t texels[4 * 4 * 3] = {255, 0,   0,   0,   255, 0,   0,   0,   255, 255, 255, 0,
                                     0,   255, 255, 255, 0,   255, 128, 128, 128, 255, 128, 0,
                                     40,  90,  200, 200, 40,  90,  90,  200, 40,  255, 255, 255,
                                     10,  10,  10,  120, 60,  30,  30,  120, 60,  60,  30,  120};
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // The default minifying filter needs mipmaps, and only level 0 is supplied, so the texture would
  // be incomplete. Nearest sampling also avoids blended colours that could hide a wrong
  // coordinate.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 4, 4, 0, GL_RGB, GL_UNSIGNED_BYTE, texels);
  glEnable(GL_TEXTURE_2D);
  // Seen from above and aside, so that the rolled side faces show their turned normals.
  Matrix4 projection, away, tilt, aside;
  projection.SetPerspective(30.0f, 1.0f, 0.2f, 2000.0f);
  // Read from the right: the world is turned aside, tilted, moved 11 units away and then
  // projected.
  projection.MultiplyInPlace(away.SetTranslation(Vector3(0, 0, -11)))
      .MultiplyInPlace(tilt.SetRotationX(50.0f))
      .MultiplyInPlace(aside.SetRotationAxis(-35.0f, Vector3(0, 1, 0)));
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixf(projection.m);
  glMatrixMode(GL_MODELVIEW);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  const GLfloat fromUpperLeft[4] = {-0.5f, 0.7f, 1.0f, 0.0f};
  glLoadIdentity();
  glLightfv(GL_LIGHT0, GL_POSITION, fromUpperLeft);

  struct Copy {
    double x, y, roll;
    float texTurn, texShift;
  };
  const Copy copies[] = {{-1.2, 0.8, 0.0, 0.0f, 0.0f},
                         {1.1, -0.4, 37.0, 25.0f, 0.3f},
                         {-0.3, -1.3, -115.0, -70.0f, 1.1f}};
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (const Copy& copy : copies) {
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    // Coordinates are moved by -0.5, turned and then shifted, so the texture's centre ends at (0,
    // texShift). For the second copy (0.5, 0.5) goes to (0, 0) and then (0, 0.3). TurnAbout in the
    // batch must give the same mapping.
    glTranslatef(0.0f, copy.texShift, 0.0f);
    glRotatef(copy.texTurn, 0.0f, 0.0f, 1.0f);
    glTranslatef(-0.5f, -0.5f, 0.0f);
    glMatrixMode(GL_MODELVIEW);
    cube.Draw(copy.x, copy.y, 0.0, 1.0, 0.0, copy.roll);
  }
  glMatrixMode(GL_TEXTURE);
  // The batch holds coordinates that are already mapped; a texture matrix left over from the last
  // copy would map them twice.
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  const std::vector<uint8_t> byMatrices = window->ReadBackBuffer();

  MeshBatch batch;
  for (const Copy& copy : copies) {
    batch.Add(cube, copy.x, copy.y, 0.0, copy.roll,
              TexCoordMap::TurnAbout(0.5f, copy.texTurn, 0.0f, copy.texShift));
  }
  Mesh withoutNormals = GridMesh(1, 1.0f, false);
  batch.Add(withoutNormals, 0.0, 0.0, 0.0, 0.0);  // another layout: refused
  Mesh empty;
  batch.Add(empty, 0.0, 0.0, 0.0, 0.0);
  // Each cube brings 12 triangles of 3 indices. The refused mesh and the empty one must add none,
  // or the batch would mix layouts.
  EXPECT_EQ(batch.indices.size(), 3u * 36u);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Batched vertices are already in place, so the transform left by the last single draw has to
  // go.
  glLoadIdentity();
  batch.Draw();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
  const std::vector<uint8_t> byBatch = window->ReadBackBuffer();
  SavePicture(*window, "cube_batch.ppm");

  // The same pixels, but for rounding: the processor's sums are not the renderer's, which
  // moves a few edge pixels and texel borders (7 of 1788 here).
  int covered = 0, differing = 0;
  for (size_t i = 0; i < byBatch.size(); i += 4) {
    if (byMatrices[i] | byMatrices[i + 1] | byMatrices[i + 2]) ++covered;
    for (size_t k = i; k < i + 3; ++k) {
      // The bytes are widened to int before subtracting, so a negative difference doesn't wrap.
      // Two levels of rounding are allowed per channel, and the break counts a pixel once however
      // many channels differ.
      if (std::abs(byBatch[k] - byMatrices[k]) > 2) {
        ++differing;
        break;
      }
    }
  }
  // More than 512 of the 4096 pixels must be covered; otherwise two black frames would pass as
  // equal.
  EXPECT_GT(covered, kSize * kSize / 8);
  // One pixel in a hundred may differ: with 1788 covered the limit is 17.
  EXPECT_LE(differing, covered / 100) << "of " << covered << " covered pixels";
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_TEXTURE_2D);
  glDeleteTextures(1, &texture);
}
