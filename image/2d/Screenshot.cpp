// The window's screenshots, defined in the image layer so that the window needs nothing of
// images: its pixels saved as PNG under the first free "screen%03d.png", read from the back
// buffer (the front buffer of a composited or software driver stack often reads back black).
#include <SDL_opengl.h>

#include "image/Image.h"
#include "platform/core/Logger.h"
#include "platform/window/GlWindow.h"

void GlWindow::SaveScreenshot(int x, int y, int shotWidth, int shotHeight, bool frontBuffer,
                              const char* fileName) {
  std::string name = fileName != nullptr ? fileName : "";
  if (!frontBuffer) {
    CaptureBackBuffer(x, y, shotWidth, shotHeight, name);
    return;
  }
  // The frame on screen is no longer in any buffer we can read; the next one is taken from
  // the back buffer just before it is presented.
  beforeNextSwap = [this, x, y, shotWidth, shotHeight, name] {
    CaptureBackBuffer(x, y, shotWidth, shotHeight, name);
  };
}

void GlWindow::CaptureBackBuffer(int x, int y, int shotWidth, int shotHeight,
                                 const std::string& fileName) {
  std::string name = fileName.empty() ? Image::NextScreenshotName() : fileName;
  if (name.empty()) return;  // all 1000 names taken, logged by the name choice
  Logger::Instance().Info("Creating screenshot %s", name.c_str());

  Image shot;
  shot.SetName(name.c_str());
  if (shotWidth <= 0 || shotHeight <= 0 ||
      !shot.Allocate(static_cast<uint32_t>(shotWidth), static_cast<uint32_t>(shotHeight), 24,
                     GL_RGB)) {
    Logger::Instance().Error("Unable to allocate space for screenshot of %i x %i", shotWidth,
                             shotHeight);
    return;
  }
  GLint previousReadBuffer = GL_BACK, previousAlignment = 4;
  glGetIntegerv(GL_READ_BUFFER, &previousReadBuffer);
  glGetIntegerv(GL_PACK_ALIGNMENT, &previousAlignment);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);  // rows padded to 4 bytes, as the image's stride
  glReadPixels(x, y, shotWidth, shotHeight, GL_RGB, GL_UNSIGNED_BYTE, shot.pixels.get());
  glPixelStorei(GL_PACK_ALIGNMENT, previousAlignment);
  glReadBuffer(static_cast<GLenum>(previousReadBuffer));
  shot.FlipRows();  // OpenGL reads the bottom row first; the PNG starts at the top
  shot.SavePNG(name.c_str());
}
