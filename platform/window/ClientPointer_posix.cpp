// The pointer in client pixels, asked of the X server; kept apart from the game's headers,
// whose names Xlib's macros (None, Bool, Status) would clash with.
#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/window/ClientPointer.h"

namespace {

// The X server knows the pointer wherever it is. SDL's own mouse state stops at the window's
// edge, and its desktop pointer on X is a cache moved only by raw motion events, which some
// input (synthetic input among it) never sends.
bool QueryXPointer(SDL_Window* window, int& x, int& y) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return false;
  }
  ::Window root = 0, child = 0;
  int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
  unsigned buttons = 0;
  // False when the pointer is on another screen of the display: its place there says nothing.
  if (XQueryPointer(info.info.x11.display, info.info.x11.window, &root, &child, &rootX, &rootY,
                    &windowX, &windowY, &buttons) == False) {
    return false;
  }
  x = windowX;
  y = windowY;
  return true;
#else
  (void)window;
  (void)x;
  (void)y;
  return false;
#endif
}

bool QueryXWindowSize(SDL_Window* window, int& width, int& height) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return false;
  }
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0) {
    return false;
  }
  width = attributes.width;
  height = attributes.height;
  return true;
#else
  (void)window;
  (void)width;
  (void)height;
  return false;
#endif
}

}  // namespace

void ReadClientPointer(SDL_Window* window, int& x, int& y) {
  if (window != nullptr && QueryXPointer(window, x, y)) return;
  // Elsewhere (another video driver): the desktop's pointer less the window's position.
  int desktopX = 0, desktopY = 0, left = 0, top = 0;
  SDL_GetGlobalMouseState(&desktopX, &desktopY);
  if (window != nullptr) SDL_GetWindowPosition(window, &left, &top);
  x = desktopX - left;
  y = desktopY - top;
}

void ReadClientSize(SDL_Window* window, int& width, int& height) {
  if (window == nullptr) return;
  if (QueryXWindowSize(window, width, height)) return;
  SDL_GL_GetDrawableSize(window, &width, &height);
}
