// The OpenGL state the overlay's fonts and sprites record on Begin and put back on End, and
// the texture upload of a sheet.
#pragma once

#include <cstdarg>

#include "image/2d/TextureFont.h"

void RecordOverlayState(Overlay2DSavedState& saved);
void RestoreOverlayState(const Overlay2DSavedState& saved);  // ends in modelview mode

// Uploads the whole sheet as a texture with linear filtering; returns the texture name.
unsigned UploadSheetTexture(const Image& sheet);

// Formats into `text` (256 bytes), cut at 255 characters, dropping bytes below 32 (they have
// no glyph list). Returns the number of bytes kept.
int FormatOverlayText(char (&text)[256], const char* format, va_list args);
