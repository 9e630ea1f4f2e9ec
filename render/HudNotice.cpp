// The HUD's notice line.
#include "render/HudNotice.h"

#include <GL/gl.h>

#include <cstdio>

HudLine HudNoticeLine(const char* text, bool debugOverlay, const HudSize& size, int row) {
  HudLine line{};
  std::snprintf(line.text, sizeof(line.text), "%s", text);
  line.x = 80;
  line.y = (debugOverlay ? 96 : 30) + 24 * row;  // the debug lines reach down to 80
  line.scale = 1.4f;
  ScaleHudLine(line, size.scale);
  line.r = 1.0f;
  line.g = 0.85f;
  line.b = 0.4f;
  line.a = 1.0f;
  return line;
}

void DrawHudNotice(TextureFont& font, const char* text, bool debugOverlay, const HudSize& size,
                   int row) {
  if (text == nullptr || text[0] == '\0') return;
  const HudLine line = HudNoticeLine(text, debugOverlay, size, row);
  glDisable(GL_CULL_FACE);  // the overlay's y runs downward, which mirrors the winding
  font.Begin();
  glColor4f(line.r, line.g, line.b, line.a);
  font.Print(line.x, line.y, line.scale, "%s", line.text);
  font.End();
}
