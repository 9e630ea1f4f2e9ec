// The start of a screen's drawing.
#include "app/ScreenDrawing.h"

#include <GL/gl.h>

// Where the driver gave a stencil packed with the depth, both are cleared: depth alone would be
// a masked read and write of every pixel.
void ClearFrame() {
  glClearDepth(1.0);
  glDepthMask(GL_TRUE);  // a clear writes depth only where depth writes are on
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}
