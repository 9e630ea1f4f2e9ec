// Saving and restoring the overlay's OpenGL state, sheet uploads and the text formatting that
// the fonts share.
#include "image/2d/OverlayState.h"

#include <SDL_opengl.h>

#include <cstdio>

#include "platform/core/Logger.h"
#include "platform/window/GlWindow.h"

// Gives the overlay's fonts and sprites their shared steps. The state is read here before a
// compiled begin list changes it; the restoring function later pops the two matrices that list
// pushed and puts the recorded values back. In between, quads are drawn one at a time or gathered
// as triangles in a vector for a single call, and text is reduced to bytes that can select display
// lists.
void RecordOverlayState(Overlay2DSavedState& saved) {
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &saved.textureEnvMode);
  glGetIntegerv(GL_BLEND_SRC, &saved.blendSource);
  glGetIntegerv(GL_BLEND_DST, &saved.blendDestination);
  glGetIntegerv(GL_LIST_BASE, &saved.listBase);
  saved.blendEnabled = glIsEnabled(GL_BLEND) == GL_TRUE;
  saved.depthTestEnabled = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
  saved.lightingEnabled = glIsEnabled(GL_LIGHTING) == GL_TRUE;
}

namespace {
void SetEnabled(GLenum capability, bool on) {
  if (on) {
    glEnable(capability);
  } else {
    glDisable(capability);
  }
}
}  // namespace

// Pops one level from each matrix stack, so each call must pair with one run of a begin list; an
// unmatched call would remove a matrix that someone else pushed.
void RestoreOverlayState(const Overlay2DSavedState& saved) {
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glDisable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, saved.textureEnvMode);
  SetEnabled(GL_BLEND, saved.blendEnabled);
  SetEnabled(GL_DEPTH_TEST, saved.depthTestEnabled);
  SetEnabled(GL_LIGHTING, saved.lightingEnabled);
  glBlendFunc(static_cast<GLenum>(saved.blendSource), static_cast<GLenum>(saved.blendDestination));
  glListBase(static_cast<GLuint>(saved.listBase));
}

unsigned CompileBeginList(unsigned listBase, bool depthTestOff, bool textured) {
  GLuint list = glGenLists(1);
  glNewList(list, GL_COMPILE);
  glListBase(listBase);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  // SetOrtho2D computes its numbers now, so the list keeps the window size and calibration of this
  // moment. Its query of the matrix mode also runs at once and sees the mode from before the list,
  // hence the explicit switch to modelview that follows.
  GlWindow::Instance().SetOrtho2D();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  if (depthTestOff) glDisable(GL_DEPTH_TEST);
  if (textured) {
    glDisable(GL_LIGHTING);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_TEXTURE_2D);
  }
  glEndList();
  return list;
}

bool PrepareSheet(Image& sheet, bool alpha, bool convertToLuminance, int keyTolerance, int keyRed,
                  int keyGreen, int keyBlue) {
  // Sheets of other depths, such as 32 bits, skip the keying and still succeed.
  if ((sheet.bitsPerPixel == 24 || sheet.bitsPerPixel == 8) && alpha &&
      !sheet.MakeColorKeyAlpha(keyTolerance, keyRed, keyGreen, keyBlue)) {
    Logger::Instance().Error("Unable to create colorkeyed alpha");
    return false;
  }
  if (convertToLuminance) sheet.ConvertToLuminance();
  return true;
}

void DrawTexturedQuad(const float (&corners)[4][4]) {
  glBegin(GL_QUADS);
  for (const auto& corner : corners) {
    glTexCoord2f(corner[0], corner[1]);
    glVertex2f(corner[2], corner[3]);
  }
  glEnd();
}

void AppendQuadTriangles(std::vector<float>& vertices, const float (&corners)[4][4], float x,
                         float y, float scale) {
  // Both triangles share the diagonal from corner 0 to corner 2. Scaling comes before the shift: a
  // corner at 8 with x = 100 and scale 2 lands at 116.
  for (int corner : {0, 1, 2, 0, 2, 3}) {
    const float* c = corners[corner];
    vertices.insert(vertices.end(), {c[0], c[1], x + scale * c[2], y + scale * c[3]});
  }
}

void DrawTexturedTriangles(const std::vector<float>& vertices) {
  if (vertices.empty()) return;
  constexpr GLsizei stride = 4 * sizeof(float);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glTexCoordPointer(2, GL_FLOAT, stride, vertices.data());
  // Positions start two floats into each 16-byte vertex, after s and t.
  glVertexPointer(2, GL_FLOAT, stride, vertices.data() + 2);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / 4));
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

unsigned UploadSheetTexture(const Image& sheet) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  GLint previousAlignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);  // the image's rows are padded to 4 bytes
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(sheet.glFormat),
               static_cast<GLsizei>(sheet.width), static_cast<GLsizei>(sheet.height), 0,
               sheet.glFormat, GL_UNSIGNED_BYTE, sheet.pixels.get());
  glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
  return texture;
}

int FormatOverlayText(char (&text)[256], const char* format, va_list args) {
  char formatted[256];
  int length = std::vsnprintf(formatted, sizeof formatted, format, args);
  if (length < 0) return 0;
  int kept = 0;
  // vsnprintf returns the uncut length: 300 characters give 300 although only 255 were stored, so
  // the second bound keeps the loop inside the buffer.
  for (int i = 0; i < length && i < 255; ++i) {
    if (static_cast<unsigned char>(formatted[i]) >= 32) text[kept++] = formatted[i];
  }
  text[kept] = '\0';
  return kept;
}
