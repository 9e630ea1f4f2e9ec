// Creation, mode switching and tear-down of the window and its OpenGL context, each step
// logged, on SDL2 and the OpenGL 1.x driver.
#include "platform/window/GlWindow.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/core/Logger.h"
#include "platform/window/DisplayModes.h"
#include "platform/window/WindowIcon.h"

namespace {

// SDL places and sizes a window by its client area, so no frame arithmetic is needed.
constexpr uint32_t kFullScreenStyle = SDL_WINDOW_FULLSCREEN;
constexpr uint32_t kWindowedStyle = 0;  // caption, close and minimise box; no sizing border

// Made by RunCreationSequence once video is up, and freed by Destroy before video is shut down.
SDL_Cursor* arrowCursor = nullptr;

Logger& Log() {
  return Logger::Instance();
}

struct DepthStencil {
  unsigned depth, stencil;
};

// The formats tried in turn: the one asked for, then 24 depth bits (drivers without a 32-bit
// depth buffer), then 24 depth bits without stencil.
std::vector<DepthStencil> PixelFormatCandidates(unsigned depth, unsigned stencil) {
  // Asking for 32 depth and 8 stencil bits gives 32/8, 24/8, 24/0. Asking for 24/8 gives 24/8,
  // 24/0, and 16/0 stays the only entry. The order matters, since CreateSdlWindow keeps the first
  // format that works.
  std::vector<DepthStencil> candidates{{depth, stencil}};
  if (depth > 24) candidates.push_back({24, stencil});
  if (stencil > 0) candidates.push_back({depth > 24 ? 24u : depth, 0});
  return candidates;
}

}  // namespace

GlWindow& GlWindow::Instance() {
  static GlWindow instance;
  return instance;
}

// Stores the request in the fields first, because the creation steps read their sizes, bit depths
// and mode from there. Any failure of the sequence ends in Destroy, so a false return leaves no
// window or context behind. Gamepads are started only after the window exists, and their failure
// does not fail the creation.
bool GlWindow::Create(const char* caption, int clientWidth, int clientHeight, int red, int green,
                      int blue, int alpha, unsigned depth, unsigned stencil, bool wantFullScreen,
                      uint8_t interval) {
  title = caption;
  width = clientWidth;
  height = clientHeight;
  redBits = red;
  greenBits = green;
  blueBits = blue;
  alphaBits = alpha;
  depthBits = depth;
  stencilBits = stencil;
  fullScreen = wantFullScreen ? 1 : 0;
  swapInterval = interval;
  orthoCenterX = orthoCenterY = 0;
  refreshRate = 0;
  fullScreenActive = 0;

  Log().BlankLine();
  if (!RunCreationSequence()) {
    Log().Error("Initialized Failed!");
    Destroy();
    return false;
  }
  Log().Info("Initialized standart!");
  gamepad.Start();  // without controller support the keyboard alone plays
  bool intervalTaken = false;
  if (hasSwapControl) {
    Log().Info("Using: EXT_swap_control = %i", swapInterval);
    intervalTaken = SDL_GL_SetSwapInterval(swapInterval) == 0;
  }
  // Called even without swap control, with intervalTaken false, so the pacer is always configured
  // for the new window.
  PaceFramesUnlessTheDriverWaits(intervalTaken);
  Log().BlankLine();
  std::fill(std::begin(horizontalCalibration), std::end(horizontalCalibration), 0);
  std::fill(std::begin(verticalCalibration), std::end(verticalCalibration), 0);
  return true;
}

