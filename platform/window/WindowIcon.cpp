// Paints the 32 × 32 window icon (a cut jewel on a round dark stone) and hands it to SDL.
#include "platform/window/WindowIcon.h"

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kIconSize = 32;

uint32_t IconPixel(int x, int y) {
  int dx = 2 * x - (kIconSize - 1), dy = 2 * y - (kIconSize - 1);  // half pixels from centre
  int stone = dx * dx + dy * dy;
  int diamond = std::abs(dx) + std::abs(dy);
  if (diamond <= 22) {
    // Facets: lighter towards the upper left, a highlight near the top.
    uint32_t green = diamond <= 8 ? 0xE0 : (dx + dy < 0 ? 0xC0 : 0x90);
    if (dy < -12 && std::abs(dx) < 4) green = 0xFF;
    return 0xFF000000u | (green << 8) | (green / 3);
  }
  if (stone <= 31 * 31) return 0xFF404858u;  // opaque slate grey
  return 0;                                  // transparent corner
}

}  // namespace

void SetWindowIcon(SDL_Window* window) {
  std::vector<uint32_t> pixels(kIconSize * kIconSize);
  for (int y = 0; y < kIconSize; ++y) {
    for (int x = 0; x < kIconSize; ++x) pixels[y * kIconSize + x] = IconPixel(x, y);
  }
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kIconSize, kIconSize, 32,
                                                         kIconSize * 4, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}
