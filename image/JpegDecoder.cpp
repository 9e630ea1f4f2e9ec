// Our own baseline JPEG decoder: Huffman-coded sequential DCT, 8-bit samples, one or three
// components with integer chroma subsampling, restart intervals. The result is 24-bit RGB, top
// row first. Huffman codes are matched exactly as a bit-by-bit reader would match them, with a
// look-up table for the short codes.
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "image/Image.h"
#include "image/ImageFile.h"
#include "image/JpegIdct.h"
#include "platform/core/Logger.h"

namespace {

constexpr int kMaxComponents = 3;
constexpr int kTableCount = 4;
constexpr int kFastBits = 9;  // Huffman codes up to this long are found with one look-up

// Natural (row-major) position of each zig-zag index.
constexpr uint8_t kZigZagToNatural[64] = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// Markers.
constexpr uint8_t kSoi = 0xD8, kSof0 = 0xC0, kDht = 0xC4, kDac = 0xCC, kDqt = 0xDB,
                  kDri = 0xDD, kSos = 0xDA, kDnl = 0xDC, kRst0 = 0xD0, kRst7 = 0xD7;

struct FrameComponent {
  uint8_t id = 0;
  uint8_t h = 0, v = 0;  // sampling factors
  uint8_t quantTable = 0;
  uint8_t dcTable = 0, acTable = 0;
  int scaleX = 1, scaleY = 1;  // pixels per sample, relative to the first component
};

// Value extension: `count` bits read as v stand for v - 2^count + 1 when their top bit is 0.
inline int Extend(uint32_t value, int count) {
  if (count == 0) return 0;
  return value < (1u << (count - 1)) ? int(value) - (1 << count) + 1 : int(value);
}

// One Huffman table with canonical codes kept in 16 bits, as a bit-serial matcher sees them.
struct HuffmanTable {
  uint8_t counts[17] = {};  // codes of each length 1..16
  uint8_t symbols[256] = {};
  uint16_t firstCode[17] = {};  // code of the first symbol of each length (wrapping at 16 bits)
  uint16_t firstIndex[17] = {};
  uint16_t fast[1 << kFastBits] = {};  // (length << 8) | symbol, or 0 when no short code fits
  // For AC codes whose value bits fit in the look-up as well: code and value bits in all, the
  // run of zeros, and the extended value (0 bits: decode the usual way).
  uint8_t fastTotal[1 << kFastBits] = {};
  uint8_t fastRun[1 << kFastBits] = {};
  int16_t fastValue[1 << kFastBits] = {};

  void Build() {
    uint16_t code = 0;
    uint16_t index = 0;
    for (int length = 1; length <= 16; ++length) {
      firstCode[length] = code;
      firstIndex[length] = index;
      code = uint16_t(code + counts[length]);
      index = uint16_t(index + counts[length]);
      code = uint16_t(code << 1);
    }
    std::fill(std::begin(fast), std::end(fast), uint16_t(0));
    // Shorter codes first and, within one length, table order: the first match wins.
    for (int length = 1; length <= kFastBits; ++length) {
      for (int i = 0; i < counts[length]; ++i) {
        const uint16_t value = uint16_t(firstCode[length] + i);
        if (value >= (1u << length)) continue;  // can never match a code of this length
        const int shift = kFastBits - length;
        const uint16_t entry = uint16_t((length << 8) | symbols[firstIndex[length] + i]);
        for (int low = 0; low < (1 << shift); ++low) {
          uint16_t& slot = fast[(value << shift) | low];
          if (slot == 0) slot = entry;
        }
      }
    }
    for (int slot = 0; slot < (1 << kFastBits); ++slot) {
      fastTotal[slot] = 0;
      if (fast[slot] == 0) continue;
      const int length = fast[slot] >> 8, symbol = fast[slot] & 0xFF, category = symbol & 15;
      if (category == 0 || length + category > kFastBits) continue;
      const uint32_t valueBits =
          uint32_t(slot >> (kFastBits - length - category)) & ((1u << category) - 1);
      fastTotal[slot] = uint8_t(length + category);
      fastRun[slot] = uint8_t(symbol >> 4);
      fastValue[slot] = int16_t(Extend(valueBits, category));
    }
  }

