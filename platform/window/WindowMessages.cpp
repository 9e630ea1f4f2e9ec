// The window's messages: SDL events into the key table and the gamepads' inputs, the pointer and
// the activation state, the full-screen switch on Alt+Enter, and the quit message on a close
// request.
#include <SDL.h>

#include "platform/window/ClientPointer.h"
#include "platform/window/GlWindow.h"
#include "platform/window/SdlKeys.h"

bool GlWindow::PumpMessages() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_QUIT) return false;  // later events stay queued
    if (eventObserver) eventObserver(event);
    HandleInput(event);
    WindowProc(event);
  }
  gamepad.Update();  // Back held long enough counts without an event
  return true;
}

bool GlWindow::WaitMessage() {
  SDL_Event event;
  if (SDL_WaitEvent(&event) == 0) return true;
  if (event.type == SDL_QUIT) return false;
  if (eventObserver) eventObserver(event);
  HandleInput(event);
  WindowProc(event);
  return true;
}

void GlWindow::WaitForInput(int milliseconds) {
  SDL_WaitEventTimeout(nullptr, milliseconds);
}

// The position keeps its meaning when the pointer leaves the window: the camera follows it
// there too.
void GlWindow::UpdatePointer() {
  previousPointerX = pointerX;
  previousPointerY = pointerY;
  ReadClientPointer(window, pointerX, pointerY);
}

// Keys pressed with Alt held, Alt itself and F10 are system keys: they drive the window (Alt+
// Enter) and never reach the key table, so Alt+Enter cannot also act as Return in the game.
bool GlWindow::IsSystemKey(const SDL_Event& event) const {
  int code = VirtualKeyFromSdl(event.key.keysym.sym);
  return (event.key.keysym.mod & KMOD_ALT) != 0 || code == VirtualKey::Alt ||
         code == VirtualKey::F10;
}

void GlWindow::HandleInput(const SDL_Event& event) {
  if (!gamepad.HandleEvent(event)) HandleKey(event);
}

// Auto-repeat sets the flag again. A release always clears it, also with Alt held, so no key
// stays down for the game when Alt was pressed in between.
void GlWindow::HandleKey(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return;
  int code = VirtualKeyFromSdl(event.key.keysym.sym);
  if (code == VirtualKey::None) return;
  if (event.type == SDL_KEYUP) {
    keyboardDown[code] = 0;
    keyDown[code] = 0;
  } else if (!IsSystemKey(event)) {
    keyboardDown[code] = 1;
    keyDown[code] = 1;
  }
}

void GlWindow::WindowProc(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT:
      if (window == nullptr || SDL_GetWindowFromID(event.window.windowID) != window) return;
      switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
          minimised = 1;
          active = 0;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          minimised = 0;
          active = 1;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: Activate(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: Activate(false); break;
        case SDL_WINDOWEVENT_CLOSE: {
          SDL_Event quit{};
          quit.type = SDL_QUIT;
          SDL_PushEvent(&quit);
          break;
        }
        default: break;
      }
      break;
    case SDL_KEYDOWN:
      // Alt+F4 as a key does nothing; a close request from the window manager still closes.
      if ((event.key.keysym.mod & KMOD_ALT) != 0 &&
          VirtualKeyFromSdl(event.key.keysym.sym) == VirtualKey::Return) {
        ToggleFullScreen();
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button >= 1 && event.button.button <= 3) {
        const bool pressed = event.type == SDL_MOUSEBUTTONDOWN;
        mouseButton[event.button.button - 1] = pressed ? 1 : 0;
        if (mouseEvents.size() < kMaxMouseEvents) {
          mouseEvents.push_back({event.button.button, pressed, event.button.x, event.button.y});
        }
      }
      break;
    case SDL_TEXTINPUT:
      if (textInput.size() < 256) textInput += event.text.text;
      break;
    case SDL_MOUSEWHEEL: mouseWheel += event.wheel.y; break;
    default: break;
  }
}

void GlWindow::Activate(bool becomingActive) {
  if (becomingActive) {
    if (fullScreen != 0) {
      SetFullScreen(true);
      minimised = 0;
      SDL_RestoreWindow(window);
      SDL_RaiseWindow(window);
      SDL_SetWindowInputFocus(window);
    }
    active = 1;
  } else {
    if (active != 0) ++focusLosses;
    if (fullScreen != 0) {
      SetFullScreen(false);  // fullScreen stays set: activation returns to full screen
      SDL_MinimizeWindow(window);
      minimised = 1;
    }
    active = 0;
  }
}

// Alt+Enter: full screen on, or back to windowed, which minimises the window.
void GlWindow::ToggleFullScreen() {
  bool wanted = fullScreen == 0;
  SetFullScreen(wanted);
  fullScreen = wanted ? 1 : 0;
  if (wanted) {
    SDL_ShowWindow(window);
    SDL_RestoreWindow(window);
  } else {
    SDL_MinimizeWindow(window);
  }
}

std::vector<GlWindow::MouseButtonEvent> GlWindow::TakeMouseEvents() {
  std::vector<MouseButtonEvent> taken;
  taken.swap(mouseEvents);
  return taken;
}

void GlWindow::SetTextInput(bool on) {
  if (on == (SDL_IsTextInputActive() == SDL_TRUE)) return;
  if (on) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
  textInput.clear();
}
