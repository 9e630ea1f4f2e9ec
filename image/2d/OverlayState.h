// The OpenGL state the overlay's fonts and sprites record on Begin and put back on End, and
// the texture upload of a sheet.
#pragma once

#include <cstdarg>
#include <vector>

#include "image/2d/Overlay2DSavedState.h"
#include "image/Image.h"

void RecordOverlayState(Overlay2DSavedState& saved);
void RestoreOverlayState(const Overlay2DSavedState& saved);  // ends in modelview mode

// Compiles the display list that the Begin calls run: list base, the projection pushed and
// the overlay projection loaded, the modelview pushed and cleared; then optionally the depth
// test off, and lighting off with modulated texturing on. Returns the list.
unsigned CompileBeginList(unsigned listBase, bool depthTestOff, bool textured);

// The sheet preparation shared by fonts and sprites: colour-keyed alpha for 8- and 24-bit
// sheets when `alpha` is set, then luminance if asked. False after the log line.
bool PrepareSheet(Image& sheet, bool alpha, bool convertToLuminance, int keyTolerance, int keyRed,
                  int keyGreen, int keyBlue);

// One textured quad; each corner is {s, t, x, y}, in drawing order.
void DrawTexturedQuad(const float (&corners)[4][4]);
// Appends the quad as two triangles of {s, t, x, y} vertices, its corners moved to (x, y) and
// scaled, as the quad would be drawn after glTranslatef(x, y) and glScalef(scale).
void AppendQuadTriangles(std::vector<float>& vertices, const float (&corners)[4][4], float x,
                         float y, float scale);
// Draws {s, t, x, y} triangles with one call under the current matrices, texture and colour.
void DrawTexturedTriangles(const std::vector<float>& vertices);

// Uploads the whole sheet as a texture with linear filtering; returns the texture name.
unsigned UploadSheetTexture(const Image& sheet);

// Formats into `text` (256 bytes), cut at 255 characters, dropping bytes below 32 (they have
// no glyph list). Returns the number of bytes kept.
int FormatOverlayText(char (&text)[256], const char* format, va_list args);
