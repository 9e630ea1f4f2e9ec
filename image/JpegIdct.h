// The JPEG decoder's inverse DCT: the floating-point factorisation of Arai, Agui and Nakajima,
// columns first, then rows, and its outputs turned into samples. Its scale factors belong in the
// dequantisation step.
#pragma once

#include <algorithm>
#include <cstdint>

// AAN scale factor of frequency k (0..7): 1 for k = 0, else sqrt(2) * cos(k * pi / 16).
double AanScaleFactor(int k);

// In place on 64 floats in natural (row-major) order, already dequantised and pre-scaled by
// AanScaleFactor(row) * AanScaleFactor(column). The output is eight times the sample value
// (before the level shift of 128).
void InverseDctAan(float block[64]);
// The same from `coefficients` into `out`, leaving the coefficients as they were.
void InverseDctAan(const float coefficients[64], float out[64]);
// The plain column-by-column, row-by-row form; InverseDctAan gives exactly its results.
void InverseDctAanByColumns(const float coefficients[64], float out[64]);

// One output of the transform (eight times a sample) as a sample: truncated to an integer t,
// then 0 when t < -1024, 255 when t >= 1024, otherwise (t >> 3) + 128.
inline uint8_t SampleFromIdctOutput(float output) {
  // Clamping first keeps the conversion to int defined; beyond +-1024 the result saturates.
  const int truncated = int(std::clamp(output, -1025.0f, 1024.0f));
  return uint8_t(std::clamp((truncated >> 3) + 128, 0, 255));
}
// SampleFromIdctOutput of each of the 64 outputs, sixteen at a time where SSE2 is there.
void SamplesFromIdctOutputs(const float outputs[64], uint8_t samples[64]);
