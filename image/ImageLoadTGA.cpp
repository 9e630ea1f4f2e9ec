// Truevision TGA loaders: uncompressed true colour, uncompressed 8-bit colour-mapped with a
// 256-entry palette, and run-length encoded true colour. Pixels are stored red first.
#include <algorithm>
#include <cstring>
#include <new>

#include "image/Image.h"
#include "image/ImageFile.h"
#include "platform/core/Logger.h"

namespace {

// The first 12 header bytes: ID length, colour-map type, image type, colour-map first entry
// and length (16 bits each), colour-map entry size, x and y origin (16 bits each).
constexpr size_t kHeaderStart = 12;
constexpr size_t kHeaderSize = 18;  // then width, height (16 bits each), bits, descriptor
// The references are compared over all 12 bytes, so a file with an ID field or a non-zero origin
// matches none of them.
constexpr uint8_t kUncompressedHeader[kHeaderStart] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr uint8_t kCompressedHeader[kHeaderStart] = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr uint8_t kCompressedHeader24[kHeaderStart] = {0, 0, 10, 0, 0, 0, 0, 24, 0, 0, 0, 0};
// Bytes 5 and 6 hold the colour-map length, low byte first: 0, 1 is 256, the one palette length
// the loader takes. Byte 7 is the entry size in bits.
constexpr uint8_t kMapped24Header[kHeaderStart] = {0, 1, 1, 0, 0, 0, 1, 24, 0, 0, 0, 0};
constexpr uint8_t kMapped32Header[kHeaderStart] = {0, 1, 1, 0, 0, 0, 1, 32, 0, 0, 0, 0};
constexpr uint8_t kTopLeftOrigin = 0x20;  // descriptor bit 5
constexpr size_t kPaletteEntries = 256;
constexpr size_t kMaxRunLength = 128;

bool Same(const uint8_t* header, const uint8_t* reference) {
  return std::memcmp(header, reference, kHeaderStart) == 0;
}

// The raw header, decoded on demand. Sizes are stored low byte first, so bytes 44, 1 at offset 12
// give a width of 300. The array starts zeroed, so after a short read the sides not yet read come
// out as 0.
struct TgaHeader {
  uint8_t bytes[kHeaderSize] = {};

