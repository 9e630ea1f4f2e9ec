// Draws a mesh batch from client-side vertex arrays with one indexed call.
#include <GL/gl.h>

#include "geometry/MeshBatch.h"

// Sends the gathered copies as 32-bit indexed triangles, since the sum of the copies can pass the
// 16-bit range of a single mesh. The pointers lead straight into the batch's vectors, which must
// stay unchanged until the draw call returns.
void MeshBatch::Draw() const {
  if (indices.empty()) return;
  const GLsizei stride = hasNormals ? 32 : 20;
  const auto* base = reinterpret_cast<const unsigned char*>(vertices.data());
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  if (hasNormals) {
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, stride, base + Mesh::kNormalOffset);
  }
  glTexCoordPointer(2, GL_FLOAT, stride, base + Mesh::kTexCoordOffset);
  glVertexPointer(3, GL_FLOAT, stride, base);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT,
                 indices.data());
  // The arrays enabled above are switched off again, so later draws do not read through these
  // pointers.
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  if (hasNormals) glDisableClientState(GL_NORMAL_ARRAY);
}
