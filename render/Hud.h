// The head-up display over the cave (jewels, score, frame rate, cave, level, time and jewel
// values, and a mark while the sound is muted) and the debug overlay with the input state, the cell
// under the pointer, the cave clock, the camera, culling and the timing report of the buffer flush,
// finish and swap.
#pragma once

#include <cstdint>

#include "cave/Cave.h"
#include "image/2d/TextureFont.h"
#include "render/Camera.h"

// Frames per second, recomputed once more than a second has passed.
struct FpsCounter {
  int frameCount = 0;
  float lastTime = 0.0f;     // seconds, when fps was last computed
  float currentTime = 0.0f;  // seconds
  float fps = 0.0f;

  void Update(float nowSeconds);
};

// Milliseconds measured on every 256th frame, shown until the next measurement.
struct FrameTimingReport {
  double geometryMs = 0.0;  // from the start of the frame to the flush
  double flushMs = 0.0;
  double finishMs = 0.0;
  double swapMs = 0.0;
};

// What the debug overlay shows besides the cave and the camera.
struct DebugOverlayInfo {
  int32_t request = 0;    // this frame's request: direction code | snap bit
  int directionMask = 0;  // this frame's direction key mask
  int previousMask = 0;   // the previous mask (already this frame's)
  int chosenDirection = 0;
  int32_t snapLatch = 0;
  int pointerCell = -1;               // -1: the pointer is not over the cave
  int halfWidth = 0, halfHeight = 0;  // window half sizes, pixels
  float jewelPhase = 0.0f;
  int32_t syncro = 1;
  int culledCount = 0, displayedCount = 0;
  FrameTimingReport timing;
};

// The HUD line texts, pure so they can be checked for any cave.
struct HudLine {
  char text[256];
  float x, y, scale;
  float r, g, b, a;
};
int HudLines(const Cave& cave, float fps, HudLine lines[4]);  // returns the count (4)

// What an arcade run adds to the HUD: the time left counting down, the lives, and, for about a
// second after an exit, the time bonus counted down into the score.
struct ArcadeHud {
  int32_t time = 0;   // units shown in the time field
  int32_t score = 0;  // shown in place of the cave's score while the bonus is counted
  int32_t lives = 0;
  bool timeHidden = false;  // the off half of the flash in the last ten units
  bool timeRed = false;     // the last ten units
};
// The arcade HUD: the score, jewels and frame rate as in Explore, then the cave, "TIME=%.3i",
// "LIVES=%i" and the jewel values each a line of their own, so that the time can flash alone.
// Returns the count (7; 6 while the time is hidden).
int ArcadeHudLines(const Cave& cave, float fps, const ArcadeHud& arcade, HudLine lines[7]);
// The flash of the last ten units: hidden in the second half of each unit (`unitFraction`,
// 0 .. 1, how far the current unit has run).
bool ArcadeTimeHidden(int32_t timeLeft, double unitFraction);

// How big the HUD is drawn: `scale` times the places and sizes of its lines, and with `band` a
// dark band under its line so that the cave's wall does not cross the letters.
struct HudSize {
  float scale = 1.0f;
  bool band = false;
};
// `hudScale = auto`: max(1, min(height / 768, width / 1024)) for a window of that many pixels.
HudSize AutoHudSize(int width, int height);
// The line's place and size times `scale`.
void ScaleHudLine(HudLine& line, float scale);
// The band's height in overlay pixels for the font's glyphs at `size`.
float HudBandHeight(int glyphHeight, const HudSize& size);
// The small mark under the frame rate while the sound is muted.
void MuteMarkLine(HudLine& line);
// The debug lines in their order; the pointer-cell line only over a cell. Returns the count.
int DebugOverlayLines(const Cave& cave, const Camera& camera, const DebugOverlayInfo& info,
                      HudLine lines[6]);

// The state the HUD's text relies on besides what the font's text mode sets (depth test and
// lighting off, modulated texturing, alpha blending): both faces drawn, no clip plane and an
// identity texture matrix. Ends in modelview mode.
void SetHudPassState();
// Draws the HUD, the mute mark when `muted`, and the debug overlay when `debugOverlay` is set,
// with the font's text mode.
// Sets the state it needs first, and leaves the capabilities, the matrix mode and the texture
// matrix as it found them (the font's text mode puts back the rest of what it changes).
// The HUD's lines (not the debug overlay's) are drawn at `size`.
// With `arcade`, the arcade HUD's lines in place of Explore's.
void DrawHud(TextureFont& font, const Cave& cave, float fps, bool debugOverlay,
             const Camera& camera, const DebugOverlayInfo& info, bool muted = false,
             const HudSize& size = {}, const ArcadeHud* arcade = nullptr);