  uint32_t Width() const { return LittleEndian16(bytes + 12); }
  uint32_t Height() const { return LittleEndian16(bytes + 14); }
  uint32_t Bits() const { return bytes[16]; }
  uint8_t Descriptor() const { return bytes[17]; }
  // A 16-bit or 8-bit picture fails here, and so does an empty one; later code can then divide
  // Bits() by 8 and get 3 or 4.
  bool TrueColor() const { return Width() != 0 && Height() != 0 && (Bits() == 24 || Bits() == 32); }
};

bool OpenTga(ImageFile& file, const char* path) {
  if (file.Open(path)) return true;
  Logger::Instance().Error("Unable to open %s", path);
  return false;
}

// A refusal has already been logged by ReadTgaHeader. A short header has not, so the caller must
// log it in its own words.
enum class HeaderRead { kRefused, kShort, kComplete };

// Opens the file and reads its 18-byte header; the first 12 bytes must match one of the
// loader's references, else `wrongKind` is logged. kShort: the last 6 bytes are missing.
HeaderRead ReadTgaHeader(ImageFile& file, const char* path, const uint8_t* reference,
                         const uint8_t* alternative, const char* wrongKind, TgaHeader& header) {
  if (!OpenTga(file, path)) return HeaderRead::kRefused;
  // A file with fewer than 12 bytes takes the same path as one of another kind. The reference and
  // the alternative may be the same array when a loader accepts one form only.
  if (!file.Read(header.bytes, kHeaderStart) ||
      !(Same(header.bytes, reference) || Same(header.bytes, alternative))) {
    // The loader's message is itself the format string and must hold exactly one %s, for the path.
    Logger::Instance().Error(wrongKind, path);
    return HeaderRead::kRefused;
  }
  return file.Read(header.bytes + kHeaderStart, kHeaderSize - kHeaderStart) ? HeaderRead::kComplete
                                                                            : HeaderRead::kShort;
}

// The header of a true-colour TGA (uncompressed or run-length): false, with the loader's
// refusal logged, unless it is complete and describes a 24- or 32-bit picture.
bool ReadTrueColorHeader(ImageFile& file, const char* path, const uint8_t* reference,
                         const uint8_t* alternative, const char* wrongKind, TgaHeader& header) {
  const HeaderRead read = ReadTgaHeader(file, path, reference, alternative, wrongKind, header);
  if (read == HeaderRead::kRefused) return false;
  if (read == HeaderRead::kShort || !header.TrueColor()) {
    Logger::Instance().Error("%s's height or width is less than zero, or the TGA is not 24/32 bpp",
                             path);
    return false;
  }
  return true;
}

void LogAllocationFailure(const char* path, uint32_t stride, uint32_t height) {
  Logger::Instance().Error("Unable to allocate data for %s of size %d x %d", path, int(stride),
                           int(height));
}

// Allocates the image buffer when the sides are within bounds and the file holds `needed`
// bytes from its current position.
std::unique_ptr<uint8_t[]> AllocateRows(const ImageFile& file, const char* path, uint32_t width,
                                        uint32_t height, uint32_t stride, uint64_t needed) {
  std::unique_ptr<uint8_t[]> rows;
  // The size tests come before the allocation, so a tiny file that claims a huge picture costs no
  // memory. Null stands for both a refusal and a failed allocation, and both are logged alike.
  if (width <= Image::kMaxSide && height <= Image::kMaxSide && needed <= file.Size()) {
    rows.reset(new (std::nothrow) uint8_t[size_t(stride) * height]());
  }
  if (rows == nullptr) LogAllocationFailure(path, stride, height);
  return rows;
}

// Reads tight file rows into rows that start `stride` bytes apart, leaving the padding as it was.
// It stops at the first short read without logging, which is left to the caller.
bool ReadRows(ImageFile& file, uint8_t* rows, uint32_t height, uint32_t stride, size_t rowBytes) {
  for (uint32_t row = 0; row < height; ++row) {
    if (!file.Read(rows + size_t(row) * stride, rowBytes)) return false;
  }
  return true;
}

// Decodes run-length packets from `data` into `packed` (count pixels of `pixelBytes` each),
// turning each pixel to red first. Logs and returns false on a fault.
bool DecodeRunLength(const std::vector<uint8_t>& data, uint8_t* packed, size_t count,
                     size_t pixelBytes) {
  Logger& log = Logger::Instance();
  size_t read = 0;
  size_t produced = 0;
  auto takePixel = [&](uint8_t* out) {
    // `read` never passes the end of the data, so the subtraction can't wrap. Nothing is copied or
    // consumed unless a whole pixel is left.
    if (data.size() - read < pixelBytes) return false;
    std::memcpy(out, data.data() + read, pixelBytes);
    SwapRedBlue(out, 1, pixelBytes);
    read += pixelBytes;
    return true;
  };
  while (produced < count) {
    if (read >= data.size()) {
      log.Error("could not read RLE chunk header");
      return false;
    }
    const uint8_t packetHeader = data[read++];
    const bool isRun = packetHeader >= 128;
    // The top bit marks a run and the low seven bits hold the length less one. Header 130 is a run
    // of 3 (130 - 127) and header 2 is 3 literal pixels; both kinds end at 128.
    const size_t length = isRun ? packetHeader - 127u : packetHeader + 1u;
    // This test must precede the writes, as it alone keeps a packet inside `packed`. Packets may
    // cross from one row to the next, since only the total is counted.
    if (length > count - produced) {
      log.Error("too many pixels read");
      return false;
    }
    uint8_t* out = packed + produced * pixelBytes;
    if (isRun) {
      if (!takePixel(out)) {
        log.Error("unable to read image data");
        return false;
      }
      // The first pixel has already been turned to red first, so its copies need no swap of their
      // own.
      for (size_t i = 1; i < length; ++i) std::memcpy(out + i * pixelBytes, out, pixelBytes);
    } else {
      for (size_t i = 0; i < length; ++i) {
        if (!takePixel(out + i * pixelBytes)) {
          log.Error("unable to read image data");
          return false;
        }
      }
    }
    produced += length;
  }
  return true;
}

}  // namespace

