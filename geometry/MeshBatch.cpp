// Gathering copies of a mesh: each list vertex rolled and moved on the processor, each index
// moved past the copies before it.
#include "geometry/MeshBatch.h"

#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;
}  // namespace

TexCoordMap TexCoordMap::TurnAbout(float pivot, float degrees, float shiftS, float shiftT) {
  const double radians = degrees * kPi / 180.0;
  const float cosine = static_cast<float>(std::cos(radians));
  const float sine = static_cast<float>(std::sin(radians));
  TexCoordMap map;
  map.a = cosine;
  map.b = -sine;
  map.c = shiftS - pivot * (cosine - sine);
  map.d = sine;
  map.e = cosine;
  map.f = shiftT - pivot * (sine + cosine);
  return map;
}

void MeshBatch::Add(const Mesh& mesh, double x, double y, double z, double rollZ,
                    const TexCoordMap& texMap) {
  if (mesh.listIndexCount <= 0) return;
  if (!indices.empty() && mesh.hasNormals != hasNormals) return;
  hasNormals = mesh.hasNormals;
  const double radians = rollZ * kPi / 180.0;
  const float cosine = static_cast<float>(std::cos(radians));
  const float sine = static_cast<float>(std::sin(radians));
  const float fx = static_cast<float>(x), fy = static_cast<float>(y), fz = static_cast<float>(z);
  const int floats = mesh.VertexFloats();
  const uint32_t base = static_cast<uint32_t>(vertices.size() / static_cast<size_t>(floats));

  for (int v = 0; v < mesh.vertexCount; ++v) {
    const float* in = &mesh.listVertices[static_cast<size_t>(v) * floats];
    const float s = in[3], t = in[4];
    vertices.insert(vertices.end(), {fx + cosine * in[0] - sine * in[1],
                                     fy + sine * in[0] + cosine * in[1], fz + in[2],
                                     texMap.a * s + texMap.b * t + texMap.c,
                                     texMap.d * s + texMap.e * t + texMap.f});
    if (hasNormals) {
      // A roll turns the normals with the model; their length stays.
      vertices.insert(vertices.end(),
                      {cosine * in[5] - sine * in[6], sine * in[5] + cosine * in[6], in[7]});
    }
  }
  for (int i = 0; i < mesh.listIndexCount; ++i) {
    indices.push_back(base + mesh.listIndices[static_cast<size_t>(i)]);
  }
}

void MeshBatch::Clear() {
  vertices.clear();
  indices.clear();
}
