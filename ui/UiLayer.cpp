// The Dear ImGui context's set-up, frames and shutdown.
#include "ui/UiLayer.h"

#include <GL/gl.h>
#include <SDL.h>
#include <backends/imgui_impl_opengl2.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui_freetype.h>

#include <cmath>

#include "platform/core/Logger.h"
#include "platform/core/SafeFile.h"
#include "platform/window/ClientPointer.h"
#include "ui/PadNavigation.h"
#include "ui/UiPass.h"
#include "ui/UiStyle.h"

namespace {

constexpr size_t kMaxFontBytes = 32u << 20;  // a TrueType file larger than this is not ours

// Font uploads set the pixel unpacking and bind textures; the frame's state stays as it was.
template <typename Work>
void KeepingUploadState(Work work) {
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPushAttrib(GL_TEXTURE_BIT);
  work();
  glPopAttrib();
  glPopClientAttrib();
}

}  // namespace

bool UiLayer::Start(SDL_Window* sdlWindow, void* glContext, const std::string& fontFile) {
  if (Started()) return true;
  IMGUI_CHECKVERSION();
  context = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini in the player's folder
  io.LogFilename = nullptr;
  // The game shows and hides the pointer itself (full screen hides it); the pads are opened by
  // the window's own gamepad code, so the back end must not open one (see BeginFrame).
  io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
  io.ConfigFlags &= ~ImGuiConfigFlags_NavEnableGamepad;
  if (!ImGui_ImplSDL2_InitForOpenGL(sdlWindow, glContext)) {
    Logger::Instance().Error("The panels cannot start on this window (SDL back end)");
    ImGui::DestroyContext(context);
    context = nullptr;
    return false;
  }
  if (!ImGui_ImplOpenGL2_Init()) {
    Logger::Instance().Error("The panels cannot start on this window (OpenGL back end)");
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context);
    context = nullptr;
    return false;
  }
  window = sdlWindow;
  if (!ReadWholeFile(fontFile, &fontBytes, kMaxFontBytes) || fontBytes.empty()) {
    fontBytes.clear();
    Logger::Instance().Error("The panels' font \"%s\" cannot be read: they use a plain one",
                             fontFile.c_str());
  }
  scale = 0.0f;
  return true;
}

void UiLayer::Stop() {
  if (!Started()) return;
  if (frameOpen) ImGui::EndFrame();
  frameOpen = false;
  if (SDL_IsTextInputActive() == SDL_TRUE) SDL_StopTextInput();
  ImGui_ImplOpenGL2_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext(context);
  context = nullptr;
  window = nullptr;
  fontBytes.clear();
}

void UiLayer::ProcessEvent(const SDL_Event& event) {
  if (Started()) ImGui_ImplSDL2_ProcessEvent(&event);
}

void UiLayer::BuildFont(float pixels) {
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  atlas.Clear();
  atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
  atlas.FontBuilderFlags = ImGuiFreeTypeBuilderFlags_LightHinting;
  if (fontBytes.empty()) {
    ImFontConfig config;
    config.SizePixels = std::round(pixels);
    atlas.AddFontDefault(&config);
    return;
  }
  ImFontConfig config;
  config.FontDataOwnedByAtlas = false;  // fontBytes lives as long as the atlas
  // Latin with its accents, and the arrows and marks the panels use.
  static const ImWchar kRanges[] = {0x0020, 0x024F, 0x2190, 0x21FF, 0x2500,
                                    0x25FF, 0x2700, 0x27BF, 0};
  atlas.AddFontFromMemoryTTF(fontBytes.data(), static_cast<int>(fontBytes.size()),
                             std::round(pixels), &config, kRanges);
}

// What the panels are drawn into, asked of the system every frame: SDL's own size is the full-
// screen mode asked for even where no window manager resized the window to it.
void UiLayer::MeasureDrawable() {
  int width = 0, height = 0;
  ReadClientSize(window, width, height);
  if (width <= 0 || height <= 0) return;  // minimised: keep the last size
  drawable = ImVec2(static_cast<float>(width), static_cast<float>(height));
}

void UiLayer::FitToWindow() {
  MeasureDrawable();
  const int width = static_cast<int>(drawable.x), height = static_cast<int>(drawable.y);
  if (width <= 0 || height <= 0) return;
  const float wanted = UiScaleFor(width, height);
  if (wanted == scale) return;
  scale = wanted;
  ApplyCaveStyle(ImGui::GetStyle(), scale);
  KeepingUploadState([this] {
    ImGui_ImplOpenGL2_DestroyFontsTexture();
    BuildFont(kUiFontPixels * scale);
    ImGui_ImplOpenGL2_CreateFontsTexture();
  });
}

void UiLayer::BeginFrame(const Gamepad* pads, const ImVec2* pointer) {
  if (!Started()) return;
  if (frameOpen) ImGui::EndFrame();
  FitToWindow();
  ImGuiIO& io = ImGui::GetIO();
  // With gamepad navigation on, the back end opens pad 0 in its NewFrame and never closes it:
  // the flag is on only between its NewFrame and ours, with the inputs read from our pads.
  io.ConfigFlags &= ~ImGuiConfigFlags_NavEnableGamepad;
  KeepingUploadState([] { ImGui_ImplOpenGL2_NewFrame(); });
  ImGui_ImplSDL2_NewFrame();
  if (drawable.x > 0.0f && drawable.y > 0.0f) {
    io.DisplaySize = drawable;
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
  }
  if (pointer != nullptr) io.MousePos = *pointer;
  if (pads != nullptr && pads->PadCount() > 0) {
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableGamepad;
    io.BackendFlags |= ImGuiBackendFlags_HasGamepad;
    WritePadNavigation(pads->Read(), io.NavInputs);
  } else {
    io.BackendFlags &= ~ImGuiBackendFlags_HasGamepad;
  }
  ImGui::NewFrame();
  frameOpen = true;
}

void UiLayer::EndFrame() {
  if (!Started() || !frameOpen) return;
  ImGui::Render();
  frameOpen = false;
  DrawUiPass(ImGui::GetDrawData());
  KeepTextInput();
}

// SDL's text input turns on an input method and key repeat as text: only while a field types.
void UiLayer::KeepTextInput() {
  const bool wanted = ImGui::GetIO().WantTextInput;
  if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) return;
  if (wanted) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

bool UiLayer::WantsMouse() const {
  return Started() && ImGui::GetIO().WantCaptureMouse;
}
bool UiLayer::WantsKeyboard() const {
  return Started() && ImGui::GetIO().WantCaptureKeyboard;
}
bool UiLayer::WantsText() const {
  return Started() && ImGui::GetIO().WantTextInput;
}
