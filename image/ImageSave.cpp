// Writing images: PNG through LodePNG (8-bit RGB or RGBA) and uncompressed TGA.
#include <lodepng.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "image/Image.h"
#include "image/ImageFile.h"
#include "platform/core/Logger.h"
#include "platform/core/SafeFile.h"

namespace {

// LodePNG takes only powers of two up to 32768 here. A smaller window needs less searching but may
// compress less well.
constexpr unsigned kPngWindowSize = 1024;  // LZ77 window of the deflate step
constexpr size_t kTgaNameSize = 64;        // 63 characters and a terminator
constexpr uint8_t kTgaTopLeftOrigin = 0x20;

// The rows without their padding, first row first.
std::vector<uint8_t> PackedRows(const Image& image, size_t rowBytes) {
  // LodePNG reads 8-bit RGB and RGBA rows with no gap between them, so the padded buffer can't be
  // passed to it directly.
  std::vector<uint8_t> packed(rowBytes * image.height);
  for (uint32_t row = 0; row < image.height; ++row) {
    std::memcpy(packed.data() + row * rowBytes, image.Row(row), rowBytes);
  }
  return packed;
}

}  // namespace

// Encodes the whole picture in memory and only then writes it, so an encoding error never reaches
// the target file. Format and depth must agree, as the colour type is chosen from the format and
// the row size from the depth.
bool Image::SavePNG(const char* fileName) const {
  Logger& log = Logger::Instance();
  log.Info("Saving PNG file %s", fileName);
  const bool rgb = glFormat == GL_RGB && bitsPerPixel == 24;
  const bool rgba = glFormat == GL_RGBA && bitsPerPixel == 32;
  if (paletted || !(rgb || rgba) || pixels == nullptr) {
    log.Error("Cannot save %s as PNG: only RGB and RGBA images can be saved", fileName);
    return false;
  }
  const LodePNGColorType type = rgb ? LCT_RGB : LCT_RGBA;
  std::vector<uint8_t> packed = PackedRows(*this, size_t(width) * bitsPerPixel / 8);

  LodePNGState state;
  lodepng_state_init(&state);
  // info_raw describes the pixels handed in and info_png those in the file. Both are set alike and
  // auto_convert is off; otherwise the encoder could store an opaque RGBA image without alpha, and
  // LoadPNG would return it with 24 bits.
  state.info_raw.colortype = type;
  state.info_raw.bitdepth = 8;
  state.info_png.color.colortype = type;
  state.info_png.color.bitdepth = 8;
  state.encoder.auto_convert = 0;
  state.encoder.zlibsettings.windowsize = kPngWindowSize;
  unsigned char* encoded = nullptr;
  size_t encodedSize = 0;
  unsigned error = lodepng_encode(&encoded, &encodedSize, packed.data(), width, height, &state);
  lodepng_state_cleanup(&state);
  int written = 0;
  if (error == 0) {
    // The length is passed because PNG data holds zero bytes, which would end a C string early.
    const std::string contents(reinterpret_cast<char*>(encoded), encodedSize);
    written = WriteFileSafely(fileName, contents, SafeWrite::Replace);
  }
  // Freed on the success and error paths alike, before either returns; null is allowed.
  std::free(encoded);
  if (error != 0) {
    log.Error("PNG Save error (%u):%s", error, lodepng_error_text(error));
    return false;
  }
  if (written != 0) {
    constexpr unsigned kPngUnwritten = 79;  // the PNG library's own number for this failure
    log.Error("PNG Save error (%u):%s", kPngUnwritten, lodepng_error_text(kPngUnwritten));
    log.Error("Unable to write %s: %s", fileName, WriteFailureText(written).c_str());
    return false;
  }
  log.Info("Saved %s Correctly!", fileName);
  return true;
}

// Takes the name without its extension. The whole file is built in memory and then written in one
// call.
bool Image::SaveTGA(const char* baseName) const {
  Logger& log = Logger::Instance();
  char fileName[kTgaNameSize];
  const int length = std::snprintf(fileName, sizeof fileName, "%s.tga", baseName);
  // snprintf returns the length it wanted, so a cut name shows as 64 or more. A base of 59
  // characters gives 63 and fits; 60 gives 64 and is refused.
  if (length < 0 || size_t(length) >= sizeof fileName) {
    log.Error("Cannot save %s.tga: the name is longer than 63 characters", baseName);
    return false;
  }
  log.Info("Saving %s (%i x %i x %i)", fileName, int(width), int(height), int(bitsPerPixel));
  // An image with a side of 0 may lack pixels, and its file is then just the header.
  if (pixels == nullptr && width != 0 && height != 0) {
    log.Error("Cannot save %s: the image holds no pixels", fileName);
    return false;
  }
  // Sizes go low byte first: a width of 300 is written as 44, 1. The last byte declares the first
  // row as the top one, matching the order in which the rows are written.
  const uint8_t header[18] = {0,
                              0,
                              2,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              uint8_t(width),
                              uint8_t(width >> 8),
                              uint8_t(height),
                              uint8_t(height >> 8),
                              uint8_t(bitsPerPixel),
                              kTgaTopLeftOrigin};
  std::string contents(reinterpret_cast<const char*>(header), sizeof header);
  // Files hold blue, green, red (, alpha): each row is converted on its way out.
  const size_t pixelBytes = bitsPerPixel / 8;
  std::vector<uint8_t> row(size_t(width) * bitsPerPixel / 8);
  for (uint32_t r = 0; r < height; ++r) {
    // The swap works on a copy of the row, since the image is const and must keep its red-first
    // order.
    std::memcpy(row.data(), Row(r), row.size());
    // Pixels of 8 and 16 bits have no red and blue to exchange and are written as stored.
    if (bitsPerPixel > 16) SwapRedBlue(row.data(), width, pixelBytes);
    contents.append(reinterpret_cast<const char*>(row.data()), row.size());
  }
  if (const int error = WriteFileSafely(fileName, contents, SafeWrite::Replace)) {
    log.Error("Unable to write %s: %s", fileName, WriteFailureText(error).c_str());
    return false;
  }
  log.Info("Saved Image: %s (%i x %i x %i)", fileName, int(width), int(height), int(bitsPerPixel));
  return true;
}
