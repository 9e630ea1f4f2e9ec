// Display-mode enumeration and the refresh-rate choice of the window's creation.
#include "platform/window/DisplayModes.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/core/Logger.h"

// The strict comparison keeps the earlier of two equally near rates. With 60, 75 and 100 Hz at the
// wanted size, the distances are 25, 10 and 15, so 75 is returned.
int ChooseRefreshRate(const std::vector<DisplayModeInfo>& modes, int width, int height) {
  constexpr int kWantedRate = 85;
  int bestDistance = 100000;
  int rate = 0;
  for (const DisplayModeInfo& mode : modes) {
    if (mode.width != width || mode.height != height || mode.bitsPerPixel < 16) continue;
    Logger::Instance().Detail("ScreenMode: %ix%ix%i:%i", mode.width, mode.height, mode.bitsPerPixel,
                              mode.frequency);
    int distance = std::abs(mode.frequency - kWantedRate);
    if (distance < bestDistance) {
      bestDistance = distance;
      rate = mode.frequency;
    }
  }
  return rate;
}

// A negative count, SDL's error result, skips the loop and gives an empty list. A mode that cannot
// be read ends the listing but keeps those already found.
std::vector<DisplayModeInfo> ListDisplayModes() {
  std::vector<DisplayModeInfo> modes;
  int count = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(0, i, &mode) != 0) break;
    modes.push_back(
        {mode.w, mode.h, static_cast<int>(SDL_BITSPERPIXEL(mode.format)), mode.refresh_rate});
  }
  return modes;
}