// Peeks at the first 12 bytes to choose a loader, then closes the file. The chosen loader opens it
// again and checks the header in full, so each loader also works when called directly.
bool Image::LoadTGA(const char* fileName) {
  SetName(fileName);
  ImageFile file;
  if (!OpenTga(file, fileName)) return false;
  uint8_t header[kHeaderStart] = {};
  const bool complete = file.Read(header, kHeaderStart);
  file.Close();
  if (complete) {
    if (Same(header, kUncompressedHeader)) return LoadUncompressedTGA(fileName);
    // Only the first seven bytes are compared here. The rest is left to LoadCompressedTGA, which
    // takes an entry size of 0 or 24 and refuses others with its own message.
    const uint8_t compressedStart[4] = {0, 0, 10, 0};
    if (std::memcmp(header, compressedStart, 4) == 0 && header[4] == 0 && header[5] == 0 &&
        header[6] == 0) {
      return LoadCompressedTGA(fileName);
    }
    if (Same(header, kMapped24Header) || Same(header, kMapped32Header)) {
      return LoadUncompressed8BitTGA(fileName);
    }
  }
  Logger::Instance().Error("%s has an unsupported bpp", fileName);
  return false;
}

// Reads the rows straight into the final buffer and swaps red and blue there, so no second copy of
// the picture is needed. The image adopts the buffer only after the last row has been read.
bool Image::LoadUncompressedTGA(const char* fileName) {
  Logger& log = Logger::Instance();
  SetName(fileName);
  log.Info("Loading %s in LoadUncompressedTGA", fileName);
  ImageFile file;
  TgaHeader header;
  if (!ReadTrueColorHeader(file, fileName, kUncompressedHeader, kUncompressedHeader,
                           "%s is not an uncompressed true color TGA", header)) {
    return false;
  }
  const uint32_t w = header.Width(), h = header.Height(), bits = header.Bits();
  const uint32_t rowStride = RowStride(w, bits);
  const size_t rowBytes = size_t(w) * bits / 8;
  // The byte count includes the 18 header bytes that have already been read. A 10 x 4 picture of
  // 24 bits needs 18 + 30 * 4 = 138 bytes.
  auto rows = AllocateRows(file, fileName, w, h, rowStride, kHeaderSize + uint64_t(rowBytes) * h);
  if (rows == nullptr) return false;
  if (!ReadRows(file, rows.get(), h, rowStride, rowBytes)) {
    log.Error("unable to read image data");
    return false;
  }
  file.Close();
  // The swap goes row by row over w pixels, so that padding between rows is never taken for
  // pixels.
  for (uint32_t row = 0; row < h; ++row)
    SwapRedBlue(rows.get() + size_t(row) * rowStride, w, bits / 8);

  AdoptRows(*this, std::move(rows), w, h, bits, bits == 24 ? GL_RGB : GL_RGBA);
  log.Info("Loaded %s Correctly!", fileName);
  return true;
}

