// The frustum of whatever OpenGL currently projects: projection·modelview read back.
#include <GL/gl.h>

#include "geometry/Frustum.h"

void Frustum::ExtractFromGL() {
  Matrix4 projection, modelview, clip;
  glGetFloatv(GL_PROJECTION_MATRIX, projection.m);
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview.m);
  Extract(Matrix4::Multiply(projection, modelview, clip));
}
