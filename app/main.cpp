// The game's executable: no arguments, everything from the working directory.
#include <SDL.h>

#include "app/GameApp.h"

int main() {
  // SDL's video stays up until the process ends, past the window's own tear-down: closing the
  // display connection would unload the graphics driver before the sanitizer build's leak
  // check, which could then no longer name (and so not tell apart) the driver's allocations.
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  return AppMain();
}
