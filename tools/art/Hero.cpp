// Tunko, built from smooth ellipsoids and tubes. Every part maps into one region of a shared
// texture; each region belongs to one of the three colour layers (or to all, for white).
#include "tools/art/Hero.h"

#include <cmath>

#include "tools/art/ArtMath.h"

namespace art {

namespace {

constexpr uint32_t kHeroSeed = 9001;

// ---- Texture regions (pixels, top-down) ----

struct Region {
  int x, y, w, h;
  // The region's point (s, t), 0..1 from its left and top edge, as an OBJ texture coordinate.
  glm::vec2 Uv(float s, float t) const {
    const float size = static_cast<float>(kHeroTextureSize);
    const float px = static_cast<float>(x) + 1.0f + s * static_cast<float>(w - 2);
    const float py = static_cast<float>(y) + 1.0f + t * static_cast<float>(h - 2);
    return glm::vec2(px / size, 1.0f - py / size);
  }
};

constexpr Region kHeadMap{0, 0, 128, 128};     // skin, wrapped round the head, face at the middle
constexpr Region kChestMap{128, 0, 128, 128};  // suit, wrapped round the body, badge in front
constexpr Region kSkinPlain{0, 128, 64, 64};
constexpr Region kGearPlain{64, 128, 64, 64};
constexpr Region kSuitPlain{128, 128, 64, 64};
constexpr Region kWhite{192, 128, 32, 32};  // all three layers at full strength
constexpr Region kBlack{224, 128, 32, 32};  // no layer

// ---- Parts ----

// An ellipsoid, or the band of it between two latitudes (radians, +pi/2 at the top), with
// smooth normals; its longitude runs over the region's width with the front (+z) at the middle.
void AddEllipsoid(ObjModel& model, glm::vec3 centre, glm::vec3 radii, const Region& region,
                  int slices = 12, int stacks = 8, float latTop = kPi / 2,
                  float latBottom = -kPi / 2) {
  const int first = static_cast<int>(model.positions.size());
  for (int i = 0; i <= stacks; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(stacks);
    const float lat = latTop + (latBottom - latTop) * t;
    for (int j = 0; j <= slices; ++j) {
      const float s = static_cast<float>(j) / static_cast<float>(slices);
      const float lon = 2.0f * kPi * (s - 0.5f);
      const glm::vec3 unit(std::cos(lat) * std::sin(lon), std::sin(lat),
                           std::cos(lat) * std::cos(lon));
      model.AddPosition(centre + unit * radii);
      model.AddTexCoord(region.Uv(s, t));
      model.AddNormal(unit / radii);
    }
  }
  const int row = slices + 1;
  for (int i = 0; i < stacks; ++i) {
    for (int j = 0; j < slices; ++j) {
      const int a = first + i * row + j, b = a + 1, c = a + row, d = c + 1;
      if (i > 0 || latTop < kPi / 2) model.AddFace({a, a, a}, {c, c, c}, {b, b, b});
      if (i < stacks - 1 || latBottom > -kPi / 2) model.AddFace({b, b, b}, {c, c, c}, {d, d, d});
    }
  }
}

// An open tube from `from` to `to`; the joints are covered by ellipsoids.
void AddTube(ObjModel& model, glm::vec3 from, glm::vec3 to, float radius, const Region& region,
             int sides = 10) {
  const glm::vec3 axis = glm::normalize(to - from);
  const glm::vec3 helper = std::fabs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 side = glm::normalize(glm::cross(axis, helper));
  const glm::vec3 up = glm::cross(side, axis);
  const int first = static_cast<int>(model.positions.size());
  for (int end = 0; end < 2; ++end) {
    for (int j = 0; j <= sides; ++j) {
      const float s = static_cast<float>(j) / static_cast<float>(sides);
      const float a = 2.0f * kPi * s;
      const glm::vec3 out = side * std::cos(a) + up * std::sin(a);
      model.AddPosition((end == 0 ? from : to) + out * radius);
      model.AddTexCoord(region.Uv(s, static_cast<float>(end)));
      model.AddNormal(out);
    }
  }
  const int row = sides + 1;
  for (int j = 0; j < sides; ++j) {
    const int a = first + j, b = a + 1, c = a + row, d = c + 1;
    model.AddFace({a, a, a}, {c, c, c}, {b, b, b});
    model.AddFace({b, b, b}, {c, c, c}, {d, d, d});
  }
}

ObjModel Figure() {
  ObjModel model;
  // Head with helmet, visor and lamp.
  AddEllipsoid(model, {0.0f, 0.19f, 0.02f}, {0.165f, 0.155f, 0.145f}, kHeadMap, 16, 10);
  AddEllipsoid(model, {0.0f, 0.225f, 0.0f}, {0.185f, 0.165f, 0.175f}, kGearPlain, 16, 5, kPi / 2,
               0.0f);
  AddEllipsoid(model, {0.0f, 0.232f, 0.115f}, {0.15f, 0.018f, 0.095f}, kGearPlain, 12, 4);
  AddTube(model, {0.0f, 0.33f, 0.12f}, {0.0f, 0.335f, 0.185f}, 0.042f, kGearPlain, 10);
  AddEllipsoid(model, {0.0f, 0.335f, 0.185f}, {0.038f, 0.038f, 0.012f}, kWhite, 10, 4);
  // Face: eyes and nose.
  for (float side : {-1.0f, 1.0f}) {
    AddEllipsoid(model, {side * 0.058f, 0.185f, 0.135f}, {0.045f, 0.055f, 0.032f}, kWhite, 10, 6);
    AddEllipsoid(model, {side * 0.052f, 0.18f, 0.162f}, {0.021f, 0.027f, 0.01f}, kBlack, 8, 4);
  }
  AddEllipsoid(model, {0.0f, 0.14f, 0.168f}, {0.033f, 0.03f, 0.03f}, kSkinPlain, 8, 5);
  // Body and belt.
  AddEllipsoid(model, {0.0f, -0.11f, 0.0f}, {0.165f, 0.175f, 0.125f}, kChestMap, 16, 10);
  AddEllipsoid(model, {0.0f, -0.19f, 0.0f}, {0.16f, 0.028f, 0.122f}, kGearPlain, 16, 3);
  // Arms with gloves, legs with boots.
  for (float side : {-1.0f, 1.0f}) {
    const glm::vec3 shoulder(side * 0.15f, -0.02f, 0.0f), hand(side * 0.255f, -0.2f, 0.05f);
    AddEllipsoid(model, shoulder, glm::vec3(0.055f), kSuitPlain, 8, 5);
    AddTube(model, shoulder, hand, 0.046f, kSuitPlain, 8);
    AddEllipsoid(model, hand + glm::vec3(side * 0.005f, -0.02f, 0.0f), glm::vec3(0.058f),
                 kGearPlain, 8, 6);
    const glm::vec3 hip(side * 0.075f, -0.22f, 0.0f), ankle(side * 0.085f, -0.39f, 0.0f);
    AddTube(model, hip, ankle, 0.052f, kSuitPlain, 8);
    AddEllipsoid(model, {side * 0.09f, -0.43f, 0.03f}, {0.068f, 0.05f, 0.095f}, kGearPlain, 10, 6);
  }
  return model;
}

// ---- Texture layers ----

enum Layer { kSuit = 0, kSkin = 1, kGear = 2 };

// Grey value (0..1) of the head map at (s, t): skin with a smiling mouth.
float HeadValue(float s, float t) {
  const float lon = 2.0f * kPi * (s - 0.5f), lat = kPi / 2 - kPi * t;
  float value = 0.92f + 0.05f * Fbm2(s * 20.0f, t * 20.0f, 2, kHeroSeed);
  // The mouth: an arc below the nose, darker toward its middle.
  const float arcLat = -0.66f + 0.5f * lon * lon;
  const float mouth = (1.0f - Smooth(0.025f, 0.06f, std::fabs(lat - arcLat))) *
                      (1.0f - Smooth(0.36f, 0.44f, std::fabs(lon)));
  value = glm::mix(value, 0.22f, mouth);
  return value;
}

// Grey value of the body map: fabric with a zip down the front; `badge` says whether the point
// lies on the round chest badge, which belongs to the gear layer.
float ChestValue(float s, float t, bool& badge) {
  const float lon = 2.0f * kPi * (s - 0.5f), lat = kPi / 2 - kPi * t;
  const float fabric = 0.8f + 0.12f * Fbm2(s * 48.0f, t * 48.0f, 2, kHeroSeed + 1, 48);
  const float zip = 1.0f - Smooth(0.015f, 0.035f, std::fabs(lon));
  const float badgeDistance = std::hypot(lon - 0.42f, lat - 0.25f);
  badge = badgeDistance < 0.2f;
  if (badge) return 0.95f - 0.35f * Smooth(0.14f, 0.2f, badgeDistance);
  return fabric * (1.0f - 0.35f * zip * (lat < 0.75f ? 1.0f : 0.0f));
}

void PaintRegion(std::array<Picture, 3>& layers, const Region& region,
                 const std::function<void(float s, float t, float value[3])>& paint) {
  for (int y = 0; y < region.h; ++y) {
    for (int x = 0; x < region.w; ++x) {
      const float s = (static_cast<float>(x) + 0.5f) / static_cast<float>(region.w);
      const float t = (static_cast<float>(y) + 0.5f) / static_cast<float>(region.h);
      float value[3] = {0, 0, 0};
      paint(s, t, value);
      for (int k = 0; k < 3; ++k)
        layers[k].Set(region.x + x, region.y + y, Rgb(value[k], value[k], value[k]));
    }
  }
}

void PaintPlain(std::array<Picture, 3>& layers, const Region& region, Layer layer, uint32_t seed) {
  PaintRegion(layers, region, [&](float s, float t, float value[3]) {
    value[layer] = 0.86f + 0.1f * Fbm2(s * 12.0f, t * 12.0f, 2, seed);
  });
}

std::array<Picture, 3> Layers() {
  std::array<Picture, 3> layers = {Picture(kHeroTextureSize, kHeroTextureSize, 3),
                                   Picture(kHeroTextureSize, kHeroTextureSize, 3),
                                   Picture(kHeroTextureSize, kHeroTextureSize, 3)};
  PaintRegion(layers, kHeadMap,
              [](float s, float t, float value[3]) { value[kSkin] = HeadValue(s, t); });
  PaintRegion(layers, kChestMap, [](float s, float t, float value[3]) {
    bool badge = false;
    const float v = ChestValue(s, t, badge);
    value[badge ? kGear : kSuit] = v;
  });
  PaintPlain(layers, kSkinPlain, kSkin, kHeroSeed + 2);
  PaintPlain(layers, kGearPlain, kGear, kHeroSeed + 3);
  PaintPlain(layers, kSuitPlain, kSuit, kHeroSeed + 4);
  PaintRegion(layers, kWhite,
              [](float, float, float value[3]) { value[0] = value[1] = value[2] = 1.0f; });
  return layers;
}

}  // namespace

HeroArt MakeHero() {
  HeroArt art;
  art.model = Figure();
  // A little larger than built, the feet kept at the cell's bottom edge.
  for (glm::vec3& p : art.model.positions) p = p * 1.08f + glm::vec3(0.0f, 0.03f, 0.0f);
  art.layers = Layers();
  return art;
}

}  // namespace art