// The order is fixed by dependencies: video before the mode list, the mode's style and rectangle
// before the window, the window before the context, and a current context before any GL query.
// Some failures call Destroy here and others leave it to Create, so Destroy has to cope with being
// called twice.
bool GlWindow::RunCreationSequence() {
  targetRect = {0, 0, width, height};

  // The game's own close handling posts the quit message; the full-screen rules of the
  // activation messages decide about minimising.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // The flag records that SDL's video subsystem was started; Destroy uses it to decide whether to
  // quit that subsystem.
  classRegistered = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (classRegistered) refreshRate = ChooseRefreshRate(ListDisplayModes(), width, height);
  Log().BlankLine();

  if (!classRegistered) {
    Log().Error("Unable to register window class");
    return false;
  }
  arrowCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  if (arrowCursor != nullptr) SDL_SetCursor(arrowCursor);
  Log().Info("Window Class Registered");

  SDL_DisplayMode desktop;
  int desktopWidth = 0, desktopHeight = 0;
  if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
    desktopWidth = desktop.w;
    desktopHeight = desktop.h;
  }
  // Centres the window: 1024 x 768 on a 1920 x 1080 desktop gives left 448 and top 156. The
  // rectangle is also computed for a full-screen start, since that is where leaving full screen
  // puts the window.
  int left = (desktopWidth - width) / 2;
  int top = (desktopHeight - height) / 2;
  windowedRect = {left, top, left + width, top + height};

  minimised = 0;
  // Set to the opposite of the wanted mode, otherwise SetFullScreen would return early and leave
  // the style and target rectangle unset. No window exists yet, so the call only prepares those
  // values and the cursor's visibility for CreateSdlWindow.
  fullScreenActive = fullScreen ? 0 : 1;
  if (!SetFullScreen(fullScreen != 0)) {
    Log().Error("Unable to switch screen mode");
    return false;
  }

  if (!CreateSdlWindow()) {
    Destroy();
    Log().Error("Unable to create window");
    return false;
  }
  if ((SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) == 0) {
    Destroy();
    Log().Error("Cannot get the Device Context");
    return false;
  }
  // The same pointer as the window, not a second resource. Once it is set, SetFullScreen reapplies
  // the swap interval after a switch.
  deviceContext = window;
  Log().Info("DC Created");
  // The pixel format is chosen and set as the window is made (SDL needs the format first).
  Log().Info("Pixel format found");
  Log().Info("Pixel format set");

  renderingContext = SDL_GL_CreateContext(window);
  if (renderingContext == nullptr) {
    Destroy();
    Log().Error("Unable to Create context");
    return false;
  }
  Log().Info("Context Created");
  if (!MakeCurrent()) {
    Destroy();
    return false;
  }
  Log().Info("GL rendering context made current");
  Log().BlankLine();

  // Needs the context made current above. On failure nothing is released here; Create calls
  // Destroy.
  if (!InitExtensions()) {
    Log().Error("Unable to initialize extgl");
    return false;
  }
  Log().Info("EXTGL initialized");
  ReportCapabilities();

  // The window was created hidden and is shown only now, when its context is ready to draw.
  SDL_ShowWindow(window);
  SDL_RaiseWindow(window);
  SDL_SetWindowInputFocus(window);
  SDL_DisableScreenSaver();  // kept off while the game runs

  Log().BlankLine();
  Log().Info("Window Created!");
  Log().BlankLine();
  Log().Info("Window Size: (%d, %d)", width, height);
  Log().Info("Color Buffer Bits (R, G, B, A): (%d, %d, %d, %d)", redBits, greenBits, blueBits,
             alphaBits);
  Log().Info("Depth Buffer Bits: %d", depthBits);
  Log().Info("Stencil Buffer Bits: %d", stencilBits);
  Log().BlankLine();
  return true;
}

// Makes the window with the first pixel format the driver offers; SDL picks the visual when
// the window is created, so the format is tried here.
bool GlWindow::CreateSdlWindow() {
  std::vector<DepthStencil> candidates = PixelFormatCandidates(depthBits, stencilBits);
  for (size_t i = 0; i < candidates.size(); ++i) {
    // Clears the attributes set for the candidate before, so each attempt starts from SDL's
    // defaults.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, static_cast<int>(candidates[i].depth));
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, static_cast<int>(candidates[i].stencil));
    SDL_GL_SetAttribute(SDL_GL_ACCUM_RED_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_GREEN_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_BLUE_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_ALPHA_SIZE, 0);
    // Position, size and style come from the SetFullScreen call made earlier in the creation
    // sequence.
    window = SDL_CreateWindow(title != nullptr ? title : "", targetRect.left, targetRect.top,
                              targetRect.Width(), targetRect.Height(),
                              SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | style);
    if (window != nullptr) break;
    // The last candidate has no successor to announce; its failure is reported by the caller.
    if (i + 1 < candidates.size()) {
      Log().Info(
          "Pixel format with %u depth and %u stencil bits not offered (%s), trying %u "
          "and %u",
          candidates[i].depth, candidates[i].stencil, SDL_GetError(), candidates[i + 1].depth,
          candidates[i + 1].stencil);
    }
  }
  if (window == nullptr) return false;
  SetWindowIcon(window);
  return true;
}

