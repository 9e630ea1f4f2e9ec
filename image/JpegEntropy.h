// The JPEG decoder's entropy-coded data: Huffman tables matched exactly as a bit-by-bit reader
// would match them (with a look-up table for the short codes), and the bit reader with byte
// stuffing, markers and restart handling. Inline: the decoder's innermost loop runs here.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace jpeg {

constexpr int kMaxComponents = 3;
constexpr int kFastBits = 9;  // Huffman codes up to this long are found with one look-up
constexpr uint8_t kRst0 = 0xD0, kRst7 = 0xD7;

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
  // For AC codes whose value bits fit in the look-up as well, one word per slot (one load in
  // the innermost loop): code and value bits in all in bits 0-7 (0: decode the usual way), the
  // run of zeros in bits 8-15, the extended value in the top 16 bits.
  uint32_t fastCoefficient[1 << kFastBits] = {};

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
      fastCoefficient[slot] = 0;
      if (fast[slot] == 0) continue;
      const int length = fast[slot] >> 8, symbol = fast[slot] & 0xFF, category = symbol & 15;
      if (category == 0 || length + category > kFastBits) continue;
      const uint32_t valueBits =
          uint32_t(slot >> (kFastBits - length - category)) & ((1u << category) - 1);
      const uint16_t value = uint16_t(Extend(valueBits, category));
      fastCoefficient[slot] =
          (uint32_t(value) << 16) | uint32_t((symbol >> 4) << 8) | uint32_t(length + category);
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
    const uint32_t entry = table.fastCoefficient[index];
    if ((entry & 0xFF) == 0) return false;
    Consume(int(entry & 0xFF));
    run = int((entry >> 8) & 0xFF);
    value = int16_t(entry >> 16);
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
    if (FillWithoutStuffing()) return;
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

  // The usual case: the next eight bytes hold no 0xFF, so as many of them as fit are data as
  // they stand and go in at once. False (nothing read) otherwise.
  bool FillWithoutStuffing() {
    if (markerPending || available > 56 || limit - position < 8) return false;
    uint64_t word = 0;
    std::memcpy(&word, position, 8);
    word = __builtin_bswap64(word);  // first byte on top
    // A byte of 0xFF in `word` is a zero byte in its complement.
    const uint64_t inverse = ~word;
    const uint64_t ones = 0x0101010101010101ull, tops = 0x8080808080808080ull;
    if (((inverse - ones) & ~inverse & tops) != 0) return false;
    const int bytes = (64 - available) / 8;  // 1 to 8
    const int bits = bytes * 8;
    buffer |= (word >> (64 - bits)) << (64 - bits - available);
    available += bits;
    position += bytes;
    return true;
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

}  // namespace jpeg
