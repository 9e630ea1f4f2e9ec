// In-place operations on images: recolouring by channel weights, adding textures, lighting by
// light maps, colour-keyed alpha, luminance conversion, alpha from an image, palette expansion
// and row flipping.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "image/Image.h"
#include "platform/core/Logger.h"

namespace {

uint8_t ClampToByte(int value) {
  return uint8_t(std::clamp(value, 0, 255));
}

// Steps in whole bytes per pixel, so the depth must be a multiple of 8. The depth is the image's
// own, which lets two images of different depths be walked with the same x and y.
uint8_t* PixelAt(Image& image, uint32_t x, uint32_t y) {
  return image.Row(y) + size_t(x) * (image.bitsPerPixel / 8);
}

const uint8_t* PixelAt(const Image& image, uint32_t x, uint32_t y) {
  return image.Row(y) + size_t(x) * (image.bitsPerPixel / 8);
}

// Looks at the depth alone. It is what allows the operations to touch bytes 0 to 2 of a pixel;
// byte 3 exists only at 32 bits.
bool IsColor(const Image& image) {
  return image.bitsPerPixel == 24 || image.bitsPerPixel == 32;
}

bool HasPixels(const Image& image) {
  return image.pixels != nullptr;
}

bool SameSize(const Image& a, const Image& b) {
  return a.width == b.width && a.height == b.height;
}

// A zeroed buffer for a new layout; logs the operations' shared allocation failure.
std::unique_ptr<uint8_t[]> NewRows(uint32_t stride, uint32_t height) {
  std::unique_ptr<uint8_t[]> rows(new (std::nothrow) uint8_t[size_t(stride) * height]());
  if (rows == nullptr)
    Logger::Instance().Error("Unable to allocate memory for temporary image data");
  return rows;
}

// A product that may be out of the byte's range, or not a number (a factor of inf times a
// light of 0): clamped before it becomes an integer, truncated toward zero, NaN as 0.
uint8_t ClampProductToByte(float value) {
  if (!(value > 0.0f)) return 0;
  if (value >= 255.0f) return 255;
  return uint8_t(value);
}

// One channel lit by a light value of at most 255: factor * (channel * light / 256), truncated.
// In 64 bits, so that any offset the caller gives stays defined arithmetic.
uint8_t Lit(uint8_t channel, int64_t light, float factor) {
  // With channel 200, light 128 and factor 2, 200 * 128 / 256 is 100 and the result 200. The
  // divisor is 256, so full light at factor 1 turns 255 into 254.
  return ClampProductToByte(factor * float((channel * light) / 256));
}

// Capped above but not below: an offset of -100 on a light byte of 40 gives -60, which Lit turns
// into 0 for a positive factor. The sum is made in 64 bits so that a large offset can't overflow.
int64_t LightValue(uint8_t channel, int lightOffset) {
  return std::min<int64_t>(int64_t(lightOffset) + channel, 255);
}

}  // namespace

