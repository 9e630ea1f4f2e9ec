// Copies of a mesh, each moved and rolled about the view axis, gathered on the processor into
// one vertex array that draws with a single indexed call. Every copy gets the triangles,
// texture coordinates and normals that Mesh::Draw gives it with a matrix of its own, without
// the call, the matrix and the state changes a software renderer pays for each copy.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/Mesh.h"

// An affine map of texture coordinates, (s, t) -> (a s + b t + c, d s + e t + f): what a
// texture matrix without perspective does to them.
struct TexCoordMap {
  float a = 1.0f, b = 0.0f, c = 0.0f;
  float d = 0.0f, e = 1.0f, f = 0.0f;

  // The map of the texture matrix T(shiftS, shiftT) · Rz(degrees) · T(-pivot, -pivot).
  static TexCoordMap TurnAbout(float pivot, float degrees, float shiftS, float shiftT);
};

class MeshBatch {
 public:
  // Adds a copy of `mesh` at (x, y, z), rolled by `rollZ` degrees about z, its texture
  // coordinates through `texMap`. A mesh that draws nothing adds nothing; so does one whose
  // vertex layout (with or without normals) differs from the copies already gathered.
  void Add(const Mesh& mesh, double x, double y, double z, double rollZ,
           const TexCoordMap& texMap = {});
  // Draws every copy with one call under the current matrices and state; the copies carry
  // their placement in their vertices, so the caller loads the modelview they stand in.
  // Defined in the gx_geometry_gl library.
  void Draw() const;
  void Clear();
  bool Empty() const { return indices.empty(); }

  bool hasNormals = false;        // layout of the gathered vertices, as Mesh::VertexStride
  std::vector<float> vertices;    // interleaved as the mesh's list vertices
  std::vector<uint32_t> indices;  // triangle list
};
