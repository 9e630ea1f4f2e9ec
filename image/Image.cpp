// The Image record itself: layout helpers, naming, emptying and the screenshot name choice.
#include "image/Image.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>

#include "platform/core/Logger.h"

// Manages the picture's memory and layout and picks a file loader by the name's ending. Load
// empties the image, records the name, runs one loader and empties it again on failure, so callers
// find either a complete picture or none. Allocate follows the same rule for pictures built by
// hand.
Image::~Image() {
  Logger::Instance().Detail("Deleting texture '%s'..", name);
}

uint32_t Image::RowStride(uint32_t rowWidth, uint32_t bits) {
  // The 64-bit product keeps wide rows from overflowing before the division. Five pixels of 24
  // bits give (120 + 31) / 32 * 4 = 16 bytes, one of them padding.
  return uint32_t((uint64_t(rowWidth) * bits + 31) / 32 * 4);
}

void Image::SetName(const char* fileName) {
  std::snprintf(name, sizeof name, "%s", fileName != nullptr ? fileName : "");
}

void Image::Reset() {
  pixels.reset();
  palette.reset();
  bitsPerPixel = width = height = stride = glFormat = 0;
  paletted = 0;
  paletteBits = 0;
  expandedFormat = 0;
}

bool Image::Allocate(uint32_t newWidth, uint32_t newHeight, uint32_t newBitsPerPixel,
                     uint32_t newGlFormat) {
  // Emptied first, and the layout is set only once the memory exists, so both false returns leave
  // an empty image.
  Reset();
  if (newWidth > kMaxSide || newHeight > kMaxSide) return false;
  uint32_t newStride = RowStride(newWidth, newBitsPerPixel);
  pixels.reset(new (std::nothrow) uint8_t[size_t(newStride) * newHeight]());
  if (pixels == nullptr) return false;
  width = newWidth;
  height = newHeight;
  bitsPerPixel = newBitsPerPixel;
  glFormat = newGlFormat;
  stride = newStride;
  return true;
}

// Returns the lowest free number, filling gaps. The name is not reserved: two calls with no file
// written between them give the same one.
std::string Image::NextScreenshotName(const std::string& folder) {
  const std::string prefix = folder.empty() ? std::string() : folder + "/";
  for (int i = 0; i < 1000; ++i) {
    char fileName[32];
    std::snprintf(fileName, sizeof fileName, "screen%03d.png", i);
    std::string candidate = prefix + fileName;
    std::error_code unknown;  // any name counts, a FIFO or a dangling link too: never opened
    if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, unknown))) {
      return candidate;
    }
  }
  Logger::Instance().Error("No space to save screenshot - 0 to 999 exist");
  return std::string();
}

namespace {

// The loader's choice: the last three characters, all lower or all upper case.
bool EndsWith(const char* fileName, size_t length, const char* lower, const char* upper) {
  // Keeps tail from pointing before the string. No dot is required, and a mixed-case ending such
  // as "Png" matches neither spelling.
  if (length < 3) return false;
  const char* tail = fileName + length - 3;
  return std::strcmp(tail, lower) == 0 || std::strcmp(tail, upper) == 0;
}

}  // namespace

// The name must not be null: SetName accepts that, but strlen does not. It stays set after a
// failed load.
bool Image::Load(const char* fileName) {
  Reset();
  SetName(fileName);
  const size_t length = std::strlen(fileName);
  bool loaded = false;
  if (EndsWith(fileName, length, "bmp", "BMP")) {
    loaded = LoadBMP(fileName);
  } else if (EndsWith(fileName, length, "tga", "TGA")) {
    loaded = LoadTGA(fileName);
  } else if (EndsWith(fileName, length, "jpg", "JPG")) {
    loaded = LoadJPG(fileName);
  } else if (EndsWith(fileName, length, "png", "PNG")) {
    loaded = LoadPNG(fileName);
  } else {
    Logger::Instance().Error("%s does not end with \"bmp\" or \"tga\" or \"jpg\" or \"png\"",
                             fileName);
  }
  if (!loaded) Reset();  // a failed load leaves no pixels and no half-read sizes behind
  return loaded;
}
