// The boulder: a displaced, chipped icosphere; its shading is baked per roll angle into the
// frames so that the light stays put while the rock turns under it.
#include "tools/art/Boulder.h"

#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <map>

#include "tools/art/ArtMath.h"
#include "tools/art/Raster.h"

namespace art {

namespace {

// Makes one rock and derives its model and shading from the same points. MakeBoulder pushes an
// icosphere's points in or out, then gives them with the unchanged triangles to RockModel for the
// mesh and to FrontSurface for a map of the normals seen from the front, so the baked light lines
// up with the drawn shape. ShadingFrame lights that map once per roll angle. RockColour is
// independent of the shape and holds no light. All the noise starts from kRockSeed, mostly with an
// offset, so changing it changes both shape and colour.
constexpr uint32_t kRockSeed = 1207;

// ---- Shape ----

struct Shell {
  std::vector<glm::vec3> points;              // on the unit sphere
  std::vector<std::array<int, 3>> triangles;  // counter-clockwise from outside
};

Shell Icosphere(int subdivisions) {
  // With the golden ratio the twelve corners form an icosahedron, whose edges are all equally
  // long.
  const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
  Shell shell;
  shell.points = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                  {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
  for (glm::vec3& p : shell.points) p = glm::normalize(p);
  shell.triangles = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                     {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                     {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                     {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
  for (int s = 0; s < subdivisions; ++s) {
    // Lives for one pass only, as each pass splits a new set of edges.
    std::map<std::pair<int, int>, int> middles;
    auto middle = [&](int a, int b) {
      // Two triangles share an edge but walk it in opposite directions; sorting the ends gives
      // both the same midpoint. Separate copies would split the smooth normals along the edge.
      const std::pair<int, int> key(std::min(a, b), std::max(a, b));
      auto found = middles.find(key);
      if (found != middles.end()) return found->second;
      shell.points.push_back(glm::normalize(shell.points[a] + shell.points[b]));
      const int index = static_cast<int>(shell.points.size()) - 1;
      middles[key] = index;
      return index;
    };
    std::vector<std::array<int, 3>> finer;
    for (const auto& tri : shell.triangles) {
      const int ab = middle(tri[0], tri[1]), bc = middle(tri[1], tri[2]),
                ca = middle(tri[2], tri[0]);
      // Three corner triangles and the middle one keep the parent's winding, on which the outward
      // normals depend.
      finer.push_back({tri[0], ab, ca});
      finer.push_back({tri[1], bc, ab});
      finer.push_back({tri[2], ca, bc});
      finer.push_back({ab, bc, ca});
    }
    shell.triangles = finer;
  }
  return shell;
}

// Radius of the rock in direction `d`: lumpy noise, then a few flat chips cut off it.
glm::vec3 RockSurface(glm::vec3 d) {
  // With noise in 0..1 the radius runs from 0.45 * 0.86 = 0.387 to 0.45 * 1.16 = 0.522.
  float radius = 0.45f * (0.86f + 0.3f * Fbm3(d * 1.7f + glm::vec3(3.1f), 3, kRockSeed));
  glm::vec3 p = d * radius;
  // Each chip is a cutting plane: xyz is its direction, normalised below, and w its distance from
  // the centre.
  const std::array<glm::vec4, 6> chips = {
      glm::vec4(0.62f, 0.70f, 0.35f, 0.36f),   glm::vec4(-0.75f, -0.35f, 0.55f, 0.37f),
      glm::vec4(-0.30f, 0.85f, -0.42f, 0.38f), glm::vec4(0.90f, -0.42f, 0.10f, 0.39f),
      glm::vec4(0.05f, -0.92f, -0.38f, 0.38f), glm::vec4(-0.20f, 0.15f, 0.97f, 0.38f)};
  for (const glm::vec4& chip : chips) {
    const glm::vec3 n = glm::normalize(glm::vec3(chip));
    // A point reaching 0.45 along a normal whose plane stands at 0.36 is moved back by 0.09, onto
    // the plane. Later chips cut the already moved point.
    const float over = glm::dot(p, n) - chip.w;
    if (over > 0.0f) p -= n * over;
  }
  p.z *= 0.85f;  // a little flatter front to back: it reads as round on screen either way
  return p;
}

ObjModel RockModel(const std::vector<glm::vec3>& points, const Shell& shell) {
  ObjModel model;
  for (const glm::vec3& p : points) {
    model.AddPosition(p);
    model.AddTexCoord(glm::vec2(p.x + 0.5f, p.y + 0.5f));  // straight from the front
  }
  for (const auto& tri : shell.triangles) {
    const glm::vec3 a = points[tri[0]], b = points[tri[1]], c = points[tri[2]];
    // One normal per triangle, shared by its three corners, keeps the facets flat. Positions and
    // texture coordinates are added in pairs, so one index serves both.
    const int n = model.AddNormal(glm::cross(b - a, c - a));
    model.AddFace({tri[0], tri[0], n}, {tri[1], tri[1], n}, {tri[2], tri[2], n});
  }
  return model;
}

// ---- Baking: the front-most surface under every texel ----

struct SurfaceTexel {
  // Lower than the z of any rock point, so the first surface found is taken.
  float depth = -1e9f;
  glm::vec3 facetNormal{0, 0, 0};
  glm::vec3 smoothNormal{0, 0, 0};
  bool covered = false;
};

// Rows run downward while y runs up: the point (0, 0.25) lands at column 128, row 64.
glm::vec2 TexelOf(glm::vec3 p) {
  const float size = static_cast<float>(kBoulderTextureSize);
  return glm::vec2((p.x + 0.5f) * size, (0.5f - p.y) * size);
}

std::vector<SurfaceTexel> FrontSurface(const std::vector<glm::vec3>& points, const Shell& shell) {
  std::vector<glm::vec3> smooth(points.size(), glm::vec3(0));
  for (const auto& tri : shell.triangles) {
    // Left unnormalised on purpose: the cross product grows with the triangle's area, so large
    // facets weigh more in the smooth normal.
    const glm::vec3 n =
        glm::cross(points[tri[1]] - points[tri[0]], points[tri[2]] - points[tri[0]]);
    for (int k : tri) smooth[k] += n;
  }
  std::vector<SurfaceTexel> texels(kBoulderTextureSize * kBoulderTextureSize);
  for (const auto& tri : shell.triangles) {
    const glm::vec3 a = points[tri[0]], b = points[tri[1]], c = points[tri[2]];
    const glm::vec3 facet = glm::normalize(glm::cross(b - a, c - a));
    if (facet.z <= 0.0f) continue;  // faces away from the viewer
    RasteriseTriangle(TexelOf(a), TexelOf(b), TexelOf(c), kBoulderTextureSize, kBoulderTextureSize,
                      [&](int x, int y, glm::vec3 w) {
                        SurfaceTexel& texel = texels[y * kBoulderTextureSize + x];
                        // The weights blend the corners' z. Larger z is nearer the viewer, so the
                        // greater depth wins.
                        const float depth = w.x * a.z + w.y * b.z + w.z * c.z;
                        if (depth <= texel.depth) return;
                        texel.depth = depth;
                        texel.facetNormal = facet;
                        texel.smoothNormal = glm::normalize(
                            w.x * smooth[tri[0]] + w.y * smooth[tri[1]] + w.z * smooth[tri[2]]);
                        texel.covered = true;
                      });
  }
  return texels;
}

// Fine grain of the stone, as a small tilt of the normal in the picture plane.
glm::vec3 Grain(float x, float y) {
  // e is one texel, the step over which the grain's slope is measured.
  const float e = 1.0f / 256.0f, scale = 22.0f;
  const float h = Fbm2(x * scale, y * scale, 3, kRockSeed + 7);
  const float hx = Fbm2((x + e) * scale, y * scale, 3, kRockSeed + 7);
  const float hy = Fbm2(x * scale, (y + e) * scale, 3, kRockSeed + 7);
  return glm::vec3(-(hx - h), -(hy - h), 0.0f) * 2.5f;
}

Picture ShadingFrame(const std::vector<SurfaceTexel>& texels, float rollDegrees) {
  // The model is drawn rolled by -roll; lighting it from the screen's light means lighting
  // the unrolled model from that light turned by +roll.
  const glm::mat4 turn =
      glm::rotate(glm::mat4(1.0f), glm::radians(rollDegrees), glm::vec3(0, 0, 1));
  // The 0 in w marks a direction, and the light is turned instead of the normals, so one surface
  // map serves every frame.
  const glm::vec3 light = glm::normalize(glm::vec3(turn * glm::vec4(ScreenLightDirection(), 0)));
  Picture frame(kBoulderTextureSize, kBoulderTextureSize, 3);
  for (int y = 0; y < kBoulderTextureSize; ++y) {
    for (int x = 0; x < kBoulderTextureSize; ++x) {
      const SurfaceTexel& texel = texels[y * kBoulderTextureSize + x];
      // Texel centres, in the same coordinates that TexelOf maps from.
      const float px = (static_cast<float>(x) + 0.5f) / kBoulderTextureSize - 0.5f;
      const float py = 0.5f - (static_cast<float>(y) + 0.5f) / kBoulderTextureSize;
      // Outside the outline the stored normals are zero and cannot be normalised, so an
      // outward-leaning one stands in and the texel still gets a shade.
      glm::vec3 smooth =
          texel.covered ? texel.smoothNormal : glm::normalize(glm::vec3(px, py, 0.15f));
      glm::vec3 facet = texel.covered ? texel.facetNormal : smooth;
      // Four parts facet to one part smooth: the edges stay visible but a little softened.
      const glm::vec3 n = glm::normalize(glm::mix(facet, smooth, 0.2f) + Grain(px, py));
      const float diffuse = std::fmax(0.0f, glm::dot(n, light));
      // The highlight peaks where the normal lies midway between the light and the viewer on +z.
      const float halfway =
          std::fmax(0.0f, glm::dot(n, glm::normalize(light + glm::vec3(0, 0, 1))));
      const float rim = 0.55f + 0.45f * Clamp01(smooth.z);  // the rim turns away: darker
      // The darkest value is 0.2 * 0.55 = 0.11, so no part of the rock goes black.
      const float value = (0.2f + 0.72f * diffuse + 0.18f * std::pow(halfway, 24.0f)) * rim;
      frame.Set(x, y, Rgb(value, value, value));
    }
  }
  return frame;
}

// ---- Colour ----

Picture RockColour() {
  Picture colour(kBoulderTextureSize, kBoulderTextureSize, 3);
  colour.Shade(0, 0, kBoulderTextureSize, kBoulderTextureSize, [](float u, float v) {
    const float patches = Fbm2(u * 5.0f, v * 5.0f, 4, kRockSeed + 11);
    const float fine = Fbm2(u * 40.0f, v * 40.0f, 2, kRockSeed + 12);
    const glm::vec3 warm(0.64f, 0.57f, 0.50f), cool(0.54f, 0.54f, 0.55f);
    glm::vec3 c = glm::mix(cool, warm, Smooth(0.3f, 0.7f, patches)) * (0.84f + 0.28f * fine);
    // A few dark cracks along the borders of warped cells of stone.
    const float warpU = u * 3.0f + 0.6f * Fbm2(u * 7.0f, v * 7.0f, 3, kRockSeed + 15);
    // Shifting the lookup by noise bends the straight cell borders; the other seed and the offset
    // of 5 keep the two shifts independent.
    const float warpV = v * 3.0f + 0.6f * Fbm2(u * 7.0f + 5.0f, v * 7.0f, 3, kRockSeed + 16);
    const glm::vec2 cells = CellDistances2(warpU, warpV, kRockSeed + 13);
    // The two distances are equal on a border, giving 0.8 there; from a difference of 0.05 the
    // colour is unchanged.
    c *= 0.8f + 0.2f * Smooth(0.0f, 0.05f, cells.y - cells.x);
    // Pale mineral flecks.
    const float fleck = Hash01(static_cast<int>(u * 256), static_cast<int>(v * 256), 3, kRockSeed);
    // The hash spreads over 0..1, so about one texel in a hundred becomes a fleck.
    if (fleck > 0.99f) c = glm::mix(c, glm::vec3(0.88f, 0.86f, 0.8f), 0.7f);
    return Colour(c, 1.0f);
  });
  return colour;
}

}  // namespace

glm::vec3 ScreenLightDirection() {
  return glm::normalize(glm::vec3(0.55f, 0.62f, 0.75f));
}

BoulderArt MakeBoulder() {
  // Two subdivisions turn 20 triangles into 320, with 162 points.
  const Shell shell = Icosphere(2);
  std::vector<glm::vec3> points;
  // The order is kept, because the shell's triangles refer to points by index.
  for (const glm::vec3& d : shell.points) points.push_back(RockSurface(d));
  BoulderArt art;
  art.model = RockModel(points, shell);
  art.colour = RockColour();
  // Computed once for the unrolled rock, since only the light differs between frames.
  const std::vector<SurfaceTexel> texels = FrontSurface(points, shell);
  for (int k = 0; k < kBoulderFrameCount; ++k)
    art.frames.push_back(ShadingFrame(texels, static_cast<float>(k) * kBoulderFrameDegrees));
  return art;
}

}  // namespace art
