// The panels' pass around the library's OpenGL 2 renderer. The renderer sets blending, the
// scissor, culling, depth, lighting, the arrays and the projection itself, and restores only
// part of it (its arrays end disabled, the current colour is left to its last vertex); the state
// it never sets (the texture matrix, alpha test, fog, clip planes, texture generation, the other
// texture targets) would change what it draws. So the pass saves everything, sets the rest, and
// restores everything.
#include "ui/UiPass.h"

#include <GL/gl.h>
#include <backends/imgui_impl_opengl2.h>

namespace {

void SetWhatTheRendererLeavesOpen() {
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_FOG);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_COLOR_LOGIC_OP);
  glDisable(GL_TEXTURE_1D);
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
  glDisable(GL_TEXTURE_GEN_R);
  glDisable(GL_TEXTURE_GEN_Q);
  for (int plane = 0; plane < 6; ++plane) glDisable(static_cast<GLenum>(GL_CLIP_PLANE0 + plane));
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
}

}  // namespace

void DrawUiPass(ImDrawData* data) {
  if (data == nullptr) return;
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
  glMatrixMode(GL_TEXTURE);
  glPushMatrix();
  SetWhatTheRendererLeavesOpen();
  ImGui_ImplOpenGL2_RenderDrawData(data);
  glMatrixMode(GL_TEXTURE);
  glPopMatrix();
  glPopClientAttrib();
  glPopAttrib();  // the matrix mode too
}
