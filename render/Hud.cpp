// HUD and debug texts and their drawing with the texture font.
#include "render/Hud.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "cave/ArcadeRules.h"
#include "platform/core/Logger.h"

namespace {

// Builds the texts of the HUD and the debug overlay as plain HudLine records, then draws them with
// the texture font. The line builders make no OpenGL calls: they fill the caller's array and
// return how many entries are valid. DrawHud saves the state it changes, sets its own, lays down
// the optional band, and prints the HUD lines, the mute mark and the debug lines over it. All
// three groups share one array, each overwriting entries that have already been printed.
constexpr float kHudBlue[4] = {0.8f, 0.9f, 1.0f, 1.0f};
constexpr float kTargetReached[4] = {1.0f, 0.6f, 0.5f, 1.0f};
constexpr float kDebugGreen[4] = {0.8f, 0.9f, 0.7f, 1.0f};
constexpr float kMutedAmber[4] = {1.0f, 0.75f, 0.4f, 1.0f};

// The numbers count the parameters from 1: the format is the sixth and its values start at the
// seventh, so both change if a parameter is added before them.
void SetLine(HudLine& line, float x, float y, float scale, const float colour[4],
             const char* format, ...) GX_PRINTF(6, 7);
void SetLine(HudLine& line, float x, float y, float scale, const float colour[4],
             const char* format, ...) {
  va_list args;
  va_start(args, format);
  // Text beyond 255 characters is cut and still terminated, so a long debug line cannot run past
  // the array.
  std::vsnprintf(line.text, sizeof(line.text), format, args);
  va_end(args);
  line.x = x;
  line.y = y;
  line.scale = scale;
  line.r = colour[0];
  line.g = colour[1];
  line.b = colour[2];
  line.a = colour[3];
}

}  // namespace

void FpsCounter::Update(float nowSeconds) {
  currentTime = nowSeconds;
  ++frameCount;
  float passed = currentTime - lastTime;
  // Frames pile up until more than a second has passed, and fps keeps its old value meanwhile. 61
  // frames over 1.02 s give 59.8.
  if (passed > 1.0f) {
    fps = static_cast<float>(frameCount) / passed;
    frameCount = 0;
    lastTime = currentTime;
  }
}

int HudLines(const Cave& cave, float fps, HudLine lines[4]) {
  // The colour changes as soon as the quota is met: 11 of 12 is still blue, 12 of 12 is not.
  const float* jewelColour = cave.jewelsCollected < cave.jewelsNeeded ? kHudBlue : kTargetReached;
  SetLine(lines[0], 80, 6, 1.4f, jewelColour, "JEWELS: %.3i/%.3i", cave.jewelsCollected,
          cave.jewelsNeeded);
  SetLine(lines[1], 300, 6, 1.4f, kHudBlue, "SCORE:%.6i", cave.score);
  SetLine(lines[2], 2, 2, 1.0f, kHudBlue, "FPS: %3.1f", static_cast<double>(fps));
  // The level prints in hexadecimal, which reads as decimal for 1 .. 5.
  SetLine(lines[3], 480, 6, 1.4f, kHudBlue, "CAVE %c/%x  TIME=%i  Init/Extra=%d/%d",
          'A' + cave.caveIndex, static_cast<unsigned>(cave.level + 1), cave.timeLeft,
          cave.jewelValue, cave.extraJewelValue);
  return 4;
}

