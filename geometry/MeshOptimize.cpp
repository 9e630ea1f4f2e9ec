// Turns a model's raw OBJ arrays into drawable buffers: welding equal corners into one vertex
// buffer, ordering the triangle list for the vertex cache, and building the triangle strip.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "geometry/Mesh.h"
#include "geometry/TriStrip.h"
#include "platform/core/Logger.h"

namespace {

// Two vertices weld when every component differs by at most this much.
constexpr double kWeldTolerance = 0.001;

// Welding looks stored vertices up by the cell of their position on a grid whose cells are
// twice the tolerance wide: positions within the tolerance lie in the same or neighbouring
// cells, so only the 27 cells around a candidate need comparing.
constexpr double kCellSize = 2.0 * kWeldTolerance;

struct GroupsDeleter {
  void operator()(PrimitiveGroup* groups) const { delete[] groups; }
};
using Groups = std::unique_ptr<PrimitiveGroup[], GroupsDeleter>;

// The strip layer's result for the triangle list: a cache-ordered list, or one strip.
Groups Generate(const std::vector<uint16_t>& indices, int count, bool listsOnly) {
  SetListsOnly(listsOnly);
  PrimitiveGroup* generated = nullptr;
  uint16_t groupCount = 0;
  GenerateStrips(indices.data(), static_cast<uint32_t>(count), &generated, &groupCount, false);
  return Groups(generated);
}

// The first group renumbered by first appearance.
Groups RemapFirst(const Groups& groups, int bound) {
  PrimitiveGroup* remapped = nullptr;
  RemapIndices(groups.get(), 1, static_cast<uint32_t>(bound), &remapped);
  return Groups(remapped);
}

int64_t CellOf(float value) {
  double cell = std::floor(value / kCellSize);
  if (!(cell > -1e9)) cell = -1e9;  // also catches NaN
  if (cell > 1e9) cell = 1e9;
  return static_cast<int64_t>(cell);
}

uint64_t CellKey(int64_t x, int64_t y, int64_t z) {
  auto part = [](int64_t v) { return static_cast<uint64_t>(v) & 0x1FFFFFu; };
  return part(x) | (part(y) << 21) | (part(z) << 42);
}

bool Matches(const float* candidate, const float* stored, int floats) {
  for (int i = 0; i < floats; ++i) {
    float difference = candidate[i] - stored[i];
    if (!(difference >= -kWeldTolerance && difference <= kWeldTolerance)) return false;
  }
  return true;
}

// Finds stored vertices within the tolerance of a candidate, giving the first one stored, as a
// scan from index 0 upwards would.
class WeldIndex {
 public:
  WeldIndex(const std::vector<float>& verticesIn, int floatsIn)
      : vertices(verticesIn), floats(floatsIn) {}

  int FirstMatch(const float* candidate) const {
    int64_t cx = CellOf(candidate[0]), cy = CellOf(candidate[1]), cz = CellOf(candidate[2]);
    int best = -1;
    for (int64_t dx = -1; dx <= 1; ++dx)
      for (int64_t dy = -1; dy <= 1; ++dy)
        for (int64_t dz = -1; dz <= 1; ++dz) {
          auto cell = cells.find(CellKey(cx + dx, cy + dy, cz + dz));
          if (cell == cells.end()) continue;
          for (int index : cell->second) {  // ascending, so the first match is the cell's best
            if (best >= 0 && index >= best) break;
            if (Matches(candidate, &vertices[static_cast<size_t>(index) * floats], floats)) {
              best = index;
              break;
            }
          }
        }
    return best;
  }

  void Add(int index, const float* vertex) {
    cells[CellKey(CellOf(vertex[0]), CellOf(vertex[1]), CellOf(vertex[2]))].push_back(index);
  }

