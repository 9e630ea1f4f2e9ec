// Our own baseline JPEG decoder: Huffman-coded sequential DCT, 8-bit samples, one or three
// components with integer chroma subsampling, restart intervals. The result is 24-bit RGB, top
// row first. This file holds the headers, the blocks and the picture; the entropy-coded bits
// are read in JpegEntropy.h, the inverse DCT is in JpegIdct, the colour tables in JpegColour.
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "image/Image.h"
#include "image/ImageFile.h"
#include "image/JpegColour.h"
#include "image/JpegEntropy.h"
#include "image/JpegIdct.h"
#include "platform/core/Logger.h"

namespace {

using jpeg::BitReader;
using jpeg::Extend;
using jpeg::HuffmanTable;
using jpeg::kMaxComponents;
using jpeg::kRst0;
using jpeg::kRst7;

constexpr int kTableCount = 4;

// Natural (row-major) position of each zig-zag index.
constexpr uint8_t kZigZagToNatural[64] = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// Markers.
constexpr uint8_t kSoi = 0xD8, kSof0 = 0xC0, kDht = 0xC4, kDac = 0xCC, kDqt = 0xDB, kDri = 0xDD,
                  kSos = 0xDA, kDnl = 0xDC;

struct FrameComponent {
  uint8_t id = 0;
  uint8_t h = 0, v = 0;  // sampling factors
  uint8_t quantTable = 0;
  uint8_t dcTable = 0, acTable = 0;
  int scaleX = 1, scaleY = 1;  // pixels per sample, relative to the first component
};

class JpegDecoder {
 public:
  JpegDecoder(const std::vector<uint8_t>& fileData) : data(fileData) {}

  bool ParseHeaders();  // false on anything outside the supported set
  uint32_t Width() const { return width; }
  uint32_t Height() const { return height; }
  void DecodeScan(Image& image);  // decodes and converts to RGB
  void ConvertRows(Image& image, uint32_t top, uint32_t count) const;  // YCbCr or grey to RGB

 private:
  bool ReadByte(uint8_t& value);
  bool ReadWord(uint16_t& value);
  bool ParseFrame(size_t end);
  bool ParseHuffmanTables(size_t end);
  bool ParseQuantisationTables(size_t end);
  bool ParseScanHeader(size_t end);
  void PrepareMultipliers();
  bool DecodeBlock(BitReader& bits, int component, uint8_t samples[64]);
  void PrepareRows(Image& image, uint32_t top, uint32_t count) const;
  void BlackRows(Image& image, uint32_t top, uint32_t count) const;  // black RGB, unconverted
  bool UsesPlanarBands() const;
  void ResetBands();
  void StoreInBand(int component, const uint8_t samples[64], uint32_t blockX, uint32_t blockY);
  void ConvertBand(Image& image, uint32_t top, uint32_t count);
  void SpreadToPixels(const uint8_t* samples, uint32_t shift, std::vector<uint8_t>& spread) const;
  void StoreBlock(Image& image, int component, const uint8_t samples[64], uint32_t left,
                  uint32_t top) const;

  const std::vector<uint8_t>& data;
  size_t cursor = 0;

  uint32_t width = 0, height = 0;
  int componentCount = 0;
  bool frameSeen = false;
  uint16_t restartInterval = 0;
  FrameComponent components[kMaxComponents];
  HuffmanTable dcTables[kTableCount], acTables[kTableCount];
  uint16_t quantisation[kTableCount][64] = {};  // zig-zag order
  int scanComponents[kMaxComponents] = {};      // frame indices, in scan order
  int scanCount = 0;
  size_t scanStart = 0;  // first byte of the entropy-coded data

  int predictions[kMaxComponents] = {};
  float multipliers[kTableCount][64] = {};  // per zig-zag index: q * s(u) * s(v)
  float coefficients[64] = {};              // the block being decoded
  std::vector<uint8_t> blankRow;            // one row of black pixels in the file's colour space

