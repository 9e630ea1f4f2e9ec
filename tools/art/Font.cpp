// Rendering the HUD font sheet with FreeType.
#include "tools/art/Font.h"

#include <ft2build.h>

#include <algorithm>
#include <memory>
#include <vector>
#include FT_FREETYPE_H

namespace art {

namespace {

constexpr int kBaselineRow = 10;        // band row just below the baseline
constexpr int kCharSize = 640;          // 10 pixels in 26.6 fixed point at 72 dots per inch
constexpr int kSmallestCharSize = 448;  // 7 pixels

struct Glyph {
  int width = 0;  // cell width: advance + 1
  int left = 0;   // ink offset in the cell
  int top = 0;    // ink rows above the baseline
  int inkWidth = 0, inkRows = 0;
  std::vector<uint8_t> ink;  // inkWidth * inkRows coverage bytes
};

// Characters 127 to 159 are control codes in ISO 8859-1: they get an empty cell.
bool IsControl(int c) {
  return c >= 127 && c < 160;
}

// Renders `c` at the font's size; a glyph whose ink would reach into the band's top row (the
// accented capitals) is rendered a little smaller until it fits under the marker row.
bool LoadGlyph(FT_Face face, int c) {
  for (int size = kCharSize; size >= kSmallestCharSize; size -= 32) {
    FT_Set_Char_Size(face, 0, size, 72, 72);
    if (FT_Load_Char(face, static_cast<FT_ULong>(c), FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0)
      return false;
    if (face->glyph->bitmap_top <= kBaselineRow - 1) break;
  }
  FT_Set_Char_Size(face, 0, kCharSize, 72, 72);
  return true;
}

Glyph RenderGlyph(FT_Face face, int c, int blankWidth) {
  Glyph glyph;
  if (IsControl(c) || !LoadGlyph(face, c)) {
    glyph.width = blankWidth;
    return glyph;
  }
  const FT_GlyphSlot slot = face->glyph;
  const int advance = static_cast<int>((slot->advance.x + 32) >> 6);
  glyph.left = std::max(0, slot->bitmap_left);
  glyph.top = slot->bitmap_top;
  // Ink wholly below the band (the underscore) is lifted onto the band's last row.
  if (kBaselineRow - glyph.top >= kGlyphHeight)
    glyph.top = kBaselineRow - kGlyphHeight + static_cast<int>(slot->bitmap.rows);
  glyph.inkWidth = static_cast<int>(slot->bitmap.width);
  glyph.inkRows = static_cast<int>(slot->bitmap.rows);
  glyph.width = std::max(advance, glyph.left + glyph.inkWidth) + 1;
  glyph.ink.resize(static_cast<size_t>(glyph.inkWidth) * glyph.inkRows);
  for (int y = 0; y < glyph.inkRows; ++y)
    for (int x = 0; x < glyph.inkWidth; ++x)
      glyph.ink[static_cast<size_t>(y) * glyph.inkWidth + x] =
          slot->bitmap.buffer[y * slot->bitmap.pitch + x];
  return glyph;
}

struct FreeTypeFace {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~FreeTypeFace() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

}  // namespace

bool MakeFontSheet(const std::string& fontFile, FontSheet& sheet, std::string& error) {
  FreeTypeFace ft;
  if (FT_Init_FreeType(&ft.library) != 0) {
    error = "cannot start FreeType";
    return false;
  }
  if (FT_New_Face(ft.library, fontFile.c_str(), 0, &ft.face) != 0) {
    error = "cannot read the font " + fontFile;
    return false;
  }
  const int spaceWidth = RenderGlyph(ft.face, ' ', 4).width;

  std::vector<Glyph> glyphs;
  for (int c = 32; c < 32 + kGlyphCount; ++c) glyphs.push_back(RenderGlyph(ft.face, c, spaceWidth));

  // Place the glyphs: the marker column follows each glyph, and must fit in the band.
  std::vector<std::pair<int, int>> places;  // column, band
  int column = 0, band = 0;
  for (const Glyph& glyph : glyphs) {
    if (column + glyph.width >= kFontSheetWidth) {
      column = 0;
      ++band;
    }
    places.emplace_back(column, band);
    column += glyph.width + 1;
  }
  int height = 1;
  while (height < (band + 1) * kGlyphHeight) height *= 2;

  sheet.picture = Picture(kFontSheetWidth, height, 3);
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const Glyph& glyph = glyphs[i];
    const int x0 = places[i].first, y0 = places[i].second * kGlyphHeight;
    for (int y = 0; y < glyph.inkRows; ++y) {
      const int row = kBaselineRow - glyph.top + y;
      if (row < 1 || row >= kGlyphHeight) continue;  // the band's top row carries the markers
      for (int x = 0; x < glyph.inkWidth; ++x) {
        const float v = glyph.ink[static_cast<size_t>(y) * glyph.inkWidth + x] / 255.0f;
        if (v > 0.0f) sheet.picture.Set(x0 + glyph.left + x, y0 + row, Rgb(v, v, v));
      }
    }
    sheet.picture.Set(x0 + glyph.width, y0, Rgb(1.0f, 1.0f, 1.0f));
    sheet.widths[i] = glyph.width;
  }
  return true;
}

}  // namespace art
