// Windows bitmap loaders: uncompressed bottom-up files of 8 (with a 256-entry palette), 24 and
// 32 bits, stored top row first and red first.
#include <new>

#include "image/Image.h"
#include "image/ImageFile.h"
#include "platform/core/Logger.h"

namespace {

// Reads a bitmap in two passes: LoadBMP opens the file just to learn its depth, then the loader
// for that depth opens it again and does the work. The three depth loaders share one body, which
// checks the headers, reads the palette if there is one, fills its own pixel buffer and corrects
// row and channel order. The image receives the buffers only at the end, so until then a failure
// has changed nothing but its name.
constexpr uint16_t kBitmapMagic = 0x4D42;  // "BM"
constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
constexpr size_t kPaletteEntries = 256;

// Holds the headers as raw bytes and decodes fields on request, so neither struct padding nor the
// machine's byte order matters.
struct BmpHeaders {
  uint8_t file[kFileHeaderSize];
  uint8_t info[kInfoHeaderSize];

  uint32_t PixelOffset() const { return LittleEndian32(file + 10); }
  int32_t Width() const { return int32_t(LittleEndian32(info + 4)); }
  int32_t Height() const { return int32_t(LittleEndian32(info + 8)); }
  uint16_t BitCount() const { return LittleEndian16(info + 14); }
};

// Opens the file and reads both headers, logging the failures the loaders share.
bool ReadBmpHeaders(ImageFile& file, const char* path, BmpHeaders& headers) {
  Logger& log = Logger::Instance();
  if (!file.Open(path)) {
    log.Error("Unable to open %s", path);
    return false;
  }
  // Success leaves the position at byte 54, just after both headers, where ReadBmpPalette expects
  // the first entry.
  if (!file.Read(headers.file, kFileHeaderSize) || LittleEndian16(headers.file) != kBitmapMagic ||
      !file.Read(headers.info, kInfoHeaderSize)) {
    log.Error("%s is not a legal .bmp", path);
    return false;
  }
  return true;
}

const char* LoaderName(uint32_t bits) {
  return bits == 8 ? "Load8BitBMP()" : bits == 24 ? "Load24BitBMP()" : "Load32BitBMP()";
}

// The result is used as a log format with the path as its one argument, so each text must keep
// exactly one %s.
const char* WrongDepthMessage(uint32_t bits) {
  return bits == 8    ? "%s is not an 8 bit .bmp"
         : bits == 24 ? "%s is not a 24 bit .bmp"
                      : "%s is not a 32 bit .bmp";
}

// Reads the 256 blue-green-red-spare entries after the information header as red-green-blue.
bool ReadBmpPalette(ImageFile& file, const char* path, std::unique_ptr<uint8_t[]>& palette) {
  std::unique_ptr<uint8_t[]> stored(new (std::nothrow) uint8_t[kPaletteEntries * 4]);
  palette.reset(new (std::nothrow) uint8_t[kPaletteEntries * 3]);
  if (stored == nullptr || palette == nullptr) {
    Logger::Instance().Error("Unable to allocate space for palette");
    return false;
  }
  if (!file.Read(stored.get(), kPaletteEntries * 4)) {
    Logger::Instance().Error("%s is not a legal .bmp", path);
    return false;
  }
  for (size_t i = 0; i < kPaletteEntries; ++i) {
    palette[i * 3 + 0] = stored[i * 4 + 2];
    palette[i * 3 + 1] = stored[i * 4 + 1];
    palette[i * 3 + 2] = stored[i * 4 + 0];
  }
  return true;
}

}  // namespace

// The depth loaders can also be called directly, which is why they repeat the header checks made
// here.
bool Image::LoadBMP(const char* fileName) {
  SetName(fileName);
  ImageFile file;
  BmpHeaders headers;
  if (!ReadBmpHeaders(file, fileName, headers)) return false;
  file.Close();
  switch (headers.BitCount()) {
    case 8: return Load8BitBMP(fileName);
    case 24: return Load24BitBMP(fileName);
    case 32: return Load32BitBMP(fileName);
    default: Logger::Instance().Error("%s has an unsupported bpp", fileName); return false;
  }
}

