// Draws an optimised mesh from client-side vertex arrays with one indexed call.
#include <GL/gl.h>

#include "geometry/Mesh.h"

// Places one mesh with a fresh matrix, then points GL at either the strip or the list buffers and
// draws them. useStrips picks the vertices, indices, count and primitive type together. The array
// states enabled for the call are disabled afterwards.
void Mesh::Draw(double x, double y, double z, double scale, double turnY, double rollZ) const {
  if (listIndexCount <= 0) return;
  // GL applies the last matrix call to the vertices first: the model is rolled about its own z,
  // then turned about y, scaled, and moved last.
  glLoadIdentity();
  glTranslatef(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
  if (scale != 1.0) {
    float s = static_cast<float>(scale);
    glScalef(s, s, s);
  }
  if (turnY != 0.0) glRotatef(static_cast<float>(turnY), 0.0f, 1.0f, 0.0f);
  if (rollZ != 0.0) glRotatef(static_cast<float>(rollZ), 0.0f, 0.0f, 1.0f);

  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  // The strip holds the vertices in another order, so indices of one pair must not be used with
  // vertices of the other.
  const std::vector<float>& vertices = useStrips ? stripVertices : listVertices;
  const std::vector<uint16_t>& indices = useStrips ? stripIndices : listIndices;
  GLsizei count = useStrips ? stripIndexCount : listIndexCount;
  const auto* base = reinterpret_cast<const unsigned char*>(vertices.data());
  GLsizei stride = VertexStride();
  if (hasNormals) {
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, stride, base + kNormalOffset);
  }
  glTexCoordPointer(2, GL_FLOAT, stride, base + kTexCoordOffset);
  glVertexPointer(3, GL_FLOAT, stride, base);
  glDrawElements(useStrips ? GL_TRIANGLE_STRIP : GL_TRIANGLES, count, GL_UNSIGNED_SHORT,
                 indices.data());
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  if (hasNormals) glDisableClientState(GL_NORMAL_ARRAY);
}
