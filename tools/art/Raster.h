// Scan conversion of one triangle over a pixel grid, for baking shading into textures: calls
// back for every pixel centre inside, with the barycentric weights of the three corners.
#pragma once

#include <functional>
#include <glm/glm.hpp>

namespace art {

// Corners in pixel coordinates (x right, y down). Pixels outside 0..width-1, 0..height-1 are
// skipped. Both windings are accepted.
void RasteriseTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, int width, int height,
                       const std::function<void(int x, int y, glm::vec3 weights)>& visit);

}  // namespace art
