// Reading and writing single pieces of OpenGL state, for the tests that spoil the state before
// a drawing pass and check what the pass leaves.
#pragma once

#include <GL/gl.h>

inline void SetCapability(GLenum capability, int on) {
  if (on != 0) {
    glEnable(capability);
  } else {
    glDisable(capability);
  }
}

inline int ReadInteger(GLenum name) {
  GLint value = 0;
  glGetIntegerv(name, &value);
  return value;
}
