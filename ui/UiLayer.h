// The game's Dear ImGui: one context on the game's window with the library's SDL2 and OpenGL 2
// back ends, the font read from the game's data and built by FreeType, the cave's style sized
// for the screen, the pads' navigation from the game's own gamepad code, no file written into
// the working folder, the mouse cursor left to the game, and SDL's text input on only while a
// text field wants it. Screens hand it on; nothing finds it through a global.
#pragma once

#include <imgui.h>

#include <string>

#include "platform/window/Gamepad.h"

struct SDL_Window;
union SDL_Event;

class UiLayer {
 public:
  UiLayer() = default;
  ~UiLayer() { Stop(); }
  UiLayer(const UiLayer&) = delete;
  UiLayer& operator=(const UiLayer&) = delete;

  // Makes the context for `window`, whose OpenGL context `glContext` must be current, with the
  // TrueType font `fontFile`. A font that cannot be read is logged and the library's own font
  // stands in. False, with nothing made and the reason logged, when a back end refuses.
  bool Start(SDL_Window* window, void* glContext, const std::string& fontFile);
  void Stop();  // needs the OpenGL context still current; safe to call twice
  bool Started() const { return context != nullptr; }

  // Every event the window takes (mouse, keys, text, focus) goes through here.
  void ProcessEvent(const SDL_Event& event);
  // Starts a frame: the window's size, the mouse and the keys from the back end, the navigation
  // from `pads` (nullptr: the pads do not steer the panels this frame). `pointer` (window
  // pixels; null: the back end's) is the game's own reading of the pointer, asked of the X
  // server each frame: SDL's global pointer state on X follows the raw input events, which a
  // pointer moved by other means (the tests' xdotool under Xvfb) does not send. A new window
  // size resizes the type and the style first.
  void BeginFrame(const Gamepad* pads, const ImVec2* pointer = nullptr);
  // Ends the frame and draws its panels over the back buffer (DrawUiPass).
  void EndFrame();

  // What the panels took this frame: the game leaves it alone.
  bool WantsMouse() const;
  bool WantsKeyboard() const;
  bool WantsText() const;
  ImVec2 DrawableSize() const { return drawable; }  // the last frame's client area, pixels
  float Scale() const { return scale; }  // the type's and sizes' factor, UiScaleFor the window
  bool HasOwnFont() const { return !fontBytes.empty(); }  // the game's font, not the stand-in

 private:
  void MeasureDrawable();
  void FitToWindow();  // type and style for the window's size, when it changed
  void BuildFont(float pixels);
  void KeepTextInput();

  ImGuiContext* context = nullptr;
  SDL_Window* window = nullptr;
  std::string fontBytes;  // the TrueType file; the atlas reads it whenever it is rebuilt
  float scale = 0.0f;
  ImVec2 drawable{0.0f, 0.0f};  // the client area drawn into, pixels
  bool frameOpen = false;
};
