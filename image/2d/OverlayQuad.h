// One glyph's or sprite's quad of a sheet, as its display list draws it; shared by the fonts,
// the sprite sheets and the sprite batch.
#pragma once

// Four {s, t, x, y} corners in drawing order, x and y in sheet pixels from the quad's origin.
struct OverlayQuad {
  float corners[4][4] = {};
  bool present = false;  // false where the sheet held nothing: it draws nothing
};
