// An 8-bit picture being painted by the generators: RGB or RGBA, rows top first, packed. It
// becomes an Image only when it is saved.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace art {

// Colours are painted as floats, 0..1 per channel; alpha is used only by RGBA pictures.
using Colour = glm::vec4;
inline Colour Rgb(float r, float g, float b) {
  return Colour(r, g, b, 1.0f);
}
inline Colour Rgb255(int r, int g, int b) {
  return Colour(r / 255.0f, g / 255.0f, b / 255.0f, 1);
}

struct Picture {
  Picture() = default;
  Picture(int pictureWidth, int pictureHeight, int pictureChannels);  // black, alpha 0

  int width = 0;
  int height = 0;
  int channels = 3;             // 3 (RGB) or 4 (RGBA)
  std::vector<uint8_t> pixels;  // width * height * channels bytes

  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  uint8_t* At(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * channels]; }
  const uint8_t* At(int x, int y) const {
    return &pixels[(static_cast<size_t>(y) * width + x) * channels];
  }
  Colour Get(int x, int y) const;           // outside: transparent black
  void Set(int x, int y, const Colour& c);  // clamps to 0..1, ignores points outside
  // Mixes `c` over the pixel by `coverage` (0..1) times the colour's alpha; an RGBA pixel's
  // alpha grows accordingly.
  void Blend(int x, int y, const Colour& c, float coverage);

  // Calls `shader` for every pixel centre of the rectangle (picture pixels) with the position
  // in the rectangle's own 0..1 coordinates, and sets the pixel to the result.
  void Shade(int left, int top, int rectWidth, int rectHeight,
             const std::function<Colour(float u, float v)>& shader);
  // Copies `other` with its top left at (left, top).
  void Paste(const Picture& other, int left, int top);
};

// Anti-aliased shapes in pixel coordinates (pixel centres at +0.5).
void FillDisc(Picture& picture, glm::vec2 centre, float radius, const Colour& c);
void FillPolygon(Picture& picture, const std::vector<glm::vec2>& points, const Colour& c);
void StrokeLine(Picture& picture, glm::vec2 a, glm::vec2 b, float width, const Colour& c);

}  // namespace art