  // The symbol of the `length`-bit code `value`, or -1 when no code of that length matches.
  int Match(int length, uint32_t value) const {
    const uint16_t offset = uint16_t(value - firstCode[length]);
    return offset < counts[length] ? symbols[firstIndex[length] + offset] : -1;
  }
};

// Reads the entropy-coded data. Stuffed 0xFF 0x00 pairs become 0xFF; a marker is stepped over
// only when a bit beyond it is needed (a restart marker then resets the DC predictions), so
// the bits come out exactly as a byte-at-a-time reader would give them. Past the end of the
// data every bit is zero.
class BitReader {
public:
  BitReader(const uint8_t* begin, const uint8_t* end, int* dcPredictions)
      : position(begin), limit(end), predictions(dcPredictions) {}

  // An AC coefficient whose code and value bits are short enough for one look-up: true with
  // the run of zeros before it and its value; false (nothing read) otherwise.
  inline __attribute__((always_inline)) bool DecodeShortCoefficient(const HuffmanTable& table,
                                                                      int& run, int& value) {
    if (available < 16) Fill();
    if (available < 16) return false;
    const uint32_t index = uint32_t(buffer >> (64 - kFastBits));
    const int total = table.fastTotal[index];
    if (total == 0) return false;
    Consume(total);
    run = table.fastRun[index];
    value = table.fastValue[index];
    return true;
  }

  // The next Huffman symbol, or -1 when no code matches within 16 bits.
  inline __attribute__((always_inline)) int DecodeSymbol(const HuffmanTable& table) {
    if (available < 16) Fill();
    if (available >= 16) {
      const uint16_t entry = table.fast[buffer >> (64 - kFastBits)];
      if (entry != 0) {
        Consume(entry >> 8);
        return entry & 0xFF;
      }
    }
    return DecodeLongSymbol(table);
  }

  // Codes longer than the look-up table, and codes that run into a marker.
  __attribute__((noinline)) int DecodeLongSymbol(const HuffmanTable& table) {
    if (available >= 16) {
      for (int length = kFastBits + 1; length <= 16; ++length) {
        const int symbol = table.Match(length, uint32_t(buffer >> (64 - length)));
        if (symbol >= 0) {
          Consume(length);
          return symbol;
        }
      }
      Consume(16);
      return -1;
    }
    // Fewer than 16 bits before a marker: bit by bit, stepping over the marker when needed.
    uint32_t value = 0;
    for (int length = 1; length <= 16; ++length) {
      value = (value << 1) | ReadBit();
      const int symbol = table.Match(length, value);
      if (symbol >= 0) return symbol;
    }
    return -1;
  }

  // `count` (0..16) bits, most significant first.
  uint32_t ReadBits(int count) {
    if (count == 0) return 0;
    if (available < count) Fill();
    if (available >= count) {
      const uint32_t value = uint32_t(buffer >> (64 - count));
      Consume(count);
      return value;
    }
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 1) | ReadBit();
    return value;
  }

  // Drops the rest of the current byte: the next bit comes from a new byte.
  void AlignToByte() { Consume(available % 8); }

  // True once a bit from past the end of the data has been used: the data has run out.
  bool Exhausted() const { return paddingBytes * 8 > uint64_t(available); }

private:
  uint32_t ReadBit() {
    // Markers can follow one another (a restart marker straight after another): step over
    // each until a data bit is there. Past the end Fill gives zero bits, so this ends.
    while (available == 0) {
      if (markerPending) StepOverMarker();
      Fill();
    }
    const uint32_t bit = uint32_t(buffer >> 63);
    Consume(1);
    return bit;
  }

  void Consume(int count) {
    buffer = count >= 64 ? 0 : buffer << count;
    available -= count;
  }

  void Push(uint8_t byte) {
    buffer |= uint64_t(byte) << (56 - available);
    available += 8;
  }

  // Tops the buffer up to more than 56 bits, stopping in front of a marker.
  void Fill() {
    while (available <= 56 && !markerPending) {
      if (position >= limit) {  // past the end: zero bits for ever
        Push(0);
        ++paddingBytes;
        continue;
      }
      const uint8_t byte = *position++;
      if (byte != 0xFF) {
        Push(byte);
        continue;
      }
      while (position < limit && *position == 0xFF) ++position;
      if (position >= limit) continue;  // a lone 0xFF at the end: the data ends here
      if (*position == 0x00) {
        ++position;
        Push(0xFF);
        continue;
      }
      markerPending = true;  // `position` is at the marker's code
    }
  }

