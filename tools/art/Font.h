// "mini_font.png": characters 32 to 255 (ISO 8859-1) rendered with FreeType from a font file
// of the system, laid out in bands of 12 rows with the marker pixels the font cutter reads.
#pragma once

#include <array>
#include <string>

#include "tools/art/Picture.h"

namespace art {

constexpr int kGlyphCount = 224;  // characters 32 to 255
constexpr int kGlyphHeight = 12;  // band height, pixels
constexpr int kFontSheetWidth = 256;
constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct FontSheet {
  Picture picture;                      // RGB: white ink on black, markers white
  std::array<int, kGlyphCount> widths;  // glyph width in pixels: advance + 1 (glyphs overlap by 1)
};

// Per band, glyph after glyph: its `width` columns, then one marker column (white in the
// band's top row). A glyph that does not fit starts the next band at column 0. Ink stays out
// of every band's top row. False with `error` set when the font cannot be read.
bool MakeFontSheet(const std::string& fontFile, FontSheet& sheet, std::string& error);

}  // namespace art