// Keeps the pixels as palette indices and stores the palette beside them; ExpandPalette can turn
// them into colours later. In the file the palette lies between the header and the indices, so it
// has to be read first.
bool Image::LoadUncompressed8BitTGA(const char* fileName) {
  Logger& log = Logger::Instance();
  SetName(fileName);
  log.Info("Loading %s in LoadUncompressed8BitTGA", fileName);
  ImageFile file;
  TgaHeader header;
  const HeaderRead read = ReadTgaHeader(file, fileName, kMapped24Header, kMapped32Header,
                                        "%s is not an uncompressed 8Bit TGA", header);
  if (read == HeaderRead::kRefused) return false;
  if (read == HeaderRead::kShort || header.Width() == 0 || header.Height() == 0 ||
      header.Bits() != 8) {
    log.Error("%s's height or width is less than zero, or the TGA is not 8 bpp", fileName);
    return false;
  }
  const uint32_t w = header.Width(), h = header.Height();
  // The header matched one of two references, so this is 24 or 32 and the palette takes 768 or
  // 1024 bytes.
  const int32_t entryBits = header.bytes[7];
  const size_t paletteSize = kPaletteEntries * size_t(entryBits) / 8;
  const uint32_t rowStride = RowStride(w, 8);
  const uint64_t needed = kHeaderSize + paletteSize + uint64_t(w) * h;
  // Tested before the palette is allocated, although AllocateRows repeats the test with the same
  // count for the rows.
  if (needed > file.Size()) {
    LogAllocationFailure(fileName, rowStride, h);
    return false;
  }

  std::unique_ptr<uint8_t[]> entries(new (std::nothrow) uint8_t[paletteSize]);
  if (entries == nullptr) {
    log.Error("unable to allocate memory for palette");
    return false;
  }
  if (!file.Read(entries.get(), paletteSize)) {
    log.Error("unable to read image data");
    return false;
  }
  // Only the palette holds colours. The indices that follow are read as they are and must not be
  // swapped.
  SwapRedBlue(entries.get(), kPaletteEntries, size_t(entryBits) / 8);

  auto rows = AllocateRows(file, fileName, w, h, rowStride, needed);
  if (rows == nullptr) return false;
  if (!ReadRows(file, rows.get(), h, rowStride, w)) {
    log.Error("unable to read image data");
    return false;
  }
  file.Close();

  // The palette members change only now, when every read and allocation has succeeded, so a
  // refused file leaves them alone. expandedFormat is kept for ExpandPalette, as the format set
  // below describes indices.
  paletted = 1;
  paletteBits = entryBits;
  expandedFormat = entryBits == 24 ? GL_RGB : GL_RGBA;
  palette = std::move(entries);
  AdoptRows(*this, std::move(rows), w, h, 8, GL_COLOR_INDEX);
  log.Info("Loaded %s Correctly!", fileName);
  return true;
}

// Works in two stages: the packets are decoded into a tight buffer, then its rows are copied into
// the padded one. Runs may span rows, so they can't be written straight to rows with padding
// between them.
bool Image::LoadCompressedTGA(const char* fileName) {
  Logger& log = Logger::Instance();
  SetName(fileName);
  log.Info("Loading %s in LoadCompressedTGA", fileName);
  ImageFile file;
  TgaHeader header;
  if (!ReadTrueColorHeader(file, fileName, kCompressedHeader, kCompressedHeader24,
                           "%s is not an compressed true color TGA", header)) {
    return false;
  }
  const uint32_t w = header.Width(), h = header.Height(), bits = header.Bits();
  const size_t pixelBytes = bits / 8;
  const size_t count = size_t(w) * h;

  // Each packet takes at least a header byte and one pixel and yields at most 128 pixels, so a
  // file too short for the picture is refused before the buffer is made.
  std::vector<uint8_t> data = file.ReadRest();
  file.Close();
  // At 24 bits, 400 bytes of data hold at most 400 / 4 = 100 packets, hence 12800 pixels. The
  // division comes first and drops a last incomplete packet.
  const size_t mostPixels = data.size() / (1 + pixelBytes) * kMaxRunLength;
  std::unique_ptr<uint8_t[]> packed;
  if (w <= kMaxSide && h <= kMaxSide && count <= mostPixels) {
    packed.reset(new (std::nothrow) uint8_t[count * pixelBytes]);
  }
  if (packed == nullptr) {
    log.Error("unable to allocate memory for temporary image data");
    return false;
  }
  if (!DecodeRunLength(data, packed.get(), count, pixelBytes)) return false;

  const uint32_t rowStride = RowStride(w, bits);
  std::unique_ptr<uint8_t[]> rows(new (std::nothrow) uint8_t[size_t(rowStride) * h]());
  if (rows == nullptr) {
    LogAllocationFailure(fileName, rowStride, h);
    return false;
  }
  // Rows are kept bottom first here. If the descriptor says top first, file row i goes to h - 1 -
  // i: with h = 4, row 0 lands in row 3. Otherwise the order stays.
  const bool topLeft = (header.Descriptor() & kTopLeftOrigin) != 0;
  const size_t rowBytes = size_t(w) * pixelBytes;
  for (uint32_t i = 0; i < h; ++i) {
    const uint32_t row = topLeft ? h - 1 - i : i;
    std::memcpy(rows.get() + size_t(row) * rowStride, packed.get() + i * rowBytes, rowBytes);
  }

  AdoptRows(*this, std::move(rows), w, h, bits, bits == 24 ? GL_RGB : GL_RGBA);
  log.Info("Loaded %s Correctly!", fileName);
  return true;
}
