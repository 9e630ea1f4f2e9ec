// The arithmetic of the overlay calibration, apart from the drawing so it can be checked for
// any values: the spill of one measured quad and the choice of the best offset.
#pragma once

#include <cstdint>

// How far a quad's bright texel spilled to the left (negative) or right (positive), from its
// first three pixels' red bytes, in 1/255 of the light; clamped to ±127, and 127 when nothing
// was drawn (all three 0).
int8_t CalibrationSpill(int a, int b, int c);

// The offset (k - 64) / 256 of the entry with the smallest spill; ties go to the offset
// nearest 0, and between -d and +d to -d.
float CalibrationBestOffset(const int8_t (&table)[128]);