int ArcadeHudLines(const Cave& cave, float fps, const ArcadeHud& arcade, HudLine lines[7]) {
  constexpr float kTimeRed[4] = {1.0f, 0.35f, 0.3f, 1.0f};
  // Explore's four lines come first, then entries 1 and 3 are rewritten below. The indices must
  // therefore stay in step with HudLines, or the wrong line is replaced.
  HudLines(cave, fps, lines);
  SetLine(lines[1], 300, 6, 1.4f, kHudBlue, "SCORE:%.6i", arcade.score);
  SetLine(lines[3], 480, 6, 1.4f, kHudBlue, "CAVE %c/%x", 'A' + cave.caveIndex,
          static_cast<unsigned>(cave.level + 1));
  SetLine(lines[4], 600, 6, 1.4f, kHudBlue, "LIVES=%i", arcade.lives);
  SetLine(lines[5], 840, 6, 1.4f, kHudBlue, "Init/Extra=%d/%d", cave.jewelValue,
          cave.extraJewelValue);
  // The time is the last entry although it stands between the lives and the jewel values, so
  // hiding it only shortens the count. Entry 6 is then left unwritten.
  if (arcade.timeHidden) return 6;
  SetLine(lines[6], 710, 6, 1.4f, arcade.timeRed ? kTimeRed : kHudBlue, "TIME=%.3i", arcade.time);
  return 7;
}

bool ArcadeTimeHidden(int32_t timeLeft, double unitFraction) {
  // A time of 0 is excluded, so it stays on screen steadily. With 3 units left, a fraction of 0.49
  // shows the time and 0.5 hides it.
  return timeLeft > 0 && timeLeft <= kArcadeLastUnits && unitFraction >= 0.5;
}

HudSize AutoHudSize(int width, int height) {
  // The tighter direction decides: 1920 x 1080 gives min(1.41, 1.88) = 1.41. A window of 800 x 600
  // gives 0.78, which is raised to 1 below.
  const float scale =
      std::min(static_cast<float>(height) / 768.0f, static_cast<float>(width) / 1024.0f);
  return {std::max(1.0f, scale), true};
}

void ScaleHudLine(HudLine& line, float scale) {
  // Multiplies in place, so a line must be scaled once only after it is built.
  line.x *= scale;
  line.y *= scale;
  line.scale *= scale;
}

float HudBandHeight(int glyphHeight, const HudSize& size) {
  // The first two repeat the y and scale that HudLines gives its top row and must change with
  // them. Glyphs 16 high at size 1 give 6 + 22.4 + 4 = 32.4.
  constexpr float kLineTop = 6.0f, kLineScale = 1.4f, kMargin = 4.0f;  // the HUD line's
  return (kLineTop + kLineScale * static_cast<float>(glyphHeight) + kMargin) * size.scale;
}

void MuteMarkLine(HudLine& line) {
  SetLine(line, 2, 16, 1.0f, kMutedAmber, "MUTED");
}

int DebugOverlayLines(const Cave& cave, const Camera& camera, const DebugOverlayInfo& info,
                      HudLine lines[6]) {
  int count = 0;
  SetLine(lines[count++], 20, 24, 1.0f, kDebugGreen,
          "dirs=%.2x dir=%.2x r_mov=%.2x  _d=%x _dir=%.2x _dir_old=%.2x _dir_c=%.2x _dp=%.2x",
          static_cast<unsigned>(cave.queuedInput), static_cast<unsigned>(cave.input),
          static_cast<unsigned>(cave.performedMove), static_cast<unsigned>(info.request),
          static_cast<unsigned>(info.directionMask), static_cast<unsigned>(info.previousMask),
          static_cast<unsigned>(info.chosenDirection), static_cast<unsigned>(info.snapLatch));
  // Guards the index against -1 and against a cell number beyond this cave. Without this line the
  // later ones move up one place and the count is 5 instead of 6.
  if (info.pointerCell >= 0 && info.pointerCell < static_cast<int>(cave.cells.size())) {
    const CaveCell& cell = cave.cells[info.pointerCell];
    SetLine(lines[count++], 20, 80, 1.0f, kDebugGreen,
            "tile: %.2i  angle:%.2f  born:%i  clipped:%i  dir:%i  falling:%i  growing:%i  "
            "shift:%.2f ",
            cell.tile, cell.angle, cell.born, cell.clipped, cell.dir, cell.falling, cell.growing,
            cell.shift);
  }
  SetLine(lines[count++], 320, 48, 1.0f, kDebugGreen, "cur_time=%.6f amoeba=%d cur_delta=%.6f ",
          cave.elapsedTicks, cave.amoebaCount, cave.tickFraction);
  SetLine(lines[count++], 20, 36, 1.0f, kDebugGreen,
          " center_x=%.4f  center_y=%.4f   curr_x=%.4f  curr_y=%.4f  cc_x=%d cc_y=%d  "
          "scale=%.6f   tj=%.6f",
          camera.cameraX, camera.cameraY, cave.heroX, cave.heroY, info.halfWidth, info.halfHeight,
          camera.zoom, static_cast<double>(info.jewelPhase));
  SetLine(lines[count++], 20, 48, 1.0f, kDebugGreen,
          " syncro: %.1d frustum: %.3d culled, %.3d displayed", info.syncro, info.culledCount,
          info.displayedCount);
  SetLine(lines[count++], 20, 60, 1.0f, kDebugGreen,
          " glFlush=%.6fms   glFinish=%.6fms   SwapBuffers=%.6fms   geometry=%.6fms",
          info.timing.flushMs, info.timing.finishMs, info.timing.swapMs, info.timing.geometryMs);
  return count;
}