namespace {

// The shared body of the three depth-specific loaders.
bool LoadBmpOfDepth(Image& image, const char* fileName, uint32_t bits) {
  Logger& log = Logger::Instance();
  image.SetName(fileName);
  log.Info("Loading %s in %s", fileName, LoaderName(bits));
  ImageFile file;
  BmpHeaders headers;
  if (!ReadBmpHeaders(file, fileName, headers)) return false;
  if (headers.BitCount() != bits) {
    log.Error(WrongDepthMessage(bits), fileName);
    return false;
  }

  // Bottom-up, uncompressed rows are expected; anything the buffer or the file cannot hold
  // (a top-down file's negative height among them) is refused before allocating.
  const int32_t width = headers.Width();
  const int32_t height = headers.Height();
  // Must agree with Image::RowStride, because AdoptRows works the stride out again from the width.
  // Three pixels of 24 bits give (72 + 31) / 32 * 4 = 12 bytes: 9 of colour and 3 of padding.
  const int64_t stride = (int64_t(width) * bits + 31) / 32 * 4;
  const uint64_t offset = headers.PixelOffset();
  // The sign tests come first, so a negative size never reaches the unsigned casts. With both
  // sides at most 16384 the rows need at most 2^30 bytes, and adding a 32-bit offset cannot
  // overflow 64 bits.
  const bool sizeUsable = width > 0 && height > 0 && uint32_t(width) <= Image::kMaxSide &&
                          uint32_t(height) <= Image::kMaxSide &&
                          offset + uint64_t(stride) * uint64_t(height) <= file.Size();

  std::unique_ptr<uint8_t[]> palette;
  // Has to run before the Seek below, while the position is still just after the headers.
  if (bits == 8 && !ReadBmpPalette(file, fileName, palette)) return false;

  std::unique_ptr<uint8_t[]> pixels;
  if (sizeUsable) {
    pixels.reset(new (std::nothrow) uint8_t[size_t(stride) * size_t(height)]);
  }
  // Null stands for two cases here: a size that was refused above, or memory that could not be
  // had.
  if (pixels == nullptr) {
    log.Error("Unable to allocate data for %s of size %d x %d", fileName, int(stride), int(height));
    return false;
  }
  if (!file.Seek(offset)) {
    log.Error("%s is not a legal .bmp", fileName);
    return false;
  }
  // The file's first row is the picture's bottom one, so with height 3 the rows are filled in the
  // order 2, 1, 0. Padding is copied along with them.
  for (int32_t row = height - 1; row >= 0; --row) {
    if (!file.Read(pixels.get() + size_t(row) * size_t(stride), size_t(stride))) {
      log.Error("%s is not a legal .bmp", fileName);
      return false;
    }
  }
  // One-byte pixels are palette indices with no channels to swap; their palette was reordered as
  // it was read.
  if (bits != 8) {
    for (int32_t row = 0; row < height; ++row) {
      SwapRedBlue(pixels.get() + size_t(row) * size_t(stride), size_t(width), bits / 8);
    }
  }
  file.Close();

  AdoptRows(image, std::move(pixels), uint32_t(width), uint32_t(height), bits,
            bits == 8    ? GL_COLOR_INDEX
            : bits == 24 ? GL_RGB
                         : GL_RGBA);
  // The pixels stay indices; 24 is the depth of the three-byte entries built by ReadBmpPalette,
  // and GL_RGB the matching format once they are expanded.
  if (bits == 8) {
    image.paletted = 1;
    image.paletteBits = 24;
    image.expandedFormat = GL_RGB;
    image.palette = std::move(palette);
  }
  log.Info("Loaded %s Correctly!", fileName);
  return true;
}

}  // namespace

bool Image::Load8BitBMP(const char* fileName) {
  return LoadBmpOfDepth(*this, fileName, 8);
}
bool Image::Load24BitBMP(const char* fileName) {
  return LoadBmpOfDepth(*this, fileName, 24);
}
// The fourth byte of each pixel is kept as stored and becomes the alpha channel.
bool Image::Load32BitBMP(const char* fileName) {
  return LoadBmpOfDepth(*this, fileName, 32);
}
