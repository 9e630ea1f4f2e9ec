// Draws the cave editor's panels over the cave: backgrounds, buttons and their texts, the top
// bar and the status line, in the font's 2D overlay mode.
#pragma once

#include "app/editor/CaveEditor.h"
#include "image/2d/TextureFont.h"

// Leaves the capabilities, the matrix mode and the texture matrix as it found them.
void DrawEditorOverlay(TextureFont& font, const CaveEditor& editor, int width, int height);
