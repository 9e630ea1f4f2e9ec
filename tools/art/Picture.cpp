// Painting into an 8-bit picture: pixels, blending and anti-aliased shapes.
#include "tools/art/Picture.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// Paints float colours into a packed byte array. Set does the writing: Shade, Paste and Blend pass
// their results through it, so points outside the picture are dropped there and shapes may hang
// over the border. The shape functions measure the distance from each pixel centre in a bounding
// box to the outline, turn it into coverage and let Blend mix the colour in.
uint8_t ToByte(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Coverage of a pixel by a shape from its signed distance (negative inside), in pixels.
float CoverageFromDistance(float distance) {
  // The edge is a ramp one pixel wide: distance 0 gives 0.5, -0.5 gives 1 and +0.5 gives 0.
  return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// Projects p onto the line and clamps to the ends. For a = (0,0), b = (4,0), p = (6,0), t is 24 /
// 16, cut to 1, and the distance is 2. If a equals b, it is the distance to that point.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float length2 = glm::dot(ab, ab);
  const float t = length2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + t * ab));
}

}  // namespace

Picture::Picture(int pictureWidth, int pictureHeight, int pictureChannels)
    : width(pictureWidth),
      height(pictureHeight),
      channels(pictureChannels),
      pixels(static_cast<size_t>(pictureWidth) * pictureHeight * pictureChannels, 0) {}

Colour Picture::Get(int x, int y) const {
  if (!Inside(x, y)) return Colour(0.0f);
  const uint8_t* p = At(x, y);
  // An RGB pixel reads as opaque, so pasting it into an RGBA picture sets alpha to 1.
  return Colour(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, channels == 4 ? p[3] / 255.0f : 1.0f);
}

void Picture::Set(int x, int y, const Colour& c) {
  if (!Inside(x, y)) return;
  uint8_t* p = At(x, y);
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  if (channels == 4) p[3] = ToByte(c.a);
}

void Picture::Blend(int x, int y, const Colour& c, float coverage) {
  if (!Inside(x, y)) return;
  const float k = std::clamp(coverage * c.a, 0.0f, 1.0f);
  if (k <= 0.0f) return;
  Colour old = Get(x, y);
  Colour mixed = old + (c - old) * k;
  // Alpha only grows: 0.5 painted with k = 0.5 becomes 0.75. This replaces the alpha mixed on the
  // line before.
  mixed.a = channels == 4 ? old.a + (1.0f - old.a) * k : 1.0f;
  Set(x, y, mixed);
}

void Picture::Shade(int left, int top, int rectWidth, int rectHeight,
                    const std::function<Colour(float u, float v)>& shader) {
  for (int y = 0; y < rectHeight; ++y) {
    for (int x = 0; x < rectWidth; ++x) {
      // Sampling at centres keeps u and v off 0 and 1: a width of 4 gives 0.125, 0.375, 0.625 and
      // 0.875.
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(rectWidth);
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(rectHeight);
      Set(left + x, top + y, shader(u, v));
    }
  }
}

// Replaces pixels, alpha included, without blending.
void Picture::Paste(const Picture& other, int left, int top) {
  for (int y = 0; y < other.height; ++y)
    for (int x = 0; x < other.width; ++x) Set(left + x, top + y, other.Get(x, y));
}

void FillDisc(Picture& picture, glm::vec2 centre, float radius, const Colour& c) {
  // The extra pixel on each side leaves room for the soft edge, which reaches half a pixel beyond
  // the radius.
  const int x0 = static_cast<int>(std::floor(centre.x - radius - 1));
  const int x1 = static_cast<int>(std::ceil(centre.x + radius + 1));
  const int y0 = static_cast<int>(std::floor(centre.y - radius - 1));
  const int y1 = static_cast<int>(std::ceil(centre.y + radius + 1));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      picture.Blend(x, y, c, CoverageFromDistance(glm::length(p - centre) - radius));
    }
  }
}

void FillPolygon(Picture& picture, const std::vector<glm::vec2>& points, const Colour& c) {
  if (points.size() < 3) return;
  glm::vec2 low = points[0], high = points[0];
  for (const glm::vec2& p : points) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  for (int y = static_cast<int>(std::floor(low.y)) - 1; y <= static_cast<int>(high.y) + 1; ++y) {
    for (int x = static_cast<int>(std::floor(low.x)) - 1; x <= static_cast<int>(high.x) + 1; ++x) {
      const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      bool inside = false;
      float edge = 1e9f;
      // j trails i, starting at the last point, so the outline closes itself without repeating the
      // first point.
      for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const glm::vec2 a = points[i], b = points[j];
        // Even-odd rule: each edge crossed to the right of p flips the state. The first test also
        // rules out horizontal edges, so the division is never by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
          inside = !inside;
        edge = std::fmin(edge, SegmentDistance(p, a, b));
      }
      picture.Blend(x, y, c, CoverageFromDistance(inside ? -edge : edge));
    }
  }
}

// Measuring to the segment gives round ends; equal end points draw a disc of diameter `width`.
void StrokeLine(Picture& picture, glm::vec2 a, glm::vec2 b, float width, const Colour& c) {
  const float half = width * 0.5f;
  const glm::vec2 low = glm::min(a, b) - glm::vec2(half + 1),
                  high = glm::max(a, b) + glm::vec2(half + 1);
  for (int y = static_cast<int>(std::floor(low.y)); y <= static_cast<int>(high.y); ++y) {
    for (int x = static_cast<int>(std::floor(low.x)); x <= static_cast<int>(high.x); ++x) {
      const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      picture.Blend(x, y, c, CoverageFromDistance(SegmentDistance(p, a, b) - half));
    }
  }
}

}  // namespace art