bool GlWindow::InitExtensions() {
  // A null string means GL cannot answer, as when no context is current.
  if (glGetString(GL_EXTENSIONS) == nullptr) return false;
  hasMultitexture = SDL_GL_ExtensionSupported("GL_ARB_multitexture") == SDL_TRUE;
  // Swap control counts as present when the driver takes an interval at all.
  hasSwapControl = SDL_GL_SetSwapInterval(SDL_GL_GetSwapInterval()) == 0;
  return true;
}

void GlWindow::ReportCapabilities() {
  // A null string becomes an empty one, because passing null to %s is undefined.
  auto text = [](GLenum name) {
    const GLubyte* value = glGetString(name);
    return value != nullptr ? reinterpret_cast<const char*>(value) : "";
  };
  auto integer = [](GLenum name) {
    // Starts at zero so that a name the driver rejects is logged as 0 instead of as garbage.
    GLint value[2] = {0, 0};
    glGetIntegerv(name, value);
    return value[0];
  };
  Log().Detail("OpenGL vendor: %s", text(GL_VENDOR));
  Log().Detail("OpenGL renderer: %s", text(GL_RENDERER));
  Log().Detail("OpenGL version: %s", text(GL_VERSION));
  Log().Detail("OpenGL extensions: %s", text(GL_EXTENSIONS));
  Log().Detail("OpenGL Maximum Client Attribute Stack Depth: %i",
               integer(GL_MAX_CLIENT_ATTRIB_STACK_DEPTH));
  Log().Detail("OpenGL Maximum Attribute Stack Depth: %i", integer(GL_MAX_ATTRIB_STACK_DEPTH));
  Log().Detail("OpenGL Maximum Clip Planes: %i", integer(GL_MAX_CLIP_PLANES));
  Log().Detail("OpenGL Maximum Evaluation Order: %i", integer(GL_MAX_EVAL_ORDER));
  Log().Detail("OpenGL Maximum Lights: %i", integer(GL_MAX_LIGHTS));
  Log().Detail("OpenGL Maximum Display List Recursion Level: %i", integer(GL_MAX_LIST_NESTING));
  Log().Detail("OpenGL Maximum Modelview Matrix Stack Depth: %i",
               integer(GL_MAX_MODELVIEW_STACK_DEPTH));
  Log().Detail("OpenGL Maximum Projection Matrix Stack Depth: %i",
               integer(GL_MAX_PROJECTION_STACK_DEPTH));
  Log().Detail("OpenGL Maximum Texture Matrix Stack Depth: %i",
               integer(GL_MAX_TEXTURE_STACK_DEPTH));
  int textureSize = integer(GL_MAX_TEXTURE_SIZE);
  Log().Detail("OpenGL Maximum Texture Size: %ix%i", textureSize, textureSize);
  // This query writes two values, width and height, so it needs an array of two.
  GLint viewport[2] = {0, 0};
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
  Log().Detail("OpenGL Maximum Viewport Size: %ix%i", viewport[0], viewport[1]);
  Log().Detail("OpenGL Maximum Selection Buffer Stack Depth: %i", integer(GL_MAX_NAME_STACK_DEPTH));
  Log().Detail("OpenGL Maximum Pixelmap Table: %i", integer(GL_MAX_PIXEL_MAP_TABLE));
  Log().Detail("OpenGL Recommended Index Elements: %i", integer(GL_MAX_ELEMENTS_INDICES));
  Log().Detail("OpenGL Recommended Vertex Elements: %i", integer(GL_MAX_ELEMENTS_VERTICES));
  // The unit count is asked for only when the extension is there, since the name belongs to it.
  if (hasMultitexture) {
    Log().Detail("OpenGL Maximum Texture Units: %i", integer(GL_MAX_TEXTURE_UNITS));
  } else {
    Log().Detail("OpenGL MultiTexture is NOT SUPPORTED");
  }
}

