// The choice of the full-screen refresh rate among the display's modes: the rate nearest
// 85 Hz among the modes of exactly the window's size, each candidate logged.
#pragma once

#include <vector>

struct DisplayModeInfo {
  int width = 0, height = 0;  // pixels
  int bitsPerPixel = 0;
  int frequency = 0;  // Hz, 0 when the display does not say
};

// The chosen rate in Hz, 0 when no mode of width × height with at least 16 bits exists. Of
// equally near rates the first in `modes` wins.
int ChooseRefreshRate(const std::vector<DisplayModeInfo>& modes, int width, int height);

// The modes of the first display, as SDL lists them (needs SDL's video subsystem).
std::vector<DisplayModeInfo> ListDisplayModes();