  void StepOverMarker() {
    const uint8_t marker = *position++;
    markerPending = false;
    if (marker >= kRst0 && marker <= kRst7) {
      for (int c = 0; c < kMaxComponents; ++c) predictions[c] = 0;
    }
  }

  const uint8_t* position;
  const uint8_t* limit;
  int* predictions;
  uint64_t buffer = 0;  // bits not yet used, most significant first
  int available = 0;    // how many of them there are
  bool markerPending = false;
  uint64_t paddingBytes = 0;  // zero bytes pushed past the end; the buffer's last bits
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
  int scanComponents[kMaxComponents] = {};        // frame indices, in scan order
  int scanCount = 0;
  size_t scanStart = 0;  // first byte of the entropy-coded data

  int predictions[kMaxComponents] = {};
  float multipliers[kTableCount][64] = {};  // per zig-zag index: q * s(u) * s(v)
  float coefficients[64] = {};  // the block being decoded
  std::vector<uint8_t> blankRow;  // one row of black pixels in the file's colour space

  // The usual colour files (chroma sampled 1 or 2 times coarser and covering whole units)
  // are decoded one band of units at a time into a plane per component, then converted.
  struct Band {
    std::vector<uint8_t> samples;
    uint32_t stride = 0;  // samples per row
    uint32_t shiftX = 0, shiftY = 0;  // log2 of the pixels per sample
  };
  Band bands[kMaxComponents];
  std::vector<int16_t> redOffsets, greenOffsets, blueOffsets;  // per pixel column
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
  uint8_t written[64];         // positions to clear again after the block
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
  float out[64];
  if (onlyDc) {
    std::fill(out, out + 64, block[0]);
  } else {
    InverseDctAan(block, out);
  }
  block[0] = 0;
  for (int i = 0; i < writtenCount; ++i) block[written[i]] = 0;
  // Each output is eight times a sample: truncate, then floor(t / 8) + 128, clamped. Outputs
  // beyond +-1024 saturate, so clamping first keeps the conversion to int defined.
  for (int i = 0; i < 64; ++i) {
    const int truncated = int(std::clamp(out[i], -1025.0f, 1024.0f));
    samples[i] = uint8_t(std::clamp((truncated >> 3) + 128, 0, 255));
  }
  return true;
}

// Writes byte `component` of the pixels under one block, each sample covering scaleX by
// scaleY pixels from (left, top); pixels outside the image are left alone.
void JpegDecoder::StoreBlock(Image& image, int component, const uint8_t samples[64],
                             uint32_t left, uint32_t top) const {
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
  for (int row = 0; row < 8; ++row) std::memcpy(out + size_t(row) * band.stride, samples + row * 8, 8);
}


// The colour conversion in exact integer arithmetic. With Y, Cb and Cr whole numbers,
//   R = Y + 1.402 (Cr - 128)  = Y + 701 (Cr - 128) / 500
//   G = Y - 0.34414 (Cb - 128) - 0.71414 (Cr - 128)
//     = Y - (34414 (Cb - 128) + 71414 (Cr - 128)) / 100000
//   B = Y + 1.772 (Cb - 128)  = Y + 443 (Cb - 128) / 250
// each truncated toward zero and clamped to 0..255. Truncating and flooring differ only below
// zero, where the clamp gives 0 either way, so each channel is Y plus a floored quotient,
// which the tables hold. The green quotient is split as (a + b) / d with a = qa d + ra and
// b = qb d + rb, so floor((a + b) / d) = qa + qb + (ra + rb >= d), from small tables.
struct ColourTables {
  static constexpr int kClampBias = 384;  // Y plus any offset lies in -384..639
  static constexpr int kGreenDenominator = 100000;

  int16_t red[256], blue[256];
  int32_t greenCbQuotient[256], greenCbRemainder[256];
  int32_t greenCrQuotient[256], greenCrRemainder[256];
  uint8_t clamp[1024];

  static int FloorDivide(int numerator, int denominator) {
    return numerator >= 0 ? numerator / denominator
                          : -((-numerator + denominator - 1) / denominator);
  }