  // The usual colour files (chroma sampled 1 or 2 times coarser and covering whole units)
  // are decoded one band of units at a time into a plane per component, then converted.
  struct Band {
    std::vector<uint8_t> samples;
    uint32_t stride = 0;              // samples per row
    uint32_t shiftX = 0, shiftY = 0;  // log2 of the pixels per sample
  };
  Band bands[kMaxComponents];
  std::vector<int16_t> redTerms, greenTerms, blueTerms;  // of one chroma row
  std::vector<uint8_t> spreadCb, spreadCr;  // one sample per pixel, when their widths differ
};

bool JpegDecoder::ReadByte(uint8_t& value) {
  if (cursor >= data.size()) return false;
  value = data[cursor++];
  return true;
}

bool JpegDecoder::ReadWord(uint16_t& value) {
  uint8_t high = 0, low = 0;
  if (!ReadByte(high) || !ReadByte(low)) return false;
  value = uint16_t((high << 8) | low);
  return true;
}

bool JpegDecoder::ParseHeaders() {
  for (;;) {
    uint8_t lead = 0, marker = 0;
    if (!ReadByte(lead) || lead != 0xFF || !ReadByte(marker)) return false;
    while (marker == 0xFF) {  // fill bytes before the marker
      if (!ReadByte(marker)) return false;
    }
    if (marker == kSoi) continue;
    uint16_t length = 0;
    if (!ReadWord(length) || length < 2 || cursor + length - 2 > data.size()) return false;
    const size_t end = cursor + length - 2;
    bool parsed = true;
    if (marker == kSof0) {
      parsed = ParseFrame(end);
    } else if (marker == kDht) {
      parsed = ParseHuffmanTables(end);
    } else if (marker == kDqt) {
      parsed = ParseQuantisationTables(end);
    } else if (marker == kDri) {
      parsed = end - cursor >= 2 && ReadWord(restartInterval);
    } else if (marker == kSos) {
      return ParseScanHeader(end);
    } else if (marker >= 0xC0 && marker <= kDri && marker != kDac && marker != kDnl &&
               !(marker >= kRst0 && marker <= kRst7)) {
      return false;  // other frame types (progressive among them), JPG, EOI
    }
    if (!parsed) return false;
    cursor = end;  // the rest of the segment, and whole segments of other markers
  }
}

bool JpegDecoder::ParseFrame(size_t end) {
  uint8_t precision = 0, count = 0;
  uint16_t lines = 0, samples = 0;
  if (!ReadByte(precision) || !ReadWord(lines) || !ReadWord(samples) || !ReadByte(count)) {
    return false;
  }
  // The segment holds exactly three bytes per component after these six.
  if (end - cursor != 3u * count || count == 0 || count > kMaxComponents) return false;
  if (lines == 0 || samples == 0) return false;
  for (int c = 0; c < count; ++c) {
    uint8_t id = 0, factors = 0, table = 0;
    if (!ReadByte(id) || !ReadByte(factors) || !ReadByte(table)) return false;
    FrameComponent& component = components[c];
    component = FrameComponent{};
    component.id = id;
    component.h = factors >> 4;
    component.v = factors & 15;
    component.quantTable = table;
    if (component.h == 0 || component.v == 0 || table >= kTableCount) return false;
  }
  for (int c = 1; c < count; ++c) {
    components[c].scaleX = components[0].h / components[c].h;
    components[c].scaleY = components[0].v / components[c].v;
  }
  width = samples;
  height = lines;
  componentCount = count;
  frameSeen = true;
  return true;
}

bool JpegDecoder::ParseHuffmanTables(size_t end) {
  while (cursor < end) {
    uint8_t classAndNumber = 0;
    if (!ReadByte(classAndNumber)) return false;
    const int number = classAndNumber & 15;
    if (number >= kTableCount || end - cursor < 16) return false;
    HuffmanTable& table = (classAndNumber & 0x10) ? acTables[number] : dcTables[number];
    table = HuffmanTable{};
    int total = 0;
    for (int length = 1; length <= 16; ++length) {
      table.counts[length] = data[cursor++];
      total += table.counts[length];
    }
    if (total > 256 || end - cursor < size_t(total)) return false;
    std::memcpy(table.symbols, data.data() + cursor, size_t(total));
    cursor += size_t(total);
    table.Build();
  }
  return true;
}

bool JpegDecoder::ParseQuantisationTables(size_t end) {
  while (cursor < end) {
    uint8_t precisionAndNumber = 0;
    if (!ReadByte(precisionAndNumber)) return false;
    const int number = precisionAndNumber & 15;
    const bool wide = (precisionAndNumber >> 4) != 0;
    if (number >= kTableCount || end - cursor < (wide ? 128u : 64u)) return false;
    for (int i = 0; i < 64; ++i) {
      uint16_t entry = 0;
      uint8_t narrow = 0;
      if (wide ? !ReadWord(entry) : !ReadByte(narrow)) return false;
      quantisation[number][i] = wide ? entry : narrow;
    }
  }
  return true;
}

bool JpegDecoder::ParseScanHeader(size_t end) {
  uint8_t count = 0;
  if (!frameSeen || !ReadByte(count) || count == 0 || count > componentCount) return false;
  for (int s = 0; s < count; ++s) {
    uint8_t selector = 0, tables = 0;
    if (!ReadByte(selector) || !ReadByte(tables)) return false;
    int found = -1;
    for (int c = 0; c < componentCount && found < 0; ++c) {
      if (components[c].id == selector) found = c;
    }
    if (found < 0 || (tables >> 4) >= kTableCount || (tables & 15) >= kTableCount) return false;
    components[found].dcTable = tables >> 4;
    components[found].acTable = tables & 15;
    scanComponents[s] = found;
  }
  uint8_t spectralStart = 0, spectralEnd = 0, approximation = 0;
  if (!ReadByte(spectralStart) || !ReadByte(spectralEnd) || !ReadByte(approximation)) return false;
  if (cursor > end) return false;
  scanCount = count;
  scanStart = cursor;
  return true;
}

void JpegDecoder::PrepareMultipliers() {
  for (int t = 0; t < kTableCount; ++t) {
    for (int z = 0; z < 64; ++z) {
      const int natural = kZigZagToNatural[z];
      multipliers[t][z] = float(double(quantisation[t][z]) * AanScaleFactor(natural / 8) *
                                AanScaleFactor(natural % 8));
    }
  }
}

bool JpegDecoder::DecodeBlock(BitReader& bits, int component, uint8_t samples[64]) {
  const FrameComponent& info = components[component];
  const float* multiplier = multipliers[info.quantTable];
  float* block = coefficients;  // dequantised, natural order; all zero between blocks
  uint8_t written[64];          // positions to clear again after the block
  int writtenCount = 0;
  const int dcSymbol = bits.DecodeSymbol(dcTables[info.dcTable]);
  if (dcSymbol < 0) return false;
  const int dcCategory = dcSymbol & 15;
  const int difference = Extend(bits.ReadBits(dcCategory), dcCategory);
  // Wrapping addition: a hostile file cannot overflow the prediction.
  predictions[component] = int(uint32_t(predictions[component]) + uint32_t(difference));
  block[0] = float(predictions[component]) * multiplier[0];

  const HuffmanTable& ac = acTables[info.acTable];
  bool onlyDc = true;
  for (int k = 1; k < 64;) {
    int run = 0, shortValue = 0;
    if (bits.DecodeShortCoefficient(ac, run, shortValue)) {
      k += run;
      if (k < 64) {
        const uint8_t natural = kZigZagToNatural[k];
        block[natural] = float(shortValue) * multiplier[k];
        written[writtenCount++] = natural;
        onlyDc = false;
      }
      ++k;
      continue;
    }
    const int symbol = bits.DecodeSymbol(ac);
    if (symbol < 0) return false;  // the scan ends here; no block follows
    if (symbol == 0) break;        // end of block
    k += symbol >> 4;
    const int category = symbol & 15;
    const int value = Extend(bits.ReadBits(category), category);
    if (k < 64) {
      const uint8_t natural = kZigZagToNatural[k];
      block[natural] = float(value) * multiplier[k];
      written[writtenCount++] = natural;
      onlyDc = false;
    }
    ++k;
  }
  // With no AC coefficient every output of the transform equals the DC term exactly.
  if (onlyDc) {
    std::memset(samples, SampleFromIdctOutput(block[0]), 64);
  } else {
    float out[64];
    InverseDctAan(block, out);
    SamplesFromIdctOutputs(out, samples);
  }
  block[0] = 0;
  for (int i = 0; i < writtenCount; ++i) block[written[i]] = 0;
  return true;
}

// Writes byte `component` of the pixels under one block, each sample covering scaleX by
// scaleY pixels from (left, top); pixels outside the image are left alone.
void JpegDecoder::StoreBlock(Image& image, int component, const uint8_t samples[64], uint32_t left,
                             uint32_t top) const {
  const FrameComponent& info = components[component];
  const uint32_t sx = uint32_t(info.scaleX), sy = uint32_t(info.scaleY);
  if (sx == 0 || sy == 0 || left >= width || top >= height) return;
  const uint32_t columns = std::min<uint32_t>(8 * sx, width - left);
  const uint32_t rows = std::min<uint32_t>(8 * sy, height - top);
  uint8_t* origin = image.Row(top) + size_t(left) * 3 + component;
  for (uint32_t y = 0; y < rows; ++y) {
    uint8_t* out = origin + size_t(y) * image.stride;
    const uint8_t* in = samples + (y / sy) * 8;
    if (sx == 1) {
      for (uint32_t x = 0; x < columns; ++x) out[x * 3] = in[x];
    } else if (sx == 2 && columns == 16) {  // a whole block of half-width chroma
      for (uint32_t x = 0; x < 8; ++x) out[x * 6] = out[x * 6 + 3] = in[x];
    } else if (sx == 2) {
      for (uint32_t x = 0; x < columns; ++x) out[x * 3] = in[x >> 1];
    } else {
      for (uint32_t x = 0; x < columns; ++x) out[x * 3] = in[x / sx];
    }
  }
}

// Pixels that no block reaches must come out black: luma 0 with neutral chroma for a colour
// file, zero otherwise. Each band of rows is prepared just before its blocks are decoded.
void JpegDecoder::PrepareRows(Image& image, uint32_t top, uint32_t count) const {
  const uint32_t end = std::min(height, top + count);
  for (uint32_t y = top; y < end; ++y) std::memcpy(image.Row(y), blankRow.data(), image.stride);
}

void JpegDecoder::BlackRows(Image& image, uint32_t top, uint32_t count) const {
  const uint32_t end = std::min(height, top + count);
  for (uint32_t y = top; y < end; ++y) std::memset(image.Row(y), 0, image.stride);
}

void JpegDecoder::DecodeScan(Image& image) {
  PrepareMultipliers();
  BitReader bits(data.data() + scanStart, data.data() + data.size(), predictions);
  for (int& prediction : predictions) prediction = 0;
  uint8_t samples[64];
  blankRow.assign(image.stride, 0);
  if (componentCount == 3) {
    for (uint32_t x = 0; x < width; ++x) blankRow[x * 3 + 1] = blankRow[x * 3 + 2] = 128;
  }

  // A single-component scan is not interleaved: one block per unit, in raster order over that
  // component's own blocks. Otherwise a unit (MCU) is 8 * H by 8 * V pixels of the first
  // component and holds every scan component's H x V blocks.
  const bool interleaved = scanCount > 1;
  uint32_t unitWidth = 8 * components[0].h, unitHeight = 8 * components[0].v;
  if (!interleaved) {
    const FrameComponent& only = components[scanComponents[0]];
    unitWidth = 8 * uint32_t(std::max(only.scaleX, 1));
    unitHeight = 8 * uint32_t(std::max(only.scaleY, 1));
  }
  const uint32_t unitsAcross = (width + unitWidth - 1) / unitWidth;
  const uint32_t unitsDown = (height + unitHeight - 1) / unitHeight;
  const bool planar = UsesPlanarBands();
  if (planar) {
    for (int c = 0; c < kMaxComponents; ++c) {
      Band& band = bands[c];
      band.stride = unitsAcross * 8 * components[c].h;
      band.samples.resize(size_t(band.stride) * 8 * components[c].v);
      band.shiftX = components[c].scaleX == 2 ? 1 : 0;
      band.shiftY = components[c].scaleY == 2 ? 1 : 0;
    }
  }

  uint64_t unit = 0;
  bool decoding = true;  // false once the data can no longer be decoded
  for (uint32_t unitY = 0; unitY < unitsDown; ++unitY) {
    const uint32_t top = unitY * unitHeight;
    if (!decoding) {  // the data ran out above: the rest of the picture is black
      BlackRows(image, top, unitHeight);
      continue;
    }
    if (planar) {
      ResetBands();
    } else {
      PrepareRows(image, top, unitHeight);
    }
    for (uint32_t unitX = 0; unitX < unitsAcross && decoding; ++unitX, ++unit) {
      if (restartInterval != 0 && unit != 0 && unit % restartInterval == 0) {
        bits.AlignToByte();
        for (int& prediction : predictions) prediction = 0;
      }
      const uint32_t left = unitX * unitWidth;
      for (int s = 0; s < scanCount && decoding; ++s) {
        const int c = scanComponents[s];
        const FrameComponent& info = components[c];
        const uint32_t blocksDown = interleaved ? info.v : 1;
        const uint32_t blocksAcross = interleaved ? info.h : 1;
        for (uint32_t blockRow = 0; blockRow < blocksDown && decoding; ++blockRow) {
          for (uint32_t blockColumn = 0; blockColumn < blocksAcross && decoding; ++blockColumn) {
            // The image is filled as far as the data goes, and no further: a header that
            // claims a huge picture over a few bytes of data costs no decoding.
            decoding = !bits.Exhausted() && DecodeBlock(bits, c, samples);
            if (decoding && planar) {
              StoreInBand(c, samples, unitX * info.h + blockColumn, blockRow);
            } else if (decoding) {
              StoreBlock(image, c, samples, left + uint32_t(info.scaleX) * 8 * blockColumn,
                         top + uint32_t(info.scaleY) * 8 * blockRow);
            }
          }
        }
      }
    }
    if (planar) {
      ConvertBand(image, top, unitHeight);
    } else {
      ConvertRows(image, top, unitHeight);  // while the band is still in the cache
    }
  }
}

// Three components in one scan, each chroma component 1 or 2 times coarser than the first
// in each direction and covering the unit exactly.
bool JpegDecoder::UsesPlanarBands() const {
  if (componentCount != 3 || scanCount != 3) return false;
  bool inScan[kMaxComponents] = {};
  for (int s = 0; s < scanCount; ++s) inScan[scanComponents[s]] = true;
  if (!inScan[0] || !inScan[1] || !inScan[2]) return false;
  for (int c = 1; c < kMaxComponents; ++c) {
    const FrameComponent& info = components[c];
    if (info.scaleX < 1 || info.scaleX > 2 || info.scaleY < 1 || info.scaleY > 2) return false;
    if (info.scaleX * info.h != components[0].h || info.scaleY * info.v != components[0].v) {
      return false;
    }
  }
  return true;
}

// Undecoded blocks must come out black: luma 0, neutral chroma.
void JpegDecoder::ResetBands() {
  std::fill(bands[0].samples.begin(), bands[0].samples.end(), uint8_t(0));
  std::fill(bands[1].samples.begin(), bands[1].samples.end(), uint8_t(128));
  std::fill(bands[2].samples.begin(), bands[2].samples.end(), uint8_t(128));
}

// blockX counts the component's blocks from the left edge, blockY within the band.
void JpegDecoder::StoreInBand(int component, const uint8_t samples[64], uint32_t blockX,
                              uint32_t blockY) {
  Band& band = bands[component];
  uint8_t* out = band.samples.data() + size_t(blockY) * 8 * band.stride + size_t(blockX) * 8;
  for (int row = 0; row < 8; ++row)
    std::memcpy(out + size_t(row) * band.stride, samples + row * 8, 8);
}

void JpegDecoder::ConvertRows(Image& image, uint32_t top, uint32_t count) const {
  const uint32_t end = std::min(height, top + count);
  if (componentCount == 1) {
    for (uint32_t y = top; y < end; ++y) {
      uint8_t* pixel = image.Row(y);
      for (uint32_t x = 0; x < width; ++x, pixel += 3) pixel[1] = pixel[2] = pixel[0];
    }
    return;
  }
  if (componentCount != 3) return;
  const jpeg::ColourTables& tables = jpeg::Colours();
  const uint8_t* clamp = tables.clamp + jpeg::ColourTables::kClampBias;
  for (uint32_t y = top; y < end; ++y) {
    uint8_t* pixel = image.Row(y);
    for (uint32_t x = 0; x < width; ++x, pixel += 3) {
      const int luma = pixel[0], cb = pixel[1], cr = pixel[2];
      pixel[0] = clamp[luma + tables.red[cr]];
      pixel[1] = clamp[luma + tables.Green(cb, cr)];
      pixel[2] = clamp[luma + tables.blue[cb]];
    }
  }
}

void JpegDecoder::ConvertBand(Image& image, uint32_t top, uint32_t count) {
  const Band &luma = bands[0], &blue = bands[1], &red = bands[2];
  // The chroma terms are worked out once per chroma sample: one term serves the 1, 2 or 4
  // pixels under it. Only when Cb and Cr differ in width are they spread to pixels first.
  const bool sameWidth = blue.shiftX == red.shiftX;
  const bool halfWidth = sameWidth && blue.shiftX == 1;
  const uint32_t termCount = halfWidth ? (width + 1) / 2 : width;
  redTerms.resize(termCount);
  greenTerms.resize(termCount);
  blueTerms.resize(termCount);
  uint32_t chromaRows[2] = {~0u, ~0u};
  const uint32_t end = std::min(height, top + count);
  for (uint32_t y = top; y < end; ++y) {
    const uint32_t bandRow = y - top;
    const uint32_t cbRowIndex = bandRow >> blue.shiftY, crRowIndex = bandRow >> red.shiftY;
    if (cbRowIndex != chromaRows[0] || crRowIndex != chromaRows[1]) {
      chromaRows[0] = cbRowIndex;
      chromaRows[1] = crRowIndex;
      const uint8_t* cbRow = blue.samples.data() + size_t(cbRowIndex) * blue.stride;
      const uint8_t* crRow = red.samples.data() + size_t(crRowIndex) * red.stride;
      if (!sameWidth) {
        SpreadToPixels(cbRow, blue.shiftX, spreadCb);
        SpreadToPixels(crRow, red.shiftX, spreadCr);
        cbRow = spreadCb.data();
        crRow = spreadCr.data();
      }
      jpeg::ComputeChromaTerms(cbRow, crRow, termCount, redTerms.data(), greenTerms.data(),
                               blueTerms.data());
    }
    const uint8_t* lumaRow = luma.samples.data() + size_t(bandRow) * luma.stride;
    uint8_t* pixels = image.Row(y);
    jpeg::ConvertRowToRgb(lumaRow, redTerms.data(), greenTerms.data(), blueTerms.data(), halfWidth,
                          width, pixels);
    std::memset(pixels + size_t(width) * 3, 0, image.stride - size_t(width) * 3);  // padding
  }
}

// One sample per pixel of a row of `width` pixels, each sample covering 2^shift of them.
void JpegDecoder::SpreadToPixels(const uint8_t* samples, uint32_t shift,
                                 std::vector<uint8_t>& spread) const {
  spread.resize(width);
  for (uint32_t x = 0; x < width; ++x) spread[x] = samples[x >> shift];
}

}  // namespace

