// Keeps SDL's video subsystem up for the rest of a test program. The window quits it on
// Destroy, which closes the X connection and unloads Mesa's driver; the leak checker could then
// no longer name (and so not suppress) the driver's own allocations.
#pragma once

#include <SDL.h>

inline bool KeepVideoUp() {
  return SDL_WasInit(SDL_INIT_VIDEO) != 0 || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}
