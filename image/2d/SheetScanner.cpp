// The marker scan shared by the texture font and the sprite sheet; it never reads outside the
// sheet, whatever the markers say.
#include "image/2d/SheetScanner.h"

#include <algorithm>

// Walks a sheet band by band, looking along each band's top row for marker pixels. Each call
// resumes at the column after the last marker, moves down a band when the row ends, and paints
// over what it finds, so a sheet can be scanned only once.
SheetScanner::SheetScanner(Image& sheet, int height, int first, bool blacken)
    : image(sheet),
      bandHeight(height),
      firstColumn(first),
      blackenStarts(blacken),
      bytesPerPixel(static_cast<int>(sheet.bitsPerPixel / 8)),
      blackBytes(std::min(static_cast<int>(sheet.bitsPerPixel / 8), 3)),
      column(first) {
  finished = !image.pixels || bandHeight < 1 || bytesPerPixel < 1 ||
             static_cast<int64_t>(firstColumn) >= image.width || image.height == 0;
}

bool SheetScanner::IsMarker(int at) const {
  return image.Row(static_cast<uint32_t>(row))[at * bytesPerPixel] >= 128;
}

void SheetScanner::Blacken(int at) {
  std::fill_n(image.Row(static_cast<uint32_t>(row)) + at * bytesPerPixel, blackBytes, 0);
}

bool SheetScanner::NextBand() {
  row += bandHeight;
  column = firstColumn;
  if (static_cast<int64_t>(row) >= image.height) {
    finished = true;
    return false;
  }
  return true;
}

bool SheetScanner::Next(SheetCell& cell) {
  if (finished) return false;
  const int width = static_cast<int>(image.width);
  if (column >= width && !NextBand()) return false;  // the last marker ended its row
  int start = column;
  // Done before the test below, so a bright start pixel cannot end its own cell: with bright
  // pixels at 0 and 9, the cell is 0 to 9 and afterMarker is 10.
  if (blackenStarts) Blacken(column);
  while (!IsMarker(column)) {
    if (++column < width) continue;
    if (!NextBand()) return false;
    // Pixels left after a row's last marker form no cell; the start moves to the new band.
    start = column;
    if (blackenStarts) Blacken(column);
  }
  Blacken(column);
  cell = {start, column + 1, row};
  column = cell.afterMarker;
  return true;
}
