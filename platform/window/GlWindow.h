// The program's one window and its OpenGL context, on SDL2: created and torn down in a fixed,
// logged sequence; windowed or full screen; the key table and pointer its messages keep current.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/FramePacer.h"
#include "platform/window/Gamepad.h"

struct SDL_Window;
union SDL_Event;

// A screen rectangle in pixels, right and bottom exclusive.
struct WindowRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

class GlWindow {
 public:
  static GlWindow& Instance();  // the one window object, empty until Create

  // ---- Lifetime ----
  // Creates window and context (made current) with the requested bit counts and swap interval
  // (0 or 1). False on failure, with everything made so far destroyed again.
  bool Create(const char* title, int width, int height, int redBits, int greenBits, int blueBits,
              int alphaBits, unsigned depthBits, unsigned stencilBits, bool fullScreen,
              uint8_t swapInterval);
  bool SetFullScreen(bool on);  // false only when the way back to the desktop fails
  bool MakeCurrent();
  // Asks for another swap interval (0 or 1) while the window stands, as creation asks for it.
  void SetSwapInterval(uint8_t interval);
  // Presents the back buffer; runs `beforeNextSwap` just before. Where vsync is asked for but
  // the display does not wait, waits out the rest of the refresh itself.
  void SwapBuffers();
  void ReportGlError(const char* label);  // logs one pending OpenGL error, if any
  void Destroy();

  // ---- Messages (one thread, between frames) ----
  bool PumpMessages();                  // empties the queue; false when it takes the quit message
  bool WaitMessage();                   // blocks for one message and handles it; false on quit
  void WaitForInput(int milliseconds);  // waits for any event without removing it
  void WindowProc(const SDL_Event& event);  // activation, minimising, close, system keys
  void UpdatePointer();  // pointer in client pixels into pointerX/Y, the old one kept

  // ---- Screenshots (defined in image/2d/Screenshot.cpp, target gx_image2d) ----
  // Saves the rectangle (pixels, origin bottom left) as PNG under `fileName`, or under the
  // first free "screen%03d.png". The front buffer of this driver stack cannot be read back,
  // so a front-buffer request is taken from the back buffer just before the next swap.
  void SaveScreenshot(int x, int y, int width, int height, bool frontBuffer,
                      const char* fileName = nullptr);

  // ---- 2D overlay (defined in image/2d/Overlay2D.cpp, target gx_image2d) ----
  bool Init2DMode();  // measures the ortho view centre on this driver; needs width >= 512
  void SetOrtho2D();  // loads the overlay projection (pixels, y down), keeps the matrix mode

  // ---- Window and context ----
  void* renderingContext = nullptr;     // SDL_GLContext, owned
  SDL_Window* deviceContext = nullptr;  // the window's GL drawable (the window itself), not owned
  SDL_Window* window = nullptr;         // owned
  bool classRegistered = false;         // SDL's video subsystem started by this window
  const char* title = nullptr;          // caption, not owned
  int width = 0, height = 0;            // client area, pixels
  int refreshRate = 0;                  // Hz, chosen during creation, 0 when no mode matched
  int redBits = 0, greenBits = 0, blueBits = 0, alphaBits = 0;
  unsigned depthBits = 0, stencilBits = 0;  // as requested (the format got may have less)
  uint8_t fullScreen = 0;                   // full screen wanted
  WindowRect targetRect;                    // where the next mode change puts the window
  WindowRect windowedRect;                  // where the window goes when full screen ends
  uint32_t style = 0;                       // SDL window flags of the current mode
  uint8_t swapInterval = 0;
  float orthoCenterX = 0, orthoCenterY = 0;  // overlay offset in pixels, from Init2DMode
  int8_t horizontalCalibration[128] = {};
  int8_t verticalCalibration[128] = {};

  // ---- Input state ----
  // 1 while the key is down, by VirtualKey code, set again by every key-down message (the game
  // clears the one-shot keys it acts on). The gamepads' inputs are the gamepad's own.
  uint8_t keyDown[256] = {};
  uint8_t keyboardDown[256] = {};  // the keys the keyboard holds down, never cleared by the game
  Gamepad gamepad;                 // started with the window, stopped when it is destroyed
  int pointerX = 0, pointerY = 0;  // client pixels, y down
  int previousPointerX = 0, previousPointerY = 0;
  uint8_t mouseButton[3] = {};  // left, middle, right
  int mouseWheel = 0;           // wheel steps, summed
  // Presses and releases of the mouse buttons in their order, with the pointer where each
  // happened (held flags lose a click shorter than a frame). The game takes them every frame.
  struct MouseButtonEvent {
    int button = 0;  // 1 left, 2 middle, 3 right
    bool pressed = false;
    int x = 0, y = 0;  // client pixels, y down
  };
  static constexpr size_t kMaxMouseEvents = 64;  // further ones are dropped until taken
  std::vector<MouseButtonEvent> mouseEvents;
  std::vector<MouseButtonEvent> TakeMouseEvents();
  // Text typed while text input is on (UTF-8), for the game to take.
  std::string textInput;
  void SetTextInput(bool on);  // SDL's text input, off unless a text field wants it
  // Sees every event the window takes, just before the window handles it: the panels' library
  // reads its mouse, keys and text there. Empty: nothing sees them.
  std::function<void(const SDL_Event&)> eventObserver;
  uint8_t active = 0;
  uint8_t minimised = 0;
  uint32_t focusLosses = 0;      // times the window lost the focus: a play in progress pauses
  uint8_t fullScreenActive = 0;  // the mode the display is in, as SetFullScreen knows it

  // ---- Driver capabilities, found after the context is current ----
  bool hasSwapControl = false;  // the driver accepts a swap interval
  bool hasMultitexture = false;
  FramePacer pacer;        // our own wait for the refresh, where vsync is asked for but not given
  uint64_t swapCount = 0;  // frames presented since the window was made

 private:
  bool RunCreationSequence();
  bool CreateSdlWindow();
  bool InitExtensions();
  void ReportCapabilities();
  void HandleInput(const SDL_Event& event);  // keyboard events into the key table, pad events
  void HandleKey(const SDL_Event& event);
  bool IsSystemKey(const SDL_Event& event) const;
  void Activate(bool becomingActive);
  void ToggleFullScreen();
  void ApplySwapInterval();
  void PaceFramesUnlessTheDriverWaits(bool intervalTaken);
  int DisplayRefreshRate() const;
  // Reads the rectangle of the back buffer and saves it (gx_image2d, with SaveScreenshot);
  // an empty name takes the next free "screen%03d.png".
  void CaptureBackBuffer(int x, int y, int width, int height, const std::string& fileName);

  // Work that reads the finished back buffer just before the next swap presents it (a
  // screenshot of the front buffer), run once. Cleared when the window is destroyed.
  std::function<void()> beforeNextSwap;
};
