// The JPEG decoder's YCbCr to RGB conversion, as exact integer tables.
#pragma once

#include <algorithm>
#include <cstdint>

namespace jpeg {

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

const ColourTables& Colours();  // built on first use

// The chroma terms, what a pair of Cb and Cr samples adds to Y in red, green and blue, of
// cb[i] and cr[i] for i in 0..count into red[i], green[i] and blue[i].
void ComputeChromaTerms(const uint8_t* cb, const uint8_t* cr, uint32_t count, int16_t* red,
                        int16_t* green, int16_t* blue);
// The same through the tables, one sample at a time: the form the fast one must equal.
void ComputeChromaTermsByTable(const uint8_t* cb, const uint8_t* cr, uint32_t count, int16_t* red,
                               int16_t* green, int16_t* blue);

// Writes `width` RGB pixels, 3 bytes each, to `rgb`: pixel x is Y = luma[x] plus its chroma
// terms, clamped to 0..255 exactly as the tables' clamp does. The terms belong to pixel x, or
// with `halfWidth` to pixel pair x / 2 (red, green and blue then hold (width + 1) / 2 each).
void ConvertRowToRgb(const uint8_t* luma, const int16_t* red, const int16_t* green,
                     const int16_t* blue, bool halfWidth, uint32_t width, uint8_t* rgb);
// The same, one pixel at a time through the clamp table: the form the fast one must equal.
void ConvertRowToRgbByTable(const uint8_t* luma, const int16_t* red, const int16_t* green,
                            const int16_t* blue, bool halfWidth, uint32_t width, uint8_t* rgb);

}  // namespace jpeg
