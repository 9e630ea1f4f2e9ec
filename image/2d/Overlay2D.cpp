// The 2D overlay's projection and its start-up calibration: which sub-pixel offset of the
// orthographic projection puts texels exactly onto pixels on the running driver.
#include <SDL_opengl.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>

#include "image/2d/OrthoCalibration.h"
#include "image/2d/OverlayState.h"
#include "platform/core/Logger.h"
#include "platform/window/GlWindow.h"

namespace {

constexpr int kQuads = 128;           // offsets tried per axis, one 4-pixel quad each
constexpr int kSamples = kQuads * 4;  // pixels read per axis

double OffsetOf(int k) {
  return (k - 64) / 256.0;
}

}  // namespace

bool GlWindow::Init2DMode() {
  Logger& log = Logger::Instance();
  log.Info("Init2DMode: Starting Initialization...");
  std::unique_ptr<uint8_t[]> readBack(new (std::nothrow) uint8_t[kSamples * 4 * 3]);
  std::unique_ptr<uint8_t[]> across(new (std::nothrow) uint8_t[kSamples]);
  std::unique_ptr<uint8_t[]> down(new (std::nothrow) uint8_t[kSamples]);
  if (!readBack || !across || !down) {
    log.Error("Init2DMode: Cannot create temporary buffers");
    return false;
  }

  glViewport(0, 0, width, height);
  const uint8_t texels[4] = {0, 255, 0, 0};  // one bright texel, the second
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, 4, 1, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, texels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glEnable(GL_TEXTURE_2D);
  glColor4f(1, 1, 1, 1);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glDisable(GL_COLOR_MATERIAL);
  glDisable(GL_BLEND);
  glMatrixMode(GL_PROJECTION);

  const float h = static_cast<float>(height);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);

  // Across: 128 quads side by side in the bottom four rows, each with its own x offset.
  for (int k = 0; k < kQuads; ++k) {
    double offset = OffsetOf(k);
    glLoadIdentity();
    glOrtho(offset, width + offset, height, 0, -1, 1);
    float x = 4.0f * k;
    DrawTexturedQuad({{0, 0, x, h}, {0, 1, x, h - 4}, {1, 1, x + 4, h - 4}, {1, 0, x + 4, h}});
  }
  glFinish();
  glReadPixels(0, 2, kSamples, 1, GL_RGB, GL_UNSIGNED_BYTE, readBack.get());
  for (int i = 0; i < kSamples; ++i) across[i] = readBack[i * 3];

  // Down: the same offsets on y, the texture running downward.
  for (int k = 0; k < kQuads; ++k) {
    double offset = OffsetOf(k);
    glLoadIdentity();
    glOrtho(0, width, height + offset, offset, -1, 1);
    float x = 4.0f * k;
    DrawTexturedQuad({{1, 1, x + 4, h}, {1, 0, x, h}, {0, 0, x, h - 4}, {0, 1, x + 4, h - 4}});
  }
  glFinish();
  glReadPixels(0, 0, kSamples, 4, GL_RGB, GL_UNSIGNED_BYTE, readBack.get());
  for (int k = 0; k < kQuads; ++k) {
    for (int j = 0; j < 4; ++j) {
      down[4 * k + j] = readBack[((3 - j) * kSamples + 4 * k + 2) * 3];
    }
  }

  for (int k = 0; k < kQuads; ++k) {
    horizontalCalibration[k] =
        CalibrationSpill(across[4 * k], across[4 * k + 1], across[4 * k + 2]);
    verticalCalibration[k] = CalibrationSpill(down[4 * k], down[4 * k + 1], down[4 * k + 2]);
  }
  orthoCenterX = CalibrationBestOffset(horizontalCalibration);
  orthoCenterY = CalibrationBestOffset(verticalCalibration);

  glDeleteTextures(1, &texture);
  log.Info("Init2DMode: Found ortho view center (%.7f, %.7f)", orthoCenterX, orthoCenterY);
  return true;
}

void GlWindow::SetOrtho2D() {
  GLint previousMode = GL_MODELVIEW;
  glGetIntegerv(GL_MATRIX_MODE, &previousMode);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // The vertical offset enters negated: the calibration moved the top edge by +offset.
  glOrtho(orthoCenterX, width + orthoCenterX, height - orthoCenterY, -orthoCenterY, -100, 100);
  glMatrixMode(static_cast<GLenum>(previousMode));
}

int8_t CalibrationSpill(int a, int b, int c) {
  int sum = a + b + c;
  if (sum == 0) return 127;  // nothing drawn here (window too narrow): never the best
  float m = 255.0f / static_cast<float>(sum) * static_cast<float>(a - c);
  if (b - a - c != 255 && static_cast<int>(m) == 0) {
    // Any spill at all must not count as a perfect match.
    if (m > 0) m += 0.5f;
    if (m < 0) m -= 0.5f;
  }
  int spill = static_cast<int>(m);
  return static_cast<int8_t>(std::clamp(spill, -127, 127));
}

float CalibrationBestOffset(const int8_t (&table)[128]) {
  int best = 0;
  for (int k = 1; k < kQuads; ++k) {
    int spill = std::abs(table[k]), bestSpill = std::abs(table[best]);
    if (spill < bestSpill || (spill == bestSpill && std::abs(k - 64) < std::abs(best - 64))) {
      best = k;
    }
  }
  return static_cast<float>(OffsetOf(best));
}
