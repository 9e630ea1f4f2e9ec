// The JPEG decoder's inverse DCT: the floating-point factorisation of Arai, Agui and Nakajima,
// columns first, then rows. Its scale factors belong in the dequantisation step.
#pragma once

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
