// The bitmap font: the system's monospace font (DejaVu Sans Mono) rasterised by FreeType at 10
// pixels into one glBitmap display list per character.
#include "image/2d/BitmapFont.h"

#include <SDL_opengl.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdarg>
#include <vector>

#include "image/2d/OverlayState.h"
#include "platform/core/ProgramFolders.h"

namespace {

constexpr int kGlyphs = 224;  // characters 32 to 255

// The glyph's 1-bit rows turned bottom row first, as glBitmap reads them, packed to bytes.
std::vector<GLubyte> BottomUpRows(const FT_Bitmap& bitmap) {
  const unsigned rowBytes = (bitmap.width + 7) / 8;
  std::vector<GLubyte> rows(static_cast<size_t>(rowBytes) * bitmap.rows);
  for (unsigned r = 0; r < bitmap.rows; ++r) {
    const unsigned char* source = bitmap.buffer + static_cast<ptrdiff_t>(r) * bitmap.pitch;
    std::copy(source, source + rowBytes, rows.begin() + (bitmap.rows - 1 - r) * rowBytes);
  }
  return rows;
}

// Compiles list `list` for character `code` (Latin-1); a character the font lacks only
// advances by the font's cell width.
void CompileGlyph(FT_Face face, GLuint list, unsigned code, float cellAdvance) {
  glNewList(list, GL_COMPILE);
  FT_UInt index = FT_Get_Char_Index(face, code);
  if (index != 0 && FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0 &&
      face->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
    const FT_GlyphSlot glyph = face->glyph;
    std::vector<GLubyte> rows = BottomUpRows(glyph->bitmap);
    glBitmap(static_cast<GLsizei>(glyph->bitmap.width), static_cast<GLsizei>(glyph->bitmap.rows),
             static_cast<float>(-glyph->bitmap_left),
             static_cast<float>(static_cast<int>(glyph->bitmap.rows) - glyph->bitmap_top),
             static_cast<float>(glyph->advance.x) / 64.0f, 0, rows.empty() ? nullptr : rows.data());
  } else {
    glBitmap(0, 0, 0, 0, cellAdvance, 0, nullptr);
  }
  glEndList();
}

}  // namespace

bool BitmapFont::Create() {
  Logger& log = Logger::Instance();
  glyphBase = glGenLists(kGlyphs);
  if (glyphBase == 0) {
    log.Error("Unable to create 224 display lists for font");
    return false;
  }
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&library) != 0 ||
      FT_New_Face(library, MonospaceFontFile().c_str(), 0, &face) != 0 ||
      FT_Set_Pixel_Sizes(face, 0, kCharacterHeight) != 0) {
    log.Error("Unable to load the system font %s", MonospaceFontFile().c_str());
    if (library != nullptr) FT_Done_FreeType(library);  // also frees the face
    return false;
  }
  GLint previousAlignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // glyph rows are packed to whole bytes
  const float cellAdvance = static_cast<float>(face->size->metrics.max_advance) / 64.0f;
  for (unsigned i = 0; i < kGlyphs; ++i) CompileGlyph(face, glyphBase + i, 32 + i, cellAdvance);
  glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
  FT_Done_FreeType(library);
  log.Info("Bitmap font created successfully");
  return true;
}

void BitmapFont::Begin() {
  if (beginList == 0) beginList = CompileBeginList(glyphBase - 32, true, false);
  glCallList(beginList);
}

void BitmapFont::Print(float x, float y, const char* format, ...) {
  if (format == nullptr) return;
  char text[256];
  va_list args;
  va_start(args, format);
  int length = FormatOverlayText(text, format, args);
  va_end(args);
  glRasterPos2f(x, y);
  glCallLists(length, GL_UNSIGNED_BYTE, text);
}

void BitmapFont::End() {
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glListBase(0);
  glEnable(GL_DEPTH_TEST);
}

void BitmapFont::Release() {
  if (glyphBase != 0) glDeleteLists(glyphBase, kGlyphs);
  if (beginList != 0) glDeleteLists(beginList, 1);
  glyphBase = beginList = 0;
}
