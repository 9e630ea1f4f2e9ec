// A notice under the HUD's line for a while: the cave's record when it starts, a new record,
// the replay being watched or why D cannot watch.
#pragma once

#include "image/2d/TextureFont.h"
#include "render/Hud.h"

// Where and in what colour the notice stands: under the HUD's line, or under the debug
// overlay's lines while they are shown.
// Under the HUD's line at `size` (the debug lines keep their size).
// `row` counts the lines below the first notice line.
HudLine HudNoticeLine(const char* text, bool debugOverlay, const HudSize& size = {}, int row = 0);
// Draws the notice with the font's text mode; nothing for an empty text.
void DrawHudNotice(TextureFont& font, const char* text, bool debugOverlay, const HudSize& size = {},
                   int row = 0);