// Works both before and after the window exists. Without a window it only sets the target
// rectangle, style and cursor for the creation; with one it also switches the live window. Asking
// for the mode already active returns true without touching anything.
bool GlWindow::SetFullScreen(bool on) {
  Log().Info("Trying to switch fullscreen on window %i", on ? 1 : 0);
  if ((fullScreenActive != 0) == on) return true;
  fullScreenActive = on ? 1 : 0;

  if (on) {
    // The windowed place is kept before SDL moves the window; not when full screen returns
    // on activation (the window is minimised then).
    if (window != nullptr && fullScreen == 0) {
      SDL_GetWindowPosition(window, &windowedRect.left, &windowedRect.top);
      windowedRect.right = windowedRect.left + width;
      windowedRect.bottom = windowedRect.top + height;
    }
    if (window != nullptr) {
      SDL_DisplayMode mode{};
      mode.w = width;
      mode.h = height;
      mode.refresh_rate = refreshRate;
      // The display mode is set first because SDL takes it when it enters full screen. If either
      // call fails, fullScreen is cleared but the rest of the branch still runs.
      bool changed = SDL_SetWindowDisplayMode(window, &mode) == 0 &&
                     SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) == 0;
      if (!changed) fullScreen = 0;  // the switch goes on all the same
    }
    targetRect = {0, 0, width, height};
    style = kFullScreenStyle;
    SDL_ShowCursor(SDL_DISABLE);
  } else {
    if (window != nullptr && SDL_SetWindowFullscreen(window, 0) != 0) {
      Log().Error("Requested fullscreen switching back failed.");
      return false;
    }
    targetRect = windowedRect;
    style = kWindowedStyle;
    SDL_ShowCursor(SDL_ENABLE);
  }
  if (window == nullptr) return true;

  // Size and place are restored only after full screen has been left, from the rectangle saved on
  // the way in or computed at creation.
  if (!on) {
    SDL_SetWindowSize(window, targetRect.Width(), targetRect.Height());
    SDL_SetWindowPosition(window, targetRect.left, targetRect.top);
  }
  SDL_SetWindowAlwaysOnTop(window, on ? SDL_TRUE : SDL_FALSE);
  if (deviceContext == nullptr) {
    Log().Info("EXT_swap_control ignored");
  } else {
    ApplySwapInterval();
  }
  return true;
}

void GlWindow::ApplySwapInterval() {
  if (!hasSwapControl) return;
  // The driver's answer is passed on each time, so pacing follows what the driver accepts after a
  // mode switch.
  PaceFramesUnlessTheDriverWaits(SDL_GL_SetSwapInterval(swapInterval) == 0);
}

// The new value is stored first because both branches read it. Without swap control the driver is
// not asked, and the pacer is told that the interval was not taken.
void GlWindow::SetSwapInterval(uint8_t interval) {
  swapInterval = interval;
  if (hasSwapControl) {
    ApplySwapInterval();
  } else {
    PaceFramesUnlessTheDriverWaits(false);
  }
}

// The rate the window's display shows frames at now; the full-screen mode's rate where the
// display tells none.
int GlWindow::DisplayRefreshRate() const {
  SDL_DisplayMode mode{};
  // Without a window the index is -1, which leads to the stored refreshRate; that is 0 when no
  // listed mode matched the window's size.
  int display = window != nullptr ? SDL_GetWindowDisplayIndex(window) : -1;
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
    return mode.refresh_rate;
  }
  return refreshRate;
}

// Hands the pacer three facts: whether waiting is wanted at all (a non-zero interval), whether the
// driver took the interval, and the display's rate. The log line turns the period back into a
// rate, so 20 ms reads as 50 a second.
void GlWindow::PaceFramesUnlessTheDriverWaits(bool intervalTaken) {
  pacer.Configure(swapInterval != 0, intervalTaken, DisplayRefreshRate());
  if (pacer.Pacing()) {
    Log().Info("The display does not wait for its refresh: frames paced to %.0f a second",
               1000.0 / pacer.PeriodMs());
  }
}

namespace {

// The monotonic clock is used because changes to the system's time of day do not make it jump,
// which would upset the intervals between swaps.
double MonotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// Splits the time into whole seconds and nanoseconds: 1250.5 ms becomes 1 s and 250500000 ns. When
// a signal interrupts the sleep, nanosleep writes the remaining time back into span, so the loop
// sleeps only the rest.
void SleepMs(double milliseconds) {
  timespec span{};
  span.tv_sec = static_cast<time_t>(milliseconds / 1000.0);
  span.tv_nsec =
      static_cast<long>((milliseconds - static_cast<double>(span.tv_sec) * 1000.0) * 1e6);
  while (nanosleep(&span, &span) != 0 && errno == EINTR) {
  }
}

}  // namespace

