// Cache ordering and stripification of 16-bit triangle lists, built on meshoptimizer: a
// 16-entry FIFO vertex-cache order, one strip stitched with degenerate triangles (no restart
// index), and renumbering of vertices by first appearance.
#include "geometry/TriStrip.h"

#include <meshoptimizer.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr unsigned kVertexCacheSize = 16;
bool listsOnly = false;

uint32_t VertexBoundOf(const uint16_t* indices, uint32_t count) {
  uint32_t bound = 0;
  for (uint32_t i = 0; i < count; ++i) bound = std::max<uint32_t>(bound, indices[i] + 1u);
  return bound;
}

// A triangle rotated so that its smallest index comes first; the winding is kept.
using Triangle = std::array<uint16_t, 3>;
Triangle Canonical(uint16_t a, uint16_t b, uint16_t c) {
  if (b < a && b <= c) return {b, c, a};
  if (c < a && c < b) return {c, a, b};
  return {a, b, c};
}

std::vector<Triangle> ListTriangles(const uint16_t* indices, uint32_t count) {
  std::vector<Triangle> triangles;
  for (uint32_t i = 0; i + 2 < count; i += 3)
    triangles.push_back(Canonical(indices[i], indices[i + 1], indices[i + 2]));
  return triangles;
}

// Triangles of a strip with alternating winding; degenerate ones are left out.
std::vector<Triangle> StripTriangles(const uint16_t* indices, uint32_t count) {
  std::vector<Triangle> triangles;
  for (uint32_t i = 2; i < count; ++i) {
    uint16_t a = indices[i - 2], b = indices[i - 1], c = indices[i];
    if (a == b || b == c || c == a) continue;
    triangles.push_back((i % 2 == 0) ? Canonical(a, b, c) : Canonical(b, a, c));
  }
  return triangles;
}

// The same triangles with the same winding on both sides; degenerate ones cover nothing and
// are left out of the comparison.
bool SameTriangles(std::vector<Triangle> input, std::vector<Triangle> output) {
  auto degenerate = [](const Triangle& t) { return t[0] == t[1] || t[1] == t[2] || t[0] == t[2]; };
  std::erase_if(input, degenerate);
  std::erase_if(output, degenerate);
  std::sort(input.begin(), input.end());
  std::sort(output.begin(), output.end());
  input.erase(std::unique(input.begin(), input.end()), input.end());
  output.erase(std::unique(output.begin(), output.end()), output.end());
  return input == output;
}

PrimitiveGroup* SingleGroup(PrimType type, const std::vector<uint16_t>& indices) {
  auto* group = new PrimitiveGroup[1];
  group->type = type;
  group->numIndices = static_cast<uint32_t>(indices.size());
  group->indices = new uint16_t[indices.size()];
  std::copy(indices.begin(), indices.end(), group->indices);
  return group;
}

}  // namespace

void SetListsOnly(bool listsOnlyIn) {
  listsOnly = listsOnlyIn;
}

bool GenerateStrips(const uint16_t* indices, uint32_t indexCount, PrimitiveGroup** groups,
                    uint16_t* groupCount, bool validate) {
  uint32_t triangleIndices = indexCount - indexCount % 3;
  uint32_t vertexBound = VertexBoundOf(indices, triangleIndices);
  // The list is ordered for a 16-entry FIFO cache; a strip starts from an order that favours
  // long runs instead.
  std::vector<uint16_t> ordered(triangleIndices);
  if (triangleIndices > 0 && listsOnly) {
    meshopt_optimizeVertexCacheFifo(ordered.data(), indices, triangleIndices, vertexBound,
                                    kVertexCacheSize);
  } else if (triangleIndices > 0) {
    meshopt_optimizeVertexCacheStrip(ordered.data(), indices, triangleIndices, vertexBound);
  }
  std::vector<uint16_t> result;
  if (listsOnly) {
    result = std::move(ordered);
  } else {
    std::vector<unsigned> list(ordered.begin(), ordered.end());
    std::vector<unsigned> strip(meshopt_stripifyBound(triangleIndices));
    size_t stripLength = triangleIndices == 0
                             ? 0
                             : meshopt_stripify(strip.data(), list.data(), triangleIndices,
                                                vertexBound, 0u);  // 0: join by degenerates
    result.assign(strip.begin(), strip.begin() + static_cast<std::ptrdiff_t>(stripLength));
  }
  *groups = SingleGroup(listsOnly ? PT_LIST : PT_STRIP, result);
  *groupCount = 1;
  if (!validate) return true;
  std::vector<Triangle> output = listsOnly ? ListTriangles(result.data(), result.size())
                                           : StripTriangles(result.data(), result.size());
  return SameTriangles(ListTriangles(indices, triangleIndices), output);
}

void RemapIndices(const PrimitiveGroup* groups, uint16_t groupCount, uint32_t vertexBound,
                  PrimitiveGroup** remappedGroups) {
  uint32_t bound = vertexBound;
  for (uint16_t g = 0; g < groupCount; ++g)
    bound = std::max(bound, VertexBoundOf(groups[g].indices, groups[g].numIndices));
  constexpr int kUnassigned = -1;
  std::vector<int> newIndex(bound, kUnassigned);
  int next = 0;
  auto* remapped = new PrimitiveGroup[groupCount];
  for (uint16_t g = 0; g < groupCount; ++g) {
    const PrimitiveGroup& in = groups[g];
    PrimitiveGroup& out = remapped[g];
    out.type = in.type;
    out.numIndices = in.numIndices;
    out.indices = new uint16_t[in.numIndices];
    for (uint32_t i = 0; i < in.numIndices; ++i) {
      int& mapped = newIndex[in.indices[i]];
      if (mapped == kUnassigned) mapped = next++;
      out.indices[i] = static_cast<uint16_t>(mapped);
    }
  }
  *remappedGroups = remapped;
}
