// The far copy of a mesh: meshoptimizer collapses edges of the welded triangle list, then the
// vertices still used are packed in the order the triangles first use them.
#include <meshoptimizer.h>

#include <algorithm>

#include "geometry/Mesh.h"
#include "platform/core/Logger.h"

// Makes the coarser mesh in two steps: edge collapses yield a shorter index list over the old
// vertices, then the vertices it still uses are packed and the list renumbered to match. The
// source mesh is only read, and the result holds list buffers but no raw arrays or strip.
Mesh Mesh::Simplified(int targetTriangles, float maxError) const {
  Mesh coarse;
  if (listIndexCount <= 0 || vertexCount <= 0) return coarse;
  const size_t stride = static_cast<size_t>(VertexStride());
  std::vector<unsigned> indices(listIndices.begin(), listIndices.begin() + listIndexCount);
  // Sized for the case where nothing collapses, as the simplifier may write up to the full input
  // count.
  std::vector<unsigned> kept(indices.size());
  const size_t keptCount =
      meshopt_simplify(kept.data(), indices.data(), indices.size(), listVertices.data(),
                       static_cast<size_t>(vertexCount), stride,
                       static_cast<size_t>(std::max(targetTriangles, 1)) * 3, maxError, 0, nullptr);
  kept.resize(keptCount);

  std::vector<float> packed(listVertices.size());
  // Rewrites kept in place to the packed numbering, so both results belong together; 100 used
  // vertices at stride 32 leave 800 floats.
  const size_t used =
      meshopt_optimizeVertexFetch(packed.data(), kept.data(), kept.size(), listVertices.data(),
                                  static_cast<size_t>(vertexCount), stride);
  packed.resize(used * stride / sizeof(float));

  coarse.hasNormals = hasNormals;
  coarse.listVertices = std::move(packed);
  coarse.vertexCount = static_cast<int32_t>(used);
  // Narrowing to 16 bits loses nothing, as packing never yields more vertices than the source had.
  coarse.listIndices.assign(kept.begin(), kept.end());
  coarse.listIndexCount = static_cast<int32_t>(kept.size());
  Logger::Instance().Detail("Mesh simplified: %d->%d triangles, %d->%d vertices",
                            listIndexCount / 3, coarse.listIndexCount / 3, vertexCount,
                            coarse.vertexCount);
  return coarse;
}
