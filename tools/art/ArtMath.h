// Small helpers shared by the picture and model generators: deterministic value noise, easing
// and clamping. Everything here is pure, so the same seed always gives the same picture.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>

namespace art {

constexpr float kPi = 3.14159265358979f;

inline float Clamp01(float v) {
  return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
inline float Smooth(float edge0, float edge1, float v) {
  return glm::smoothstep(edge0, edge1, v);
}

// Integer hash to 0..1; the same arguments always give the same value.
float Hash01(int32_t x, int32_t y, int32_t z, uint32_t seed);

// Value noise, 0..1, smooth between integer lattice points. `period` > 0 makes the 2D noise
// repeat every `period` units in x and y (for tiling textures).
float ValueNoise2(float x, float y, uint32_t seed, int period = 0);
float ValueNoise3(const glm::vec3& p, uint32_t seed);

// Sums of octaves (fractal noise), 0..1. Each octave doubles the frequency and the period.
float Fbm2(float x, float y, int octaves, uint32_t seed, int period = 0);
float Fbm3(const glm::vec3& p, int octaves, uint32_t seed);

// Distances to the nearest and the second nearest of the jittered points on a unit grid (cell
// noise), about 0..1 each; their difference is small along the borders between cells.
glm::vec2 CellDistances2(float x, float y, uint32_t seed, int period = 0);

}  // namespace art
