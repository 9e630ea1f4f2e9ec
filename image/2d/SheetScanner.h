// Finds the marker pixels along the top rows of a font or sprite sheet's bands: a marker is a
// pixel whose first byte (red or luminance) is 128 or more. Markers found are painted black.
#pragma once

#include <cstdint>

#include "image/Image.h"

// One cell of the sheet: from `start` to the marker at `afterMarker - 1`, in the band whose
// top row is `row`. Columns and rows in pixels.
struct SheetCell {
  int start = 0;
  int afterMarker = 0;
  int row = 0;
};

class SheetScanner {
 public:
  // `firstColumn`: where each band's scan begins. `blackenStarts`: paint each cell's start
  // pixel black too (the font sheets mark their left edge).
  SheetScanner(Image& sheet, int bandHeight, int firstColumn, bool blackenStarts);

  // The next cell; false once the scan has run off the bottom of the sheet (then for good).
  bool Next(SheetCell& cell);

 private:
  bool IsMarker(int column) const;
  void Blacken(int column);
  bool NextBand();  // false at the bottom of the sheet

  Image& image;
  int bandHeight;
  int firstColumn;
  bool blackenStarts;
  int bytesPerPixel;
  int blackBytes;  // 1 for luminance, 2 for luminance-alpha, 3 for colour
  int column;
  int row = 0;
  bool finished = false;
};
