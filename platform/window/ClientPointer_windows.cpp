// The pointer in client pixels on Windows: the desktop's cursor, wherever it is, turned into
// the window's client coordinates.
#include <SDL.h>
#include <SDL_syswm.h>
#include <windows.h>

#include "platform/window/ClientPointer.h"

// Works from the desktop position, so the pointer is still found outside the window: at 90 with
// the client area starting at 100, x becomes -10. If the system gives no cursor position, x and y
// keep the caller's values.
void ReadClientPointer(SDL_Window* window, int& x, int& y) {
  POINT cursor{};
  if (!GetCursorPos(&cursor)) return;
  SDL_SysWMinfo info;
  // SDL reads this version to know the struct layout, so it must be set before the query.
  SDL_VERSION(&info.version);
  if (window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE &&
      info.subsystem == SDL_SYSWM_WINDOWS && ScreenToClient(info.info.win.window, &cursor)) {
    x = cursor.x;
    y = cursor.y;
    return;
  }
  int left = 0, top = 0;
  if (window != nullptr) SDL_GetWindowPosition(window, &left, &top);
  x = cursor.x - left;
  y = cursor.y - top;
}

// A null window leaves width and height untouched.
void ReadClientSize(SDL_Window* window, int& width, int& height) {
  if (window == nullptr) return;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  RECT client{};
  if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_WINDOWS &&
      GetClientRect(info.info.win.window, &client)) {
    width = client.right - client.left;
    height = client.bottom - client.top;
    return;
  }
  SDL_GL_GetDrawableSize(window, &width, &height);
}
