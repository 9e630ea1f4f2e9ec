// The in-memory picture behind every texture, font sheet, sprite sheet and screenshot: pixel rows
// laid out as an OpenGL texture upload expects them, with the loaders, operations and savers.
#pragma once

#include <GL/gl.h>  // pixel-format constants only; this library makes no GL calls

#include <cstdint>
#include <memory>
#include <string>

// One picture. Channels are stored red first (red, green, blue, alpha); row r starts at byte
// r * stride of `pixels`, and the bytes between width * bitsPerPixel / 8 and stride are padding.
// Every operation reports failure by returning false after a log line; nothing is thrown.
struct Image {
  static constexpr uint32_t kMaxSide = 16384;  // loaders refuse pictures wider or taller
  static constexpr size_t kNameSize = 80;      // `name` keeps 79 characters and a terminator

  uint32_t bitsPerPixel = 0;  // 8 (indices or luminance), 16 (luminance, alpha), 24 RGB, 32 RGBA
  uint32_t width = 0;         // pixels per row
  uint32_t height = 0;        // rows
  uint32_t stride = 0;        // bytes from one row to the next: RowStride(width, bitsPerPixel)
  uint32_t glFormat = 0;      // GL_COLOR_INDEX, GL_RGB, GL_RGBA, GL_LUMINANCE, GL_LUMINANCE_ALPHA
  std::unique_ptr<uint8_t[]> pixels;   // owned, height * stride bytes (null when empty)
  char name[kNameSize] = {};           // file the image came from, cut to 79 characters
  uint8_t paletted = 0;                // non-zero: the pixels are 8-bit palette indices
  int32_t paletteBits = 0;             // bits per palette entry, 24 or 32 (paletted images only)
  uint32_t expandedFormat = 0;         // GL_RGB or GL_RGBA once the palette is applied
  std::unique_ptr<uint8_t[]> palette;  // owned, 256 entries of paletteBits / 8 bytes, red first

  Image() = default;
  ~Image();  // logs "Deleting texture '<name>'.."
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  // Bytes per row: width * bits rounded up to a multiple of 32 bits, divided by 8.
  static uint32_t RowStride(uint32_t width, uint32_t bitsPerPixel);
  uint32_t RowStride() const { return RowStride(width, bitsPerPixel); }

  // Small helpers for code that builds an image by hand (screenshots, generated pictures).
  void SetName(const char* fileName);  // keeps the first 79 characters
  // Empties the image, then sets the layout and allocates height * stride zeroed bytes.
  // False (and empty) when a side exceeds kMaxSide or the memory is not there.
  bool Allocate(uint32_t newWidth, uint32_t newHeight, uint32_t newBitsPerPixel,
                uint32_t newGlFormat);
  void Reset();  // frees pixels and palette; sizes, format and flags back to zero; keeps the name
  uint8_t* Row(uint32_t row) { return pixels.get() + size_t(row) * stride; }
  const uint8_t* Row(uint32_t row) const { return pixels.get() + size_t(row) * stride; }

  // ---- Loaders: each opens the full path it is given and logs progress and failures. ----
  // Their lines name the whole path, however long; only `name` keeps it cut to 79 characters.
  // Chooses the loader by the last three letters: "bmp"/"BMP", "tga"/"TGA", "jpg"/"JPG",
  // "png"/"PNG". Empties the image first; after a failure it holds no pixels.
  bool Load(const char* fileName);
  bool LoadBMP(const char* fileName);  // 8, 24 or 32 bits; top row first in memory
  bool Load8BitBMP(const char* fileName);
  bool Load24BitBMP(const char* fileName);
  bool Load32BitBMP(const char* fileName);
  bool LoadTGA(const char* fileName);  // uncompressed rows as stored; run-length bottom row first
  bool LoadCompressedTGA(const char* fileName);
  bool LoadUncompressed8BitTGA(const char* fileName);
  bool LoadUncompressedTGA(const char* fileName);
  bool LoadPNG(const char* fileName);  // 24-bit RGB, or 32-bit RGBA for files with alpha
  bool LoadJPG(const char* fileName);  // baseline JPEG, always 24-bit RGB, top row first

  // ---- Operations, in place (a changed layout replaces the pixel buffer). ----
  // New channel k = sum over (red, green, blue) of channel * weight_k, divided by 256, or by
  // red + green + blue when `normalise` is set; weights are taken as bytes, alpha is kept.
  bool ApplyPalette(int r0, int r1, int r2, int g0, int g1, int g2, int b0, int b1, int b2,
                    bool normalise);
  bool AddTexture(const Image& other);  // adds other's RGB, clamped; same size, 24 or 32 bits
  bool ApplyLight(const Image& light, int lightOffset, float factor);      // this = colour image
  bool ApplyLightBack(const Image& color, int lightOffset, float factor);  // this = light map
  // Pixels within `tolerance` of the key on every channel become transparent black; the rest
  // opaque. 24/32 bits become 32-bit RGBA, 8/16 bits become 16-bit luminance-alpha.
  bool MakeColorKeyAlpha(int tolerance, int keyRed, int keyGreen, int keyBlue);
  bool ConvertToLuminance();  // 32 -> 16-bit luminance-alpha, 24 -> 8-bit luminance
  bool AddAlphaFromImage(const Image& alpha);  // alpha: a paletted image of the same size
  void ExpandPalette();                        // indices -> paletteBits deep, expandedFormat
  void FlipRows();                             // row order reversed

  // ---- Saving ----
  bool SavePNG(const char* fileName) const;  // 24-bit RGB or 32-bit RGBA images only
  bool SaveTGA(const char* baseName) const;  // writes "<baseName>.tga", top-left origin

  // The first free screenshot name, "screen000.png" to "screen999.png", in `folder` (empty:
  // the working directory; otherwise the name is prefixed with "<folder>/"). Empty when all
  // 1000 exist, after the log line "No space to save screenshot - 0 to 999 exist".
  static std::string NextScreenshotName(const std::string& folder = std::string());
};