  ColourTables() {
    for (int v = 0; v < 256; ++v) {
      red[v] = int16_t(FloorDivide(701 * (v - 128), 500));
      blue[v] = int16_t(FloorDivide(443 * (v - 128), 250));
      const int cbPart = -34414 * (v - 128), crPart = -71414 * (v - 128);
      greenCbQuotient[v] = FloorDivide(cbPart, kGreenDenominator);
      greenCbRemainder[v] = cbPart - greenCbQuotient[v] * kGreenDenominator;
      greenCrQuotient[v] = FloorDivide(crPart, kGreenDenominator);
      greenCrRemainder[v] = crPart - greenCrQuotient[v] * kGreenDenominator;
    }
    for (int i = 0; i < 1024; ++i) clamp[i] = uint8_t(std::clamp(i - kClampBias, 0, 255));
  }

  int Green(int cb, int cr) const {
    return greenCbQuotient[cb] + greenCrQuotient[cr] +
           (greenCbRemainder[cb] + greenCrRemainder[cr] >= kGreenDenominator ? 1 : 0);
  }
};

const ColourTables& Colours() {
  static const ColourTables tables;
  return tables;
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
  const ColourTables& tables = Colours();
  const uint8_t* clamp = tables.clamp + ColourTables::kClampBias;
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
  const ColourTables& tables = Colours();
  const uint8_t* clamp = tables.clamp + ColourTables::kClampBias;
  const Band &luma = bands[0], &blue = bands[1], &red = bands[2];
  // The chroma terms of a chroma row, per pixel column: computed once for the 1, 2 or 4
  // pixels that share each chroma sample.
  redOffsets.resize(width);
  greenOffsets.resize(width);
  blueOffsets.resize(width);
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
      for (uint32_t x = 0; x < width; ++x) {
        const int cb = cbRow[x >> blue.shiftX], cr = crRow[x >> red.shiftX];
        redOffsets[x] = tables.red[cr];
        greenOffsets[x] = int16_t(tables.Green(cb, cr));
        blueOffsets[x] = tables.blue[cb];
      }
    }
    // Plain local pointers: the byte stores below could otherwise alias the vectors' own
    // pointers and force them to be reloaded for every pixel.
    const uint8_t* lumaRow = luma.samples.data() + size_t(bandRow) * luma.stride;
    const int16_t* redRow = redOffsets.data();
    const int16_t* greenRow = greenOffsets.data();
    const int16_t* blueRow = blueOffsets.data();
    const uint32_t columns = width;
    uint8_t* pixel = image.Row(y);
    for (uint32_t x = 0; x < columns; ++x, pixel += 3) {
      const int value = lumaRow[x];
      pixel[0] = clamp[value + redRow[x]];
      pixel[1] = clamp[value + greenRow[x]];
      pixel[2] = clamp[value + blueRow[x]];
    }
    std::memset(pixel, 0, image.stride - size_t(columns) * 3);  // row padding
  }
}

}  // namespace

bool Image::LoadJPG(const char* fileName) {
  Logger& log = Logger::Instance();
  SetName(fileName);
  log.Info("Loading %s in LoadJPG", name);
  ImageFile file;
  if (!file.Open(fileName)) {
    log.Error("Unable to open %s", name);
    return false;
  }
  const std::vector<uint8_t> contents = file.ReadRest();
  JpegDecoder decoder(contents);
  if (!decoder.ParseHeaders()) {
    log.Error("%s: Wrong markers", name);
    return false;
  }
  const uint32_t rowStride = RowStride(decoder.Width(), 24);
  // Not cleared here: the decoder prepares each band of rows just before decoding into it.
  std::unique_ptr<uint8_t[]> rows;
  if (decoder.Width() <= kMaxSide && decoder.Height() <= kMaxSide) {
    rows.reset(new (std::nothrow) uint8_t[size_t(rowStride) * decoder.Height()]);
  }
  if (rows == nullptr) {
    log.Error("Unable to allocate data for %s of size %d x %d", name, int(rowStride),
              int(decoder.Height()));
    return false;
  }
  AdoptRows(*this, std::move(rows), decoder.Width(), decoder.Height(), 24, GL_RGB);
  decoder.DecodeScan(*this);
  file.Close();
  log.Info("Loaded %s Correctly!", name);
  return true;
}