// Mixes the three source channels into each destination channel by byte weights, in place. Weights
// wrap to a byte, so 256 acts as 0 and -1 as 255. An alpha byte is left as it was.
bool Image::ApplyPalette(int r0, int r1, int r2, int g0, int g1, int g2, int b0, int b1, int b2,
                         bool normalise) {
  Logger& log = Logger::Instance();
  if (paletted) {
    log.Error("Cannot autoexpand paletted image");
    return false;
  }
  if (!IsColor(*this) || !HasPixels(*this)) {
    log.Error("Cannot apply a palette to '%s': it is not an RGB or RGBA image", name);
    return false;
  }
  // Weights are bytes: weight[source channel][destination channel].
  const uint32_t weight[3][3] = {{uint8_t(r0), uint8_t(r1), uint8_t(r2)},
                                 {uint8_t(g0), uint8_t(g1), uint8_t(g2)},
                                 {uint8_t(b0), uint8_t(b1), uint8_t(b2)}};
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      uint8_t* pixel = PixelAt(*this, x, y);
      // All three channels are copied out first, because the loop below overwrites the pixel while
      // later channels still need the old values.
      const uint32_t red = pixel[0], green = pixel[1], blue = pixel[2];
      const uint32_t total = red + green + blue;
      for (int k = 0; k < 3; ++k) {
        const uint32_t sum = red * weight[0][k] + green * weight[1][k] + blue * weight[2][k];
        // Plain mode divides by 256 and may exceed a byte: three products of 255 * 255 give 762,
        // which the next line cuts to 255. Normalised mode divides by the pixel's own sum, a
        // weighted mean that can't pass 255; black has sum 0 and stays black. For pixel (100, 50,
        // 50) and weights 255, 0, 0 the results are 99 plain and 127 normalised.
        const uint32_t value = normalise ? (total == 0 ? 0 : sum / total) : sum >> 8;
        pixel[k] = uint8_t(std::min<uint32_t>(value, 255));
      }
    }
  }
  log.Detail("New palette for image '%s' has been applied R=(%d,%d,%d) G=(%d,%d,%d) B(%d,%d,%d)",
             name, int(weight[0][0]), int(weight[0][1]), int(weight[0][2]), int(weight[1][0]),
             int(weight[1][1]), int(weight[1][2]), int(weight[2][0]), int(weight[2][1]),
             int(weight[2][2]));
  return true;
}

// Adds colour byte by byte and saturates, so 200 + 100 gives 255 and not 44. One image may have 24
// bits and the other 32; this image's alpha, if it has one, is unchanged.
bool Image::AddTexture(const Image& other) {
  Logger& log = Logger::Instance();
  if (paletted) {
    log.Error("Cannot add texture to paletted image");
    return false;
  }
  if (other.paletted || !IsColor(*this) || !IsColor(other) || !SameSize(*this, other) ||
      !HasPixels(*this) || !HasPixels(other)) {
    log.Error("Cannot add texture '%s' to '%s': sizes or layouts differ", other.name, name);
    return false;
  }
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      uint8_t* target = PixelAt(*this, x, y);
      const uint8_t* source = PixelAt(other, x, y);
      for (int k = 0; k < 3; ++k) target[k] = ClampToByte(target[k] + source[k]);
    }
  }
  log.Detail("Texture to '%s' from '%s' has been added", name, other.name);
  return true;
}

// Darkens or brightens this image by a light map of the same size. Only the first byte of each
// light pixel counts, so the map may be grey or colour, and its depth may differ from this
// image's.
bool Image::ApplyLight(const Image& light, int lightOffset, float factor) {
  Logger& log = Logger::Instance();
  if (paletted) {
    log.Error("Cannot apply light to paletted image");
    return false;
  }
  if (!IsColor(*this) || light.bitsPerPixel < 8 || !SameSize(*this, light) || !HasPixels(*this) ||
      !HasPixels(light)) {
    log.Error("Cannot light '%s' from '%s': sizes or layouts differ", name, light.name);
    return false;
  }
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      uint8_t* pixel = PixelAt(*this, x, y);
      const int64_t value = LightValue(PixelAt(light, x, y)[0], lightOffset);
      for (int k = 0; k < 3; ++k) pixel[k] = Lit(pixel[k], value, factor);
    }
  }
  log.Detail("Lighting to '%s' from '%s' has been applied", name, light.name);
  return true;
}

// The reverse of ApplyLight: this image is the light map and is overwritten with the lit colours,
// while `color` stays untouched. At 32 bits the result keeps this image's alpha, not the colour
// image's.
bool Image::ApplyLightBack(const Image& color, int lightOffset, float factor) {
  Logger& log = Logger::Instance();
  if (color.paletted) {
    log.Error("Cannot apply light to paletted image");
    return false;
  }
  // The result lands in this image at the colour image's pixel positions: both layouts match.
  if (paletted || !IsColor(color) || !SameSize(*this, color) ||
      bitsPerPixel != color.bitsPerPixel || stride != color.stride || !HasPixels(*this) ||
      !HasPixels(color)) {
    log.Error("Cannot light '%s' from '%s': sizes or layouts differ", color.name, name);
    return false;
  }
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      uint8_t* pixel = PixelAt(*this, x, y);
      const uint8_t* source = PixelAt(color, x, y);
      // The light must be taken before the loop, whose first step overwrites pixel[0].
      const int64_t value = LightValue(pixel[0], lightOffset);
      for (int k = 0; k < 3; ++k) pixel[k] = Lit(source[k], value, factor);
    }
  }
  log.Detail("Lighting to '%s' from '%s' has been applied (back)", color.name, name);
  return true;
}

