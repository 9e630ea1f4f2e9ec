// PNG loading through LodePNG: files with alpha (grey-alpha, RGBA) become 32-bit RGBA, all
// others (grey, RGB, palette) 24-bit RGB; a palette's transparency is dropped.
#include <lodepng.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "image/Image.h"
#include "image/ImageFile.h"
#include "platform/core/Logger.h"

namespace {

// Memory that LodePNG allocated with malloc.
constexpr unsigned kPngUnopened = 78;  // the PNG library's "failed to open file for reading"

// Owns a malloc'd block and frees it on every way out. It may go to the decoder empty, since free
// accepts null. Don't copy it: both copies would free the same block.
struct LodeBuffer {
  unsigned char* data = nullptr;
  size_t size = 0;
  ~LodeBuffer() { std::free(data); }
};

// Pairs init with cleanup, so that each return in the loader, early or not, releases what the
// library hangs on the state.
struct LodeState {
  LodePNGState state;
  LodeState() { lodepng_state_init(&state); }
  ~LodeState() { lodepng_state_cleanup(&state); }
};

// The result is false in all cases, so that a caller can log and refuse in one return statement.
bool LogLoadError(unsigned code) {
  Logger::Instance().Error("PNG Load error (%u):%s", code, lodepng_error_text(code));
  return false;
}

}  // namespace

bool Image::LoadPNG(const char* fileName) {
  Logger& log = Logger::Instance();
  SetName(fileName);
  log.Info("Loading %s in LoadPNG", fileName);

  ImageFile opened;
  if (!opened.Open(fileName)) return LogLoadError(kPngUnopened);
  const std::vector<uint8_t>& file = opened.Bytes();
  unsigned w = 0, h = 0;
  LodeState inspected;
  if (unsigned error = lodepng_inspect(&w, &h, &inspected.state, file.data(), file.size())) {
    return LogLoadError(error);
  }
  // Inspection reads only the header, so the pixel layout and the size limit are settled before
  // any pixel is decompressed.
  const LodePNGColorType fileType = inspected.state.info_png.color.colortype;
  const bool hasAlpha = fileType == LCT_GREY_ALPHA || fileType == LCT_RGBA;
  const uint32_t bits = hasAlpha ? 32 : 24;
  const uint32_t rowStride = RowStride(w, bits);
  if (w > kMaxSide || h > kMaxSide) {
    log.Error("Unable to allocate data for %s of size %d x %d", fileName, int(rowStride), int(h));
    return false;
  }

  LodeBuffer decoded;
  if (unsigned error = lodepng_decode_memory(&decoded.data, &w, &h, file.data(), file.size(),
                                             hasAlpha ? LCT_RGBA : LCT_RGB, 8)) {
    return LogLoadError(error);
  }
  // LodePNG's rows are tight, while the image's start rowStride apart: at w = 5 and 24 bits a
  // source row is 15 bytes. The trailing () zeroes any padding after them.
  std::unique_ptr<uint8_t[]> rows(new (std::nothrow) uint8_t[size_t(rowStride) * h]());
  if (rows == nullptr) {
    log.Error("Unable to allocate data for %s of size %d x %d", fileName, int(rowStride), int(h));
    return false;
  }
  const size_t rowBytes = size_t(w) * bits / 8;
  for (uint32_t row = 0; row < h; ++row) {
    std::memcpy(rows.get() + size_t(row) * rowStride, decoded.data + row * rowBytes, rowBytes);
  }

  AdoptRows(*this, std::move(rows), w, h, bits, hasAlpha ? GL_RGBA : GL_RGB);
  log.Info("Loaded %s Correctly!", fileName);
  return true;
}
