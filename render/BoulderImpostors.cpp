// The boulder's roll frames rendered into a corner of the back buffer, four by four, and
// copied into one texture; the quads that show them.
#include "render/BoulderImpostors.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kFramesPerRow = 4;  // the sixteen frames as four rows of four
// The model's outline grows a little under the perspective where its front comes nearer the
// viewer; the pictures leave room for that and for one texel of filtering all round.
constexpr double kOutlineMargin = 1.12;
constexpr double kHalfViewDegrees = 15.0;  // the camera's vertical field of view is 30 degrees
constexpr double kPi = 3.14159265358979323846;

int PowerOfTwoAtLeast(int value) {
  int power = 1;
  while (power < value) power *= 2;
  return power;
}

// Half the width of the model in the cave plane, in cells, at any roll.
double ModelHalfWidth(const Mesh& model) {
  double half = 0.0;
  const int floats = model.VertexFloats();
  for (int v = 0; v < model.vertexCount; ++v) {
    const float* at = model.listVertices.data() + static_cast<size_t>(v) * floats;
    half = std::max(half, std::hypot(static_cast<double>(at[0]), static_cast<double>(at[1])));
  }
  return half;
}

// The colour the frame was cleared to, read where nothing has been drawn yet.
void ReadClearedColour(GLfloat (&colour)[4]) {
  GLubyte pixel[4] = {0, 0, 0, 0};
  glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  for (int i = 0; i < 4; ++i) colour[i] = pixel[i] / 255.0f;
}

void ClearCorner(int size, const GLfloat (&colour)[4]) {
  glScissor(0, 0, size, size);
  glClearColor(colour[0], colour[1], colour[2], colour[3]);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The state of the pictures: the model's textures as they are, unlit, with depth and culling
// for the model's own faces, in opaque white; alpha 0 where the model is not.
void SetPictureState() {
  glEnable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glDisable(GL_LIGHTING);
  glDisable(GL_BLEND);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_COLOR_MATERIAL);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
}

// Looks at the cave plane from `distance` cells, head on, as the camera sees a boulder in the
// middle of the view: `halfSize` cells of the plane above, below and to each side of it.
void LoadPictureProjection(double distance, double halfSize) {
  const double nearPlane = std::max(distance - 2.0, 0.05);
  const double farPlane = distance + 2.0;
  const double reach = halfSize * nearPlane / distance;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glFrustum(-reach, reach, -reach, reach, nearPlane, farPlane);
  glTranslated(0.0, 0.0, -distance);
  glMatrixMode(GL_MODELVIEW);
}

}  // namespace

bool BoulderImpostors::Prepare(const Mesh& model,
                               const unsigned (&frameTextures)[kBoulderFrameCount],
                               double cellPixels) {
  if (refused || model.listIndexCount <= 0 || cellPixels <= 0.0) return false;
  if (texture != 0 && cellPixels == madeForCellPixels) return true;
  GLint alphaBits = 0;
  glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
  if (alphaBits <= 0) return false;
  // One texel a pixel of the cave plane.
  const int texels =
      static_cast<int>(std::ceil(2.0 * ModelHalfWidth(model) * kOutlineMargin * cellPixels)) + 2;
  const double halfSize = texels / (2.0 * cellPixels);
  if (!Render(model, frameTextures, cellPixels, texels, halfSize)) return false;
  MakeQuads(halfSize, texels);
  madeForCellPixels = cellPixels;
  return true;
}

bool BoulderImpostors::Render(const Mesh& model,
                              const unsigned (&frameTextures)[kBoulderFrameCount],
                              double cellPixels, int texels, double halfSize) {
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  const int corner = kFramesPerRow * texels;
  if (corner > viewport[2] || corner > viewport[3]) return false;
  // The camera's distance from the cave plane, from how wide a cell shows in this viewport.
  const double distance =
      (viewport[3] / 2.0) / (cellPixels * std::tan(kHalfViewDegrees * kPi / 180.0));
  // The copy's own error must be told apart: one pending from before is dropped here.
  while (glGetError() != GL_NO_ERROR) {
  }
  GLfloat cleared[4];
  ReadClearedColour(cleared);
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  SetPictureState();
  const GLfloat transparent[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  ClearCorner(corner, transparent);
  LoadPictureProjection(distance, halfSize);
  for (int frame = 0; frame < kBoulderFrameCount; ++frame) {
    glViewport((frame % kFramesPerRow) * texels, (frame / kFramesPerRow) * texels, texels, texels);
    glBindTexture(GL_TEXTURE_2D, frameTextures[frame]);
    model.Draw(0.0, 0.0, 0.0, 1.0, 0.0, 0.0);
  }
  const int size = PowerOfTwoAtLeast(corner);
  if (texture == 0) glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  if (size != textureSize) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    textureSize = size;
  }
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, corner, corner);
  const bool copied = glGetError() == GL_NO_ERROR;
  ClearCorner(corner, cleared);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glPopAttrib();
  if (!copied) {
    refused = true;
    Release();
  }
  return copied;
}

void BoulderImpostors::MakeQuads(double halfSize, int texels) {
  const float h = static_cast<float>(halfSize);
  const float step = static_cast<float>(texels) / static_cast<float>(textureSize);
  for (int frame = 0; frame < kBoulderFrameCount; ++frame) {
    const float s0 = static_cast<float>(frame % kFramesPerRow) * step;
    const float t0 = static_cast<float>(frame / kFramesPerRow) * step;
    Mesh& quad = quads[frame];
    quad.hasNormals = false;
    quad.listVertices = {-h, -h, 0.0f, s0,        t0,         //
                         h,  -h, 0.0f, s0 + step, t0,         //
                         h,  h,  0.0f, s0 + step, t0 + step,  //
                         -h, h,  0.0f, s0,        t0 + step};
    quad.vertexCount = 4;
    quad.listIndices = {0, 1, 2, 0, 2, 3};
    quad.listIndexCount = 6;
  }
}

void BoulderImpostors::Release() {
  if (texture != 0) glDeleteTextures(1, &texture);
  texture = 0;
  textureSize = 0;
  madeForCellPixels = 0.0;
}
