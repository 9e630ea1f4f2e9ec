// Floating-point inverse DCT of Arai, Agui and Nakajima for the JPEG decoder.
#include "image/JpegIdct.h"

#include <cmath>

double AanScaleFactor(int k) {
  return k == 0 ? 1.0 : std::sqrt(2.0) * std::cos(k * 3.14159265358979323846 / 16.0);
}

namespace {

// One eight-point pass over in[0], in[step], ... in[7 * step], written back in place.
inline void AanPass(float* v, int step) {
  // Even part: frequencies 0, 2, 4, 6.
  const float even10 = v[0] + v[4 * step];
  const float even11 = v[0] - v[4 * step];
  const float even13 = v[2 * step] + v[6 * step];
  const float even12 = (v[2 * step] - v[6 * step]) * 1.414213562f - even13;
  const float e0 = even10 + even13;
  const float e3 = even10 - even13;
  const float e1 = even11 + even12;
  const float e2 = even11 - even12;

  // Odd part: frequencies 1, 3, 5, 7.
  const float z13 = v[5 * step] + v[3 * step];
  const float z10 = v[5 * step] - v[3 * step];
  const float z11 = v[1 * step] + v[7 * step];
  const float z12 = v[1 * step] - v[7 * step];
  const float o7 = z11 + z13;
  const float odd11 = (z11 - z13) * 1.414213562f;
  const float z5 = (z10 + z12) * 1.847759065f;
  const float odd10 = z5 - z12 * 1.082392200f;
  const float odd12 = z5 - z10 * 2.613125930f;
  const float o6 = odd12 - o7;
  const float o5 = odd11 - o6;
  const float o4 = odd10 - o5;

  v[0] = e0 + o7;
  v[7 * step] = e0 - o7;
  v[1 * step] = e1 + o6;
  v[6 * step] = e1 - o6;
  v[2 * step] = e2 + o5;
  v[5 * step] = e2 - o5;
  v[3 * step] = e3 + o4;
  v[4 * step] = e3 - o4;
}

}  // namespace

void InverseDctAan(float block[64]) {
  for (int column = 0; column < 8; ++column) AanPass(block + column, 8);
  for (int row = 0; row < 8; ++row) AanPass(block + row * 8, 1);
}
