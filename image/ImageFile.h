// Reading image files: the whole picture file, read by the game's one reader of outside files
// (a regular file of at most the picture limit; a tool also reads a pipe), then checked reads
// from it, and the little-endian field readers of the BMP and TGA headers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "image/Image.h"
#include "platform/core/SafeFile.h"

class ImageFile {
 public:
  ImageFile() = default;
  ~ImageFile() { Close(); }
  ImageFile(const ImageFile&) = delete;
  ImageFile& operator=(const ImageFile&) = delete;

  // Reads the whole file; false (the reason logged) when it cannot be read.
  bool Open(const char* path);
  void Close();
  uint64_t Size() const { return bytes.size(); }
  uint64_t Position() const { return position; }
  const std::vector<uint8_t>& Bytes() const { return bytes; }
  bool Seek(uint64_t offset);                  // false past the end of the file
  bool Read(void* destination, size_t count);  // false when fewer than `count` bytes came
  // Reads everything from the current position to the end (empty on a read error).
  std::vector<uint8_t> ReadRest();

  // Whose names the pictures are: the game's (the default) or a tool's command line.
  static void ReadNamesFrom(ReadFrom from);

 private:
  std::vector<uint8_t> bytes;
  uint64_t position = 0;
};

inline uint16_t LittleEndian16(const uint8_t* bytes) {
  return uint16_t(bytes[0] | (bytes[1] << 8));
}

inline uint32_t LittleEndian32(const uint8_t* bytes) {
  return uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) |
         (uint32_t(bytes[3]) << 24);
}

// Exchanges the first and third byte of `count` pixels of `bytesPerPixel` bytes each: the
// files' blue-green-red order to our red-green-blue, and back.
inline void SwapRedBlue(uint8_t* pixel, size_t count, size_t bytesPerPixel) {
  for (size_t i = 0; i < count; ++i, pixel += bytesPerPixel) {
    uint8_t red = pixel[2];
    pixel[2] = pixel[0];
    pixel[0] = red;
  }
}

// Hands a loader's finished rows to the image with their layout.
inline void AdoptRows(Image& image, std::unique_ptr<uint8_t[]> rows, uint32_t width,
                      uint32_t height, uint32_t bitsPerPixel, uint32_t glFormat) {
  image.pixels = std::move(rows);
  image.width = width;
  image.height = height;
  image.bitsPerPixel = bitsPerPixel;
  image.stride = Image::RowStride(width, bitsPerPixel);
  image.glFormat = glFormat;
}