 private:
  const std::vector<float>& vertices;
  int floats;
  std::unordered_map<uint64_t, std::vector<int>> cells;
};

void BuildCandidate(const Mesh& mesh, const MeshCorner& corner, float* out) {
  const Vector3& p = mesh.positions[corner.position];
  const Vector2& t = mesh.texCoords[corner.texCoord];
  out[0] = p.x;
  out[1] = p.y;
  out[2] = p.z;
  out[3] = t.x;
  out[4] = t.y;
  if (mesh.hasNormals) {
    const Vector3& n = mesh.normals[corner.normal];
    out[5] = n.x;
    out[6] = n.y;
    out[7] = n.z;
  }
}

// Copies the vertex at old index order[j] to new index remapped[j] for every position j.
std::vector<float> ReorderedVertices(const std::vector<float>& vertices, int floats,
                                     const PrimitiveGroup& order, const PrimitiveGroup& remapped) {
  std::vector<float> result(vertices.size());
  for (uint32_t j = 0; j < order.numIndices; ++j) {
    std::memcpy(&result[static_cast<size_t>(remapped.indices[j]) * floats],
                &vertices[static_cast<size_t>(order.indices[j]) * floats], floats * sizeof(float));
  }
  return result;
}

struct StripTriangleCounts {
  int normal = 0, degenerate = 0;
};

StripTriangleCounts CountStripTriangles(const uint16_t* indices, int count) {
  StripTriangleCounts counts;
  for (int i = 2; i < count; ++i) {
    uint16_t a = indices[i - 2], b = indices[i - 1], c = indices[i];
    if (a == b || b == c || c == a) {
      ++counts.degenerate;
    } else {
      ++counts.normal;
    }
  }
  return counts;
}

}  // namespace

bool Mesh::UseStripFor(int normalTriangles, int degenerateTriangles) {
  return 3 * degenerateTriangles < 2 * normalTriangles;
}

void Mesh::OptimizeVertexList() {
  if (faceCount <= 0) return;  // nothing was read: the mesh stays empty and is never drawn
  int stride = VertexStride();
  int floats = VertexFloats();
  listIndexCount = 3 * faceCount;
  if (hasNormals) {
    Logger::Instance().Detail(
        "Optimizing Vertex List... used %d bytes for vertex info + %d bytes for index",
        listIndexCount * 32, listIndexCount * 2);
  } else {
    Logger::Instance().Detail(
        "Optimizing Vertex List (no normals)... used %d bytes for vertex info + %d bytes for "
        "index",
        listIndexCount * 20, listIndexCount * 2);
  }
  listVertices.clear();
  listVertices.reserve(static_cast<size_t>(listIndexCount) * floats);
  listIndices.assign(listIndexCount, 0);
  WeldIndex weld(listVertices, floats);
  int stored = 0;
  for (int k = 0; k < listIndexCount; ++k) {
    float candidate[8];
    BuildCandidate(*this, faces[k / 3].corners[k % 3], candidate);
    int match = weld.FirstMatch(candidate);
    if (match < 0) {
      match = stored++;
      listVertices.insert(listVertices.end(), candidate, candidate + floats);
      weld.Add(match, candidate);
    }
    listIndices[k] = static_cast<uint16_t>(match);
  }
  vertexCount = stored;
  listVertices.shrink_to_fit();
  Logger::Instance().Detail("Unique vertices: %d, buffer cropped to %d", vertexCount,
                            vertexCount * stride);
  OptimizeIndices();
}

void Mesh::OptimizeIndices() {
  if (listIndexCount <= 0) return;
  Groups ordered = Generate(listIndices, listIndexCount, true);
  if (static_cast<int>(ordered[0].numIndices) != listIndexCount) {
    Logger::Instance().Error("Optimize ERROR! Was %d indeces, become %d", listIndexCount,
                             static_cast<int>(ordered[0].numIndices));
    return;
  }
  Groups remapped = RemapFirst(ordered, listIndexCount);
  listVertices = ReorderedVertices(listVertices, VertexFloats(), ordered[0], remapped[0]);
  std::copy(remapped[0].indices, remapped[0].indices + listIndexCount, listIndices.begin());
  Logger::Instance().Detail("Mesh index has been optimized");
}

void Mesh::Stripify() {
  if (listIndexCount <= 0) return;
  Groups strip = Generate(listIndices, listIndexCount, false);
  stripIndexCount = static_cast<int32_t>(strip[0].numIndices);
  StripTriangleCounts triangles = CountStripTriangles(strip[0].indices, stripIndexCount);
  Logger::Instance().Detail("Mesh TriStrip: %d->%d indices (%d normal + %d degrades)",
                            listIndexCount, stripIndexCount, triangles.normal,
                            triangles.degenerate);
  Groups remapped = RemapFirst(strip, stripIndexCount);
  stripIndices.assign(remapped[0].indices, remapped[0].indices + stripIndexCount);
  stripVertexCount = vertexCount;
  stripVertices = ReorderedVertices(listVertices, VertexFloats(), strip[0], remapped[0]);
  useStrips = UseStripFor(triangles.normal, triangles.degenerate);
  if (!useStrips) {
    Logger::Instance().Detail("Stripification overhead - better to use simple list");
  }
}
