// Floating-point inverse DCT of Arai, Agui and Nakajima for the JPEG decoder. Where SSE is
// there, four columns (then four rows) go through a pass at once, one per vector lane; every
// lane does exactly the float operations of the one-column pass, so both give the same result.
#include "image/JpegIdct.h"

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

double AanScaleFactor(int k) {
  return k == 0 ? 1.0 : std::sqrt(2.0) * std::cos(k * 3.14159265358979323846 / 16.0);
}

namespace {

// One eight-point pass over v[0], v[step], ... v[7 * step] into out[0], out[step], ...; every
// input is read before the first output is written, so `out` may be `v`. `T` is float, or
// four floats in vector lanes.
template <typename T, typename Scale>
inline __attribute__((always_inline)) void AanPass(const T* v, T* out, int step, Scale scale) {
  // Even part: frequencies 0, 2, 4, 6.
  const T even10 = v[0] + v[4 * step];
  const T even11 = v[0] - v[4 * step];
  const T even13 = v[2 * step] + v[6 * step];
  const T even12 = scale(v[2 * step] - v[6 * step], 1.414213562f) - even13;
  const T e0 = even10 + even13;
  const T e3 = even10 - even13;
  const T e1 = even11 + even12;
  const T e2 = even11 - even12;

  // Odd part: frequencies 1, 3, 5, 7.
  const T z13 = v[5 * step] + v[3 * step];
  const T z10 = v[5 * step] - v[3 * step];
  const T z11 = v[1 * step] + v[7 * step];
  const T z12 = v[1 * step] - v[7 * step];
  const T o7 = z11 + z13;
  const T odd11 = scale(z11 - z13, 1.414213562f);
  const T z5 = scale(z10 + z12, 1.847759065f);
  const T odd10 = z5 - scale(z12, 1.082392200f);
  const T odd12 = z5 - scale(z10, 2.613125930f);
  const T o6 = odd12 - o7;
  const T o5 = odd11 - o6;
  const T o4 = odd10 - o5;

  out[0] = e0 + o7;
  out[7 * step] = e0 - o7;
  out[1 * step] = e1 + o6;
  out[6 * step] = e1 - o6;
  out[2 * step] = e2 + o5;
  out[5 * step] = e2 - o5;
  out[3 * step] = e3 + o4;
  out[4 * step] = e3 - o4;
}

#if defined(__SSE2__)

struct Lanes {
  __m128 v;
};
inline Lanes operator+(Lanes a, Lanes b) {
  return {_mm_add_ps(a.v, b.v)};
}
inline Lanes operator-(Lanes a, Lanes b) {
  return {_mm_sub_ps(a.v, b.v)};
}
inline Lanes ScaleLanes(Lanes a, float factor) {
  return {_mm_mul_ps(a.v, _mm_set1_ps(factor))};
}

// Transposes the 4 x 4 block of rows r[0..3] in place.
inline void Transpose(Lanes* r) {
  _MM_TRANSPOSE4_PS(r[0].v, r[1].v, r[2].v, r[3].v);
}

void InverseDctLanes(const float* in, float* out) {
  // Columns 0-3 and 4-7, one lane per column; element k is row k.
  Lanes left[8], right[8];
  for (int k = 0; k < 8; ++k) {
    left[k] = {_mm_loadu_ps(in + k * 8)};
    right[k] = {_mm_loadu_ps(in + k * 8 + 4)};
  }
  AanPass(left, left, 1, ScaleLanes);
  AanPass(right, right, 1, ScaleLanes);
  // Regroup by rows: one lane per row (0-3 on top, 4-7 below); element j is column j.
  Lanes top[8] = {left[0], left[1], left[2], left[3], right[0], right[1], right[2], right[3]};
  Lanes bottom[8] = {left[4], left[5], left[6], left[7], right[4], right[5], right[6], right[7]};
  Transpose(top);
  Transpose(top + 4);
  Transpose(bottom);
  Transpose(bottom + 4);
  AanPass(top, top, 1, ScaleLanes);
  AanPass(bottom, bottom, 1, ScaleLanes);
  Transpose(top);
  Transpose(top + 4);
  Transpose(bottom);
  Transpose(bottom + 4);
  for (int r = 0; r < 4; ++r) {
    _mm_storeu_ps(out + r * 8, top[r].v);
    _mm_storeu_ps(out + r * 8 + 4, top[4 + r].v);
    _mm_storeu_ps(out + (4 + r) * 8, bottom[r].v);
    _mm_storeu_ps(out + (4 + r) * 8 + 4, bottom[4 + r].v);
  }
}

#endif

inline float ScaleFloat(float value, float factor) {
  return value * factor;
}

}  // namespace

void InverseDctAan(const float coefficients[64], float out[64]) {
#if defined(__SSE2__)
  InverseDctLanes(coefficients, out);
#else
  for (int column = 0; column < 8; ++column) {
    AanPass(coefficients + column, out + column, 8, ScaleFloat);
  }
  for (int row = 0; row < 8; ++row) AanPass(out + row * 8, out + row * 8, 1, ScaleFloat);
#endif
}

void InverseDctAan(float block[64]) {
  InverseDctAan(block, block);
}

// The one-column form, kept for checking the lanes against it.
void InverseDctAanByColumns(const float coefficients[64], float out[64]) {
  for (int column = 0; column < 8; ++column) {
    AanPass(coefficients + column, out + column, 8, ScaleFloat);
  }
  for (int row = 0; row < 8; ++row) AanPass(out + row * 8, out + row * 8, 1, ScaleFloat);
}

void SamplesFromIdctOutputs(const float outputs[64], uint8_t samples[64]) {
#if defined(__SSE2__)
  // The same steps as SampleFromIdctOutput: clamp, truncate, shift, add 128; the two
  // saturating packs do the final clamp to 0..255.
  const __m128 low = _mm_set1_ps(-1025.0f), high = _mm_set1_ps(1024.0f);
  const __m128i levelShift = _mm_set1_epi32(128);
  auto samplesOf4 = [&](const float* four) {
    const __m128 clamped = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(four), low), high);
    return _mm_add_epi32(_mm_srai_epi32(_mm_cvttps_epi32(clamped), 3), levelShift);
  };
  for (int i = 0; i < 64; i += 16) {
    const __m128i first = _mm_packs_epi32(samplesOf4(outputs + i), samplesOf4(outputs + i + 4));
    const __m128i second =
        _mm_packs_epi32(samplesOf4(outputs + i + 8), samplesOf4(outputs + i + 12));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(samples + i), _mm_packus_epi16(first, second));
  }
#else
  for (int i = 0; i < 64; ++i) samples[i] = SampleFromIdctOutput(outputs[i]);
#endif
}