bool GlWindow::MakeCurrent() {
  // Skips the switch when this context is already current on this window. Both are compared, since
  // a context can be current on another window.
  if (renderingContext != nullptr && SDL_GL_GetCurrentContext() == renderingContext &&
      SDL_GL_GetCurrentWindow() == window) {
    return true;
  }
  if (window == nullptr || SDL_GL_MakeCurrent(window, renderingContext) != 0) {
    Log().Error("Unable to make window the current context");
    return false;
  }
  return true;
}

void GlWindow::SwapBuffers() {
  if (window == nullptr) return;
  if (beforeNextSwap) {
    // The work is moved out and the field cleared before the call, so it runs once, and work that
    // sets a new beforeNextSwap has it kept for the following swap. It runs before the buffers are
    // exchanged, so it still sees the finished frame in the back buffer.
    const std::function<void()> work = std::move(beforeNextSwap);
    beforeNextSwap = nullptr;
    work();
  }
  SDL_GL_SwapWindow(window);
  ++swapCount;
  // Where the display's swap does not wait for the refresh, the wait is ours, as long.
  double sleepMs = pacer.AfterSwap(MonotonicMs());
  if (sleepMs > 0.0) SleepMs(sleepMs);
}

// Reads a single error, and reading it clears that flag in GL. A code absent from the table logs
// only the line with the label.
void GlWindow::ReportGlError(const char* label) {
  GLenum error = glGetError();
  if (error == GL_NO_ERROR) return;
  Log().Error("OpenGL Error (%s):", label);
  struct ErrorText {
    GLenum code;
    const char* name;
    const char* meaning;
  };
  static constexpr ErrorText kTexts[] = {
      {GL_INVALID_ENUM, "\tGL_INVALID_ENUM", "\tGLenum Argument out of range."},
      {GL_INVALID_VALUE, "\tGL_INVALID_VALUE", "\tNumeric Argument out of range."},
      {GL_INVALID_OPERATION, "\tGL_INVALID_OPERATION", "\tInvalid Operation in current state."},
      {GL_STACK_OVERFLOW, "\tGL_STACK_OVERFLOW", "\tStack Overflow."},
      {GL_STACK_UNDERFLOW, "\tGL_STACK_UNDERFLOW", "\tStack Underflow."},
      {GL_OUT_OF_MEMORY, "\tGL_OUT_OF_MEMORY", "\tOut of memory."},
  };
  for (const ErrorText& entry : kTexts) {
    if (entry.code != error) continue;
    Log().Error("%s", entry.name);
    Log().Error("%s", entry.meaning);
  }
}

// Releases in reverse order of dependency: full screen is left while window and context still
// exist, the context goes before its window, and the video subsystem goes last. Each pointer is
// nulled once released, so a second call after a failed creation frees nothing twice and only logs
// that there is no class to unregister.
void GlWindow::Destroy() {
  if (fullScreen != 0) SetFullScreen(false);
  Log().BlankLine();
  if (renderingContext != nullptr) {
    // The context is detached from the window before it is deleted; a failure to detach is logged
    // and the deletion goes on.
    if (SDL_GL_MakeCurrent(window, nullptr) == 0) {
      Log().Info("Rendering Context made non-current");
    } else {
      Log().Error("Unable to make the Rendering Context non-current");
    }
    SDL_GL_DeleteContext(renderingContext);
    Log().Info("Rendering context deleted");
    renderingContext = nullptr;
  }
  if (deviceContext != nullptr) {
    Log().Info("Device Context Released");
    deviceContext = nullptr;
  }
  if (window != nullptr) {
    SDL_DestroyWindow(window);
    Log().Info("Window Destroyed");
    window = nullptr;
  }
  // Drops work still waiting for a swap, so it cannot run against a window created later.
  beforeNextSwap = nullptr;
  gamepad.Stop();
  if (classRegistered) {
    if (arrowCursor != nullptr) SDL_FreeCursor(arrowCursor);
    arrowCursor = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    classRegistered = false;
    Log().Info("Window class unregistered");
  } else {
    Log().Error("Unable to unregister class");
  }
}
