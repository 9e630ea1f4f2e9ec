// The JPEG decoder's colour conversion: the tables, made once, the chroma terms of a row and
// the row conversion to RGB (sixteen pixels at a time where SSE2 is there).
#include "image/JpegColour.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace jpeg {

const ColourTables& Colours() {
  static const ColourTables tables;
  return tables;
}

void ComputeChromaTermsByTable(const uint8_t* cb, const uint8_t* cr, uint32_t count, int16_t* red,
                               int16_t* green, int16_t* blue) {
  const ColourTables& tables = Colours();
  for (uint32_t i = 0; i < count; ++i) {
    red[i] = tables.red[cr[i]];
    green[i] = int16_t(tables.Green(cb[i], cr[i]));
    blue[i] = tables.blue[cb[i]];
  }
}

#if defined(__SSE2__)

namespace {

// floor(n / 50000) of four whole numbers n with |n| < 2^23. In double precision n / 50000 is
// off by less than 1e-12, and half a step (1e-5) added keeps that from ever crossing a whole
// number; 256 lifts every quotient (all above -82) to where truncation is the floor.
inline __m128i FloorDivideBy50000(__m128i numerators) {
  const __m128d step = _mm_set1_pd(1.0 / 50000), offset = _mm_set1_pd(0.5 / 50000 + 256.0);
  const __m128d low = _mm_add_pd(_mm_mul_pd(_mm_cvtepi32_pd(numerators), step), offset);
  const __m128d high =
      _mm_add_pd(_mm_mul_pd(_mm_cvtepi32_pd(_mm_srli_si128(numerators, 8)), step), offset);
  const __m128i quotients = _mm_unpacklo_epi64(_mm_cvttpd_epi32(low), _mm_cvttpd_epi32(high));
  return _mm_sub_epi32(quotients, _mm_set1_epi32(256));
}

// The terms of eight Cb and Cr samples, in 16-bit integers: exactly the tables' values (the
// tests compare all 65536 pairs). With b = Cb - 128 and r = Cr - 128:
//   red   floor(1.402 r)  = r + floor(0.402 r), with 0.402 as 26345 / 65536;
//   blue  floor(1.772 b)  = 2 b + floor(-0.228 b), with -0.228 as -14942 / 65536;
// the high half of a 16-bit product is that floor, and the constants' error stays below the
// quotients' step (1/500, 1/250) over -128..127.
//   green floor(-(34414 b + 71414 r) / 100000) = -r + floor((-17207 b + 14293 r) / 50000),
// whose numerator a pairwise multiply-add makes exactly in 32 bits.
inline void EightChromaTerms(const uint8_t* cb, const uint8_t* cr, int16_t* red, int16_t* green,
                             int16_t* blue) {
  const __m128i zero = _mm_setzero_si128(), centre = _mm_set1_epi16(128);
  const __m128i b = _mm_sub_epi16(
      _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(cb)), zero), centre);
  const __m128i r = _mm_sub_epi16(
      _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(cr)), zero), centre);
  const __m128i redTerms = _mm_add_epi16(r, _mm_mulhi_epi16(r, _mm_set1_epi16(26345)));
  const __m128i blueTerms =
      _mm_add_epi16(_mm_add_epi16(b, b), _mm_mulhi_epi16(b, _mm_set1_epi16(-14942)));
  const __m128i greenFactors =  // per 32-bit lane: b's factor low, r's high
      _mm_set_epi16(14293, -17207, 14293, -17207, 14293, -17207, 14293, -17207);
  const __m128i lowNumerators = _mm_madd_epi16(_mm_unpacklo_epi16(b, r), greenFactors);
  const __m128i highNumerators = _mm_madd_epi16(_mm_unpackhi_epi16(b, r), greenFactors);
  const __m128i quotients =
      _mm_packs_epi32(FloorDivideBy50000(lowNumerators), FloorDivideBy50000(highNumerators));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(red), redTerms);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(green), _mm_sub_epi16(quotients, r));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(blue), blueTerms);
}

}  // namespace

void ComputeChromaTerms(const uint8_t* cb, const uint8_t* cr, uint32_t count, int16_t* red,
                        int16_t* green, int16_t* blue) {
  uint32_t i = 0;
  for (; i + 8 <= count; i += 8) EightChromaTerms(cb + i, cr + i, red + i, green + i, blue + i);
  ComputeChromaTermsByTable(cb + i, cr + i, count - i, red + i, green + i, blue + i);
}

#else

void ComputeChromaTerms(const uint8_t* cb, const uint8_t* cr, uint32_t count, int16_t* red,
                        int16_t* green, int16_t* blue) {
  ComputeChromaTermsByTable(cb, cr, count, red, green, blue);
}

#endif

