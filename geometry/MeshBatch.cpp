// Gathering copies of a mesh: each list vertex rolled and moved on the processor, each index
// moved past the copies before it.
#include "geometry/MeshBatch.h"

#include <cmath>

namespace {
// Builds one triangle list out of many placed copies. TurnAbout folds a texture turn and shift
// into six factors; Add applies them while appending a copy's rolled, moved vertices and its
// renumbered indices. The two arrays grow until Clear empties them, and all gathered copies share
// one vertex layout.
constexpr double kPi = 3.14159265358979323846;
}  // namespace

TexCoordMap TexCoordMap::TurnAbout(float pivot, float degrees, float shiftS, float shiftT) {
  const double radians = degrees * kPi / 180.0;
  const float cosine = static_cast<float>(std::cos(radians));
  const float sine = static_cast<float>(std::sin(radians));
  TexCoordMap map;
  map.a = cosine;
  map.b = -sine;
  // Multiplying the three matrices out leaves the pivot in the constants only. With pivot 0.5, 90
  // degrees and shifts of 0.5, c is 1 and f is 0, so (0.5, 0.5) maps to itself.
  map.c = shiftS - pivot * (cosine - sine);
  map.d = sine;
  map.e = cosine;
  map.f = shiftT - pivot * (sine + cosine);
  return map;
}

void MeshBatch::Add(const Mesh& mesh, double x, double y, double z, double rollZ,
                    const TexCoordMap& texMap) {
  if (mesh.listIndexCount <= 0) return;
  // The first copy after a clear picks the layout; mixing strides would break the division that
  // gives base.
  if (!indices.empty() && mesh.hasNormals != hasNormals) return;
  hasNormals = mesh.hasNormals;
  const double radians = rollZ * kPi / 180.0;
  const float cosine = static_cast<float>(std::cos(radians));
  const float sine = static_cast<float>(std::sin(radians));
  const float fx = static_cast<float>(x), fy = static_cast<float>(y), fz = static_cast<float>(z);
  const int floats = mesh.VertexFloats();
  // Must be taken before the resize below: with two 24-vertex copies gathered, base is 48 and the
  // new copy's index 5 becomes 53.
  const uint32_t base = static_cast<uint32_t>(vertices.size() / static_cast<size_t>(floats));

  const size_t first = vertices.size();
  vertices.resize(first + static_cast<size_t>(mesh.vertexCount) * floats);
  float* out = vertices.data() + first;
  const float* in = mesh.listVertices.data();
  for (int v = 0; v < mesh.vertexCount; ++v, in += floats, out += floats) {
    out[0] = fx + cosine * in[0] - sine * in[1];
    out[1] = fy + sine * in[0] + cosine * in[1];
    out[2] = fz + in[2];
    out[3] = texMap.a * in[3] + texMap.b * in[4] + texMap.c;
    out[4] = texMap.d * in[3] + texMap.e * in[4] + texMap.f;
    if (hasNormals) {  // a roll turns the normals with the model; their length stays
      out[5] = cosine * in[5] - sine * in[6];
      out[6] = sine * in[5] + cosine * in[6];
      out[7] = in[7];
    }
  }
  const size_t firstIndex = indices.size();
  indices.resize(firstIndex + static_cast<size_t>(mesh.listIndexCount));
  for (int i = 0; i < mesh.listIndexCount; ++i) {
    indices[firstIndex + static_cast<size_t>(i)] = base + mesh.listIndices[static_cast<size_t>(i)];
  }
}

void MeshBatch::Clear() {
  vertices.clear();
  indices.clear();
}