void SetHudPassState() {
  glDisable(GL_CULL_FACE);  // the overlay's y runs downward, which mirrors the winding
  glDisable(GL_CLIP_PLANE0);
  // The identity replaces the top of the texture stack, so a caller that needs the old matrix has
  // to push it first, as DrawHud does.
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
}

namespace {

// Half-dark black across the window, from its top down to `height`; drawn in the overlay's mode.
void DrawBand(float height) {
  // Covers the texturing and blending switches, the blend function and the colour, so the text
  // printed after the band finds the font's settings again.
  glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor4f(0.0f, 0.0f, 0.0f, 0.6f);
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  const float width = static_cast<float>(viewport[2]) + 64.0f;  // past the ortho's offset
  glLoadIdentity();
  glBegin(GL_QUADS);
  glVertex2f(-32.0f, -32.0f);
  glVertex2f(width, -32.0f);
  glVertex2f(width, height);
  glVertex2f(-32.0f, height);
  glEnd();
  glPopAttrib();
}

}  // namespace

void DrawHud(TextureFont& font, const Cave& cave, float fps, bool debugOverlay,
             const Camera& camera, const DebugOverlayInfo& info, bool muted, const HudSize& size,
             const ArcadeHud* arcade) {
  // Seven is the largest group: the arcade HUD fills up to 7 entries, Explore's 4 and the debug
  // overlay 6.
  HudLine lines[7];
  // What the HUD changes goes back as it was: capabilities, matrix mode, the texture matrix.
  glPushAttrib(GL_ENABLE_BIT | GL_TRANSFORM_BIT);
  // The attribute stack holds the matrix mode but no matrices, so the texture matrix is pushed
  // separately, before SetHudPassState overwrites it.
  glMatrixMode(GL_TEXTURE);
  glPushMatrix();
  SetHudPassState();
  font.Begin();
  auto print = [&font](const HudLine& line) {
    glColor4f(line.r, line.g, line.b, line.a);
    font.Print(line.x, line.y, line.scale, "%s", line.text);
  };
  if (size.band) DrawBand(HudBandHeight(font.glyphHeight, size));
  int count =
      arcade != nullptr ? ArcadeHudLines(cave, fps, *arcade, lines) : HudLines(cave, fps, lines);
  for (int i = 0; i < count; ++i) {
    ScaleHudLine(lines[i], size.scale);
    print(lines[i]);
  }
  if (muted) {
    MuteMarkLine(lines[0]);
    ScaleHudLine(lines[0], size.scale);
    print(lines[0]);
  }
  if (debugOverlay) {
    count = DebugOverlayLines(cave, camera, info, lines);
    for (int i = 0; i < count; ++i) print(lines[i]);
  }
  font.End();
  // The pop must act on the stack that was pushed above, whatever mode the font left. The caller's
  // own mode returns with glPopAttrib, which is why that comes last.
  glMatrixMode(GL_TEXTURE);
  glPopMatrix();
  glPopAttrib();
}