void ConvertRowToRgbByTable(const uint8_t* luma, const int16_t* red, const int16_t* green,
                            const int16_t* blue, bool halfWidth, uint32_t width, uint8_t* rgb) {
  const uint8_t* clamp = Colours().clamp + ColourTables::kClampBias;
  const uint32_t shift = halfWidth ? 1 : 0;
  for (uint32_t x = 0; x < width; ++x, rgb += 3) {
    const int value = luma[x];
    const uint32_t term = x >> shift;
    rgb[0] = clamp[value + red[term]];
    rgb[1] = clamp[value + green[term]];
    rgb[2] = clamp[value + blue[term]];
  }
}

#if defined(__SSE2__)

namespace {

// Sixteen terms for sixteen pixels: as they stand, or eight each doubled.
inline void LoadTerms(const int16_t* terms, bool halfWidth, __m128i& low, __m128i& high) {
  if (halfWidth) {
    const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(terms));
    low = _mm_unpacklo_epi16(eight, eight);
    high = _mm_unpackhi_epi16(eight, eight);
  } else {
    low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(terms));
    high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(terms + 8));
  }
}

// One channel of sixteen pixels. Y plus a term lies in -384..639, so the 16-bit sums are
// exact, and the saturating pack to bytes is the clamp to 0..255.
inline __m128i Channel(__m128i lumaLow, __m128i lumaHigh, const int16_t* terms, bool halfWidth) {
  __m128i low, high;
  LoadTerms(terms, halfWidth, low, high);
  return _mm_packus_epi16(_mm_add_epi16(lumaLow, low), _mm_add_epi16(lumaHigh, high));
}

// Four pixels held as R G B 0 in each 32-bit lane, packed to 12 bytes at the bottom (the top
// four bytes zero): first each 64-bit half drops its pixels' zero bytes, then the halves meet.
inline __m128i PackFourPixels(__m128i pixels) {
  const __m128i lowPixel = _mm_set_epi32(0, -1, 0, -1);
  const __m128i pairs = _mm_or_si128(_mm_and_si128(pixels, lowPixel),
                                     _mm_srli_epi64(_mm_andnot_si128(lowPixel, pixels), 8));
  return _mm_or_si128(_mm_move_epi64(pairs), _mm_slli_si128(_mm_srli_si128(pairs, 8), 6));
}

// Interleaves sixteen red, green and blue bytes into 48 bytes at `rgb`.
inline void StoreSixteenPixels(__m128i red, __m128i green, __m128i blue, uint8_t* rgb) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i redGreenLow = _mm_unpacklo_epi8(red, green);
  const __m128i redGreenHigh = _mm_unpackhi_epi8(red, green);
  const __m128i blueLow = _mm_unpacklo_epi8(blue, zero);
  const __m128i blueHigh = _mm_unpackhi_epi8(blue, zero);
  const __m128i p0 = PackFourPixels(_mm_unpacklo_epi16(redGreenLow, blueLow));
  const __m128i p1 = PackFourPixels(_mm_unpackhi_epi16(redGreenLow, blueLow));
  const __m128i p2 = PackFourPixels(_mm_unpacklo_epi16(redGreenHigh, blueHigh));
  const __m128i p3 = PackFourPixels(_mm_unpackhi_epi16(redGreenHigh, blueHigh));
  __m128i* out = reinterpret_cast<__m128i*>(rgb);
  _mm_storeu_si128(out, _mm_or_si128(p0, _mm_slli_si128(p1, 12)));
  _mm_storeu_si128(out + 1, _mm_or_si128(_mm_srli_si128(p1, 4), _mm_slli_si128(p2, 8)));
  _mm_storeu_si128(out + 2, _mm_or_si128(_mm_srli_si128(p2, 8), _mm_slli_si128(p3, 4)));
}

}  // namespace

void ConvertRowToRgb(const uint8_t* luma, const int16_t* red, const int16_t* green,
                     const int16_t* blue, bool halfWidth, uint32_t width, uint8_t* rgb) {
  const __m128i zero = _mm_setzero_si128();
  const uint32_t shift = halfWidth ? 1 : 0;
  uint32_t x = 0;
  for (; x + 16 <= width; x += 16) {
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(luma + x));
    const __m128i lumaLow = _mm_unpacklo_epi8(y, zero), lumaHigh = _mm_unpackhi_epi8(y, zero);
    const uint32_t term = x >> shift;
    StoreSixteenPixels(Channel(lumaLow, lumaHigh, red + term, halfWidth),
                       Channel(lumaLow, lumaHigh, green + term, halfWidth),
                       Channel(lumaLow, lumaHigh, blue + term, halfWidth), rgb + size_t(x) * 3);
  }
  // The last few pixels; x is even, so their terms start at x >> shift.
  ConvertRowToRgbByTable(luma + x, red + (x >> shift), green + (x >> shift), blue + (x >> shift),
                         halfWidth, width - x, rgb + size_t(x) * 3);
}

#else

void ConvertRowToRgb(const uint8_t* luma, const int16_t* red, const int16_t* green,
                     const int16_t* blue, bool halfWidth, uint32_t width, uint8_t* rgb) {
  ConvertRowToRgbByTable(luma, red, green, blue, halfWidth, width, rgb);
}

#endif

}  // namespace jpeg