// Builds a new buffer with an alpha byte after each pixel: RGB or RGBA becomes RGBA, one or two
// bytes become luminance and alpha. Any alpha the image had is replaced by the key's verdict.
bool Image::MakeColorKeyAlpha(int tolerance, int keyRed, int keyGreen, int keyBlue) {
  Logger& log = Logger::Instance();
  const bool color = IsColor(*this);
  if (!(color || bitsPerPixel == 8 || bitsPerPixel == 16) || !HasPixels(*this)) {
    log.Error("Cannot make colour-keyed alpha for '%s': unsupported layout", name);
    return false;
  }
  const uint32_t newBits = color ? 32 : 16;
  const uint32_t newStride = RowStride(width, newBits);
  std::unique_ptr<uint8_t[]> rows = NewRows(newStride, height);
  if (rows == nullptr) return false;
  const int key[3] = {keyRed, keyGreen, keyBlue};
  for (uint32_t y = 0; y < height; ++y) {
    uint8_t* out = rows.get() + size_t(y) * newStride;
    for (uint32_t x = 0; x < width; ++x) {
      const uint8_t* pixel = PixelAt(*this, x, y);
      // A grey pixel stands for three equal channels, so it must lie near all three key values to
      // become transparent.
      const uint8_t value[3] = {pixel[0], color ? pixel[1] : pixel[0], color ? pixel[2] : pixel[0]};
      bool opaque = false;
      // One channel beyond the tolerance is enough to make a pixel opaque. With key (255, 0, 255)
      // and tolerance 10, (250, 5, 255) is transparent and (240, 5, 255) opaque, since 15 > 10. A
      // difference equal to the tolerance still matches.
      for (int k = 0; k < 3; ++k) opaque = opaque || std::abs(value[k] - key[k]) > tolerance;
      if (color) {
        // Transparent pixels lose their colour as well, becoming black with alpha 0.
        for (int k = 0; k < 3; ++k) *out++ = opaque ? value[k] : 0;
      } else {
        *out++ = opaque ? value[0] : 0;
      }
      *out++ = opaque ? 255 : 0;
    }
  }
  // The old buffer and bitsPerPixel are needed until the last pixel is read, so the members change
  // together after the loops. A failed allocation therefore leaves the image as it was.
  pixels = std::move(rows);
  bitsPerPixel = newBits;
  glFormat = color ? GL_RGBA : GL_LUMINANCE_ALPHA;
  stride = newStride;
  log.Info("Alpha texture (colorkeyed) created successfully");
  return true;
}

// Replaces each colour by the plain mean of its channels, so (100, 50, 31) becomes 60. 32 bits
// become 16 with the alpha kept, and 24 bits become 8.
bool Image::ConvertToLuminance() {
  // Images of 16 bits or fewer are left as they are and count as a success, even without pixels.
  if (bitsPerPixel <= 16) return true;
  if (!HasPixels(*this)) {
    Logger::Instance().Error("Cannot convert '%s' to luminance: it holds no pixels", name);
    return false;
  }
  const bool withAlpha = bitsPerPixel == 32;
  const uint32_t newBits = withAlpha ? 16 : 8;
  const uint32_t newStride = RowStride(width, newBits);
  std::unique_ptr<uint8_t[]> rows = NewRows(newStride, height);
  if (rows == nullptr) return false;
  for (uint32_t y = 0; y < height; ++y) {
    uint8_t* out = rows.get() + size_t(y) * newStride;
    for (uint32_t x = 0; x < width; ++x) {
      const uint8_t* pixel = PixelAt(*this, x, y);
      *out++ = uint8_t((pixel[0] + pixel[1] + pixel[2]) / 3);
      if (withAlpha) *out++ = pixel[3];
    }
  }
  pixels = std::move(rows);
  bitsPerPixel = newBits;
  glFormat = withAlpha ? GL_LUMINANCE_ALPHA : GL_LUMINANCE;
  stride = newStride;
  Logger::Instance().Info("Converting to 8/16bit successful");
  return true;
}

