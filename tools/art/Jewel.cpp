// The jewel: a round brilliant seen from the side (flat table up, point down). Each facet
// takes its own patch of the rainbow, so the colours jump from facet to facet as it scrolls.
#include "tools/art/Jewel.h"

#include <cmath>
#include <vector>

#include "tools/art/ArtMath.h"

namespace art {

namespace {

constexpr uint32_t kJewelSeed = 4711;
constexpr int kSides = 10;
constexpr float kDepthScale = 0.7f;  // front to back, so that the gem is not a fat ball

glm::vec3 Ring(int index, float halfSteps, float radius, float height) {
  const float a = (static_cast<float>(index) + halfSteps * 0.5f) * 2.0f * kPi / kSides;
  return glm::vec3(radius * std::sin(a), height, radius * std::cos(a) * kDepthScale);
}

void AddFacet(ObjModel& model, glm::vec3 a, glm::vec3 b, glm::vec3 c, int facet) {
  const glm::vec3 centre(0.0f, 0.0f, 0.0f);
  const glm::vec3 middle = (a + b + c) / 3.0f;
  if (glm::dot(glm::cross(b - a, c - a), middle - centre) < 0.0f) std::swap(b, c);
  // A small patch of the rainbow per facet, each facet's patch at its own place: a facet shows
  // mostly one colour, and the colours move from facet to facet as the texture scrolls.
  const glm::vec2 shift(Hash01(facet, 0, 0, kJewelSeed) - 0.5f,
                        Hash01(facet, 1, 0, kJewelSeed) - 0.5f);
  auto uv = [&](glm::vec3 p) { return glm::vec2(p.x, p.y) * 0.3f + 0.5f + shift * 0.8f; };
  model.AddFlatTriangle(a, b, c, uv(a), uv(b), uv(c));
}

ObjModel GemModel() {
  const float tableY = 0.38f, girdleY = 0.14f, pavilionY = -0.12f, culetY = -0.47f;
  const float tableR = 0.25f, girdleR = 0.45f, pavilionR = 0.26f;
  const glm::vec3 tableCentre(0.0f, tableY, 0.0f), culet(0.0f, culetY, 0.0f);
  ObjModel model;
  int facet = 0;
  for (int i = 0; i < kSides; ++i) {
    const glm::vec3 t0 = Ring(i, 0, tableR, tableY), t1 = Ring(i + 1, 0, tableR, tableY);
    const glm::vec3 g0 = Ring(i, 1, girdleR, girdleY), gPrev = Ring(i - 1, 1, girdleR, girdleY);
    const glm::vec3 p0 = Ring(i, 0, pavilionR, pavilionY),
                    p1 = Ring(i + 1, 0, pavilionR, pavilionY);
    AddFacet(model, tableCentre, t0, t1, facet++);  // the table
    AddFacet(model, t0, g0, t1, facet++);           // crown, star facets
    AddFacet(model, gPrev, g0, t0, facet++);
    AddFacet(model, gPrev, p0, g0, facet++);  // pavilion
    AddFacet(model, g0, p0, p1, facet++);
    AddFacet(model, p0, culet, p1, facet++);
  }
  return model;
}

// Bands of nearly pure red, green and blue with short blends, wavy across, twice per height,
// with a faint sparkle; the normalised recolouring keeps only their hue.
Picture Rainbow() {
  Picture picture(kJewelTextureSize, kJewelTextureSize, 3);
  picture.Shade(0, 0, kJewelTextureSize, kJewelTextureSize, [](float u, float v) {
    const float wave =
        0.08f * std::sin(2.0f * kPi * u) + 0.1f * Fbm2(u * 4.0f, v * 8.0f, 3, kJewelSeed, 4);
    float phase = std::fmod(2.0f * v + wave + 3.0f, 1.0f) * 3.0f;  // 0..3: red, green, blue
    const int band = static_cast<int>(phase) % 3;
    const float within = phase - std::floor(phase);
    const float blend = Smooth(0.7f, 1.0f, within);  // mostly pure, then a quick change
    glm::vec3 pure[3] = {{1.0f, 0.08f, 0.08f}, {0.08f, 1.0f, 0.08f}, {0.08f, 0.08f, 1.0f}};
    glm::vec3 c = glm::mix(pure[band], pure[(band + 1) % 3], blend);
    c *= 0.75f + 0.25f * Fbm2(u * 16.0f, v * 32.0f, 2, kJewelSeed + 1, 16);
    return Colour(c, 1.0f);
  });
  return picture;
}

}  // namespace

JewelArt MakeJewel() {
  JewelArt art;
  art.model = GemModel();
  art.rainbow = Rainbow();
  return art;
}

}  // namespace art