bool Image::LoadJPG(const char* fileName) {
  Logger& log = Logger::Instance();
  SetName(fileName);
  log.Info("Loading %s in LoadJPG", fileName);
  ImageFile file;
  if (!file.Open(fileName)) {
    log.Error("Unable to open %s", fileName);
    return false;
  }
  const std::vector<uint8_t> contents = file.ReadRest();
  JpegDecoder decoder(contents);
  if (!decoder.ParseHeaders()) {
    log.Error("%s: Wrong markers", fileName);
    return false;
  }
  const uint32_t rowStride = RowStride(decoder.Width(), 24);
  // Not cleared here: the decoder prepares each band of rows just before decoding into it.
  std::unique_ptr<uint8_t[]> rows;
  if (decoder.Width() <= kMaxSide && decoder.Height() <= kMaxSide) {
    rows.reset(new (std::nothrow) uint8_t[size_t(rowStride) * decoder.Height()]);
  }
  if (rows == nullptr) {
    log.Error("Unable to allocate data for %s of size %d x %d", fileName, int(rowStride),
              int(decoder.Height()));
    return false;
  }
  AdoptRows(*this, std::move(rows), decoder.Width(), decoder.Height(), 24, GL_RGB);
  decoder.DecodeScan(*this);
  file.Close();
  log.Info("Loaded %s Correctly!", fileName);
  return true;
}