// Takes the palette indices of `alpha` directly as alpha values and never looks at its palette
// colours. It must therefore come before any ExpandPalette on that image, which would clear
// `paletted` and have it refused here.
bool Image::AddAlphaFromImage(const Image& alpha) {
  Logger& log = Logger::Instance();
  if (paletted) {
    log.Error("Cannot load alpha channel into a paletted image");
    return false;
  }
  if (!alpha.paletted) {
    log.Error("Alpha image is non-paletted");
    return false;
  }
  if (!SameSize(*this, alpha)) {
    log.Error("Alpha image is not the same size as color image");
    return false;
  }
  if (!IsColor(*this) || alpha.bitsPerPixel != 8 || !HasPixels(*this) || !HasPixels(alpha)) {
    log.Error("Cannot add alpha to '%s' from '%s': layouts differ", name, alpha.name);
    return false;
  }
  const uint32_t newStride = RowStride(width, 32);
  std::unique_ptr<uint8_t[]> rows = NewRows(newStride, height);
  if (rows == nullptr) return false;
  for (uint32_t y = 0; y < height; ++y) {
    uint8_t* out = rows.get() + size_t(y) * newStride;
    for (uint32_t x = 0; x < width; ++x) {
      std::memcpy(out, PixelAt(*this, x, y), 3);
      out[3] = PixelAt(alpha, x, y)[0];
      out += 4;
    }
  }
  pixels = std::move(rows);
  bitsPerPixel = 32;
  glFormat = GL_RGBA;
  stride = newStride;
  log.Info("Alpha texture loaded successfully");
  return true;
}

// Replaces each index by its palette entry. There is no result to test: on any early return
// `paletted` stays set, and that is how a caller can tell. A second call does nothing.
void Image::ExpandPalette() {
  if (!paletted || !HasPixels(*this) || palette == nullptr) return;
  if (paletteBits != 24 && paletteBits != 32) return;  // no such palette is ever loaded
  const uint32_t entryBytes = uint32_t(paletteBits) / 8;
  const uint32_t newStride = RowStride(width, uint32_t(paletteBits));
  std::unique_ptr<uint8_t[]> rows(new (std::nothrow) uint8_t[size_t(newStride) * height]());
  if (rows == nullptr) {
    Logger::Instance().Error("Unable to create memory for expanded data");
    return;
  }
  for (uint32_t y = 0; y < height; ++y) {
    const uint8_t* index = Row(y);
    uint8_t* out = rows.get() + size_t(y) * newStride;
    for (uint32_t x = 0; x < width; ++x, out += entryBytes) {
      // An index is one byte, so it can't pass the 256 entries that the TGA loader reads, and
      // needs no range check.
      std::memcpy(out, palette.get() + size_t(index[x]) * entryBytes, entryBytes);
    }
  }
  pixels = std::move(rows);
  bitsPerPixel = uint32_t(paletteBits);
  glFormat = expandedFormat;
  stride = newStride;
  paletted = 0;
}

void Image::FlipRows() {
  if (!HasPixels(*this)) return;
  // `bottom` is one past the lower row, so a height of 0 ends the loop at once without wrapping
  // below zero. With height 5, rows 0 and 4 swap, then 1 and 3, and row 2 stays.
  for (uint32_t top = 0, bottom = height; top + 1 < bottom; ++top, --bottom) {
    std::swap_ranges(Row(top), Row(top) + stride, Row(bottom - 1));
  }
}
