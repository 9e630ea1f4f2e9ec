// One OBJ model through its whole life: the file's raw arrays, then the welded, cache-ordered
// vertex and index buffers and the triangle strip built from them, then drawing.
// The Mesh owns all eight arrays; each count always matches its array.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/Vector.h"

struct MeshCorner {
  int32_t position = 0;  // zero-based indices into the raw arrays
  int32_t texCoord = 0;
  int32_t normal = 0;
};

struct MeshFace {
  MeshCorner corners[3];  // in the order of the "f" line
};

struct Mesh {
  // Limits of the 16-bit index buffers: at most 65535 list indices, so 21845 triangles.
  static constexpr int kMaxListIndices = 65535;
  static constexpr int kMaxFaces = kMaxListIndices / 3;
  // Interleaved vertex: position x, y, z at byte 0; texture u, v at byte 12; with normals,
  // normal x, y, z at byte 20. 20 bytes without normals, 32 with.
  static constexpr int kTexCoordOffset = 12;
  static constexpr int kNormalOffset = 20;

  std::vector<Vector3> positions;  // "v" lines in file order
  int32_t positionCount = 0;
  std::vector<Vector2> texCoords;  // "vt" lines, v stored as 1 − v
  int32_t texCoordCount = 0;
  std::vector<Vector3> normals;  // "vn" lines as read (not normalised)
  int32_t normalCount = 0;
  std::vector<MeshFace> faces;  // "f" lines (triangles), every index inside its array
  int32_t faceCount = 0;
  std::vector<float> listVertices;  // vertexCount interleaved vertices
  int32_t vertexCount = 0;
  std::vector<float> stripVertices;  // the same vertices in the strip's order
  int32_t stripVertexCount = 0;
  std::vector<uint16_t> listIndices;  // triangle list into listVertices
  int32_t listIndexCount = 0;
  std::vector<uint16_t> stripIndices;  // one triangle strip into stripVertices
  int32_t stripIndexCount = 0;
  bool hasNormals = true;  // whether interleaved vertices carry normals
  bool useStrips = false;  // draw the strip (true) or the list

  int VertexStride() const { return hasNormals ? 32 : 20; }  // bytes per interleaved vertex
  int VertexFloats() const { return VertexStride() / 4; }

  // Reads the raw arrays from an OBJ file (called once, on a fresh Mesh). False when the file
  // cannot be opened or is beyond the 16-bit limits; the mesh then stays empty.
  bool LoadObj(const char* path);
  void Release();  // frees all arrays, every count 0

  // Welds equal corners into listVertices / listIndices, then runs OptimizeIndices.
  void OptimizeVertexList();
  // Reorders the triangle list for a 16-entry vertex cache and renumbers vertices by first use.
  void OptimizeIndices();
  // Builds stripVertices / stripIndices and decides useStrips.
  void Stripify();
  // Whether a strip with these triangle counts is cheaper to draw than the list.
  static bool UseStripFor(int normalTriangles, int degenerateTriangles);

  // A coarser copy to draw where the model is small on screen: its triangle list simplified
  // toward `targetTriangles` while no vertex strays further than `maxError` (a fraction of the
  // model's size) from the surface, keeping only the vertices still used, with their texture
  // coordinates and normals. Drawn as a list (no strip). Empty when this mesh is.
  Mesh Simplified(int targetTriangles, float maxError) const;

  // Draws the mesh with one indexed call at (x, y, z), scaled, turned about y and rolled
  // about z (degrees). Replaces the current (modelview) matrix; draws nothing when the mesh
  // has no list indices. Needs a current GL context; defined in the gx_geometry_gl library.
  void Draw(double x, double y, double z, double scale, double turnY, double rollZ) const;
};
