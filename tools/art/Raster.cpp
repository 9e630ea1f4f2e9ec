// Triangle scan conversion by edge functions over the bounding box.
#include "tools/art/Raster.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// Finds the pixel centres inside a triangle and the weight of each corner there. Edge gives twice
// a triangle's signed area; the three partial areas divided by the whole are the weights, which
// add up to 1.
float Edge(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

}  // namespace

void RasteriseTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, int width, int height,
                       const std::function<void(int x, int y, glm::vec3 weights)>& visit) {
  const float area = Edge(a, b, c);
  // A triangle without area would divide by zero below.
  if (std::fabs(area) < 1e-9f) return;
  const glm::vec2 low = glm::min(a, glm::min(b, c)), high = glm::max(a, glm::max(b, c));
  const int x0 = std::max(0, static_cast<int>(std::floor(low.x)));
  const int y0 = std::max(0, static_cast<int>(std::floor(low.y)));
  const int x1 = std::min(width - 1, static_cast<int>(std::ceil(high.x)));
  const int y1 = std::min(height - 1, static_cast<int>(std::ceil(high.y)));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      // Dividing by the signed area cancels the winding's sign.
      const glm::vec3 w(Edge(b, c, p) / area, Edge(c, a, p) / area, Edge(a, b, p) / area);
      // Centres exactly on an edge count, so triangles sharing it can both visit them.
      if (w.x >= 0.0f && w.y >= 0.0f && w.z >= 0.0f) visit(x, y, w);
    }
  }
}

}  // namespace art
