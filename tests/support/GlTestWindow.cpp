#include "tests/support/GlTestWindow.h"

#include <SDL_opengl.h>

bool GlTestWindow::Open(int w, int h) {
  // Video stays initialised for the rest of the program: quitting it closes the X connection,
  // which unloads Mesa's driver, and the leak checker could then no longer name (and so not
  // suppress) the driver's own allocations.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);  // as the game asks: boulder pictures need it
  window = SDL_CreateWindow("test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h,
                            SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
  if (window == nullptr) return false;
  context = SDL_GL_CreateContext(window);
  if (context == nullptr) return false;
  SDL_GL_MakeCurrent(window, context);
  width = w;
  height = h;
  glViewport(0, 0, w, h);
  return true;
}

void GlTestWindow::Close() {
  if (context != nullptr) SDL_GL_DeleteContext(context);
  if (window != nullptr) SDL_DestroyWindow(window);
  context = nullptr;
  window = nullptr;
}

void GlTestWindow::Swap() {
  SDL_GL_SwapWindow(window);
}

std::vector<uint8_t> GlTestWindow::ReadBackBuffer() const {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  glFinish();
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

uint32_t GlTestWindow::PixelAt(int x, int y) const {
  uint8_t rgba[4] = {};
  glFinish();
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return (uint32_t{rgba[0]} << 16) | (uint32_t{rgba[1]} << 8) | rgba[2];
}
