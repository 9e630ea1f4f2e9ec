// An SDL2 window with a current OpenGL context, for tests that draw and read pixels back.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

class GlTestWindow {
 public:
  GlTestWindow() = default;
  ~GlTestWindow() { Close(); }
  GlTestWindow(const GlTestWindow&) = delete;
  GlTestWindow& operator=(const GlTestWindow&) = delete;

  bool Open(int width, int height);  // needs a display (XvfbDisplay); makes the context current
  void Close();
  void Swap();

  // RGBA bytes of the back buffer, bottom row first (OpenGL's order). width × height × 4.
  std::vector<uint8_t> ReadBackBuffer() const;
  uint32_t PixelAt(int x, int y) const;  // 0xRRGGBB of the back buffer, y counted from the top

  int width = 0, height = 0;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
};
