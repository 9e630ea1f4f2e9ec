// Deterministic noise for the generated pictures and models.
#include "tools/art/ArtMath.h"

#include <cmath>

namespace art {

namespace {

// Builds smooth pseudo-random fields from one integer hash. The value noises hash the corners of a
// lattice cell and blend them with an easing curve, the fractal sums add octaves of those, and the
// cell noise uses the same hash to place one point per cell. Nothing is kept between calls.
// Wrapping lattice coordinates before they are hashed is what makes the 2D fields tile; a period
// of 0 or less leaves them as they are.
int Wrap(int v, int period) {
  if (period <= 0) return v;
  int m = v % period;
  // The remainder keeps the sign of v: with period 4, -1 % 4 is -1, which becomes 3.
  return m < 0 ? m + period : m;
}

// The slope is zero at 0 and at 1, so neighbouring cells meet without a crease.
float Fade(float t) {
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

float Hash01(int32_t x, int32_t y, int32_t z, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B9u;
  h ^= static_cast<uint32_t>(x) * 0x85EBCA6Bu;
  // Rotating between coordinates makes their order matter, so (1, 2) and (2, 1) hash differently.
  h = (h << 13) | (h >> 19);
  h ^= static_cast<uint32_t>(y) * 0xC2B2AE35u;
  h = (h << 11) | (h >> 21);
  h ^= static_cast<uint32_t>(z) * 0x27D4EB2Fu;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  // 24 bits fit a float exactly, and dividing by the largest such value makes 1.0 itself possible.
  return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

float ValueNoise2(float x, float y, uint32_t seed, int period) {
  // Floor, not a plain cast: -0.3 must fall in cell -1 with fraction 0.7.
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const float tx = Fade(x - fx), ty = Fade(y - fy);
  auto at = [&](int dx, int dy) {
    return Hash01(Wrap(ix + dx, period), Wrap(iy + dy, period), 0, seed);
  };
  const float top = at(0, 0) + (at(1, 0) - at(0, 0)) * tx;
  const float bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * tx;
  return top + (bottom - top) * ty;
}

float ValueNoise3(const glm::vec3& p, uint32_t seed) {
  const glm::vec3 f = glm::floor(p);
  const glm::ivec3 i(f);
  const glm::vec3 t = p - f;
  const glm::vec3 s(Fade(t.x), Fade(t.y), Fade(t.z));
  float corner[2][2][2];
  for (int dz = 0; dz < 2; ++dz)
    for (int dy = 0; dy < 2; ++dy)
      for (int dx = 0; dx < 2; ++dx)
        corner[dz][dy][dx] = Hash01(i.x + dx, i.y + dy, i.z + dz, seed);
  auto lerp = [](float a, float b, float k) { return a + (b - a) * k; };
  const float z0 = lerp(lerp(corner[0][0][0], corner[0][0][1], s.x),
                        lerp(corner[0][1][0], corner[0][1][1], s.x), s.y);
  const float z1 = lerp(lerp(corner[1][0][0], corner[1][0][1], s.x),
                        lerp(corner[1][1][0], corner[1][1][1], s.x), s.y);
  return lerp(z0, z1, s.z);
}

float Fbm2(float x, float y, int octaves, uint32_t seed, int period) {
  float sum = 0.0f, weight = 0.5f, total = 0.0f, scale = 1.0f;
  for (int o = 0; o < octaves; ++o) {
    // A seed per octave keeps the layers from repeating one pattern. The period grows with the
    // scale: 4 becomes 16 in the third octave, still one tile.
    sum += weight * ValueNoise2(x * scale, y * scale, seed + static_cast<uint32_t>(o) * 101u,
                                period > 0 ? period * static_cast<int>(scale) : 0);
    total += weight;
    weight *= 0.5f;
    scale *= 2.0f;
  }
  // Three octaves weigh 0.5 + 0.25 + 0.125 = 0.875, so dividing restores 0..1. At least one octave
  // is needed, or this is 0 / 0.
  return sum / total;
}

float Fbm3(const glm::vec3& p, int octaves, uint32_t seed) {
  float sum = 0.0f, weight = 0.5f, total = 0.0f, scale = 1.0f;
  for (int o = 0; o < octaves; ++o) {
    sum += weight * ValueNoise3(p * scale, seed + static_cast<uint32_t>(o) * 101u);
    total += weight;
    weight *= 0.5f;
    scale *= 2.0f;
  }
  return sum / total;
}

glm::vec2 CellDistances2(float x, float y, uint32_t seed, int period) {
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  // Points in the nine cells lie at most 2 away on each axis, about 2.83 in all, so 3 is replaced.
  float best = 3.0f, second = 3.0f;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int cx = ix + dx, cy = iy + dy;
      // Only the hash sees wrapped cells; the position keeps the real cell, so distances stay
      // right across the seam.
      const int hx = Wrap(cx, period), hy = Wrap(cy, period);
      const float px = static_cast<float>(cx) + Hash01(hx, hy, 1, seed);
      const float py = static_cast<float>(cy) + Hash01(hx, hy, 2, seed);
      const float d = std::hypot(px - x, py - y);
      if (d < best) {
        second = best;
        best = d;
      } else if (d < second) {
        second = d;
      }
    }
  }
  return glm::vec2(best, second);
}

}  // namespace art
