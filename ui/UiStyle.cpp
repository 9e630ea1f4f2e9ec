// The panels' colours and sizes.
#include "ui/UiStyle.h"

#include <algorithm>

namespace {

// Holds the palette and turns a window size into a complete Dear ImGui style. UiLayer::FitToWindow
// asks UiScaleFor for the factor and, when it differs from the last one, has ApplyCaveStyle
// rebuild the style and then rebuilds the font at the same factor, so type and spacing grow
// together. Sizes are written for a factor of 1 and multiplied at the end; colours do not depend
// on the factor.
const ImVec4 kRock{0.05f, 0.06f, 0.10f, 0.94f};  // the background behind the cave
const ImVec4 kRockLight{0.14f, 0.17f, 0.25f, 1.0f};
const ImVec4 kRockLighter{0.22f, 0.27f, 0.38f, 1.0f};
const ImVec4 kRockLit{0.30f, 0.36f, 0.50f, 1.0f};
const ImVec4 kEarth{0.45f, 0.33f, 0.20f, 0.80f};
const ImVec4 kEarthDark{0.28f, 0.19f, 0.11f, 1.0f};
const ImVec4 kAmber{0.80f, 0.58f, 0.16f, 1.0f};
const ImVec4 kAmberDim{0.55f, 0.40f, 0.14f, 0.90f};
const ImVec4 kJewel{0.40f, 0.85f, 0.95f, 1.0f};
const ImVec4 kJewelBright{0.65f, 0.97f, 1.0f, 1.0f};
const ImVec4 kText{0.92f, 0.94f, 1.0f, 1.0f};
const ImVec4 kTextDim{0.55f, 0.58f, 0.66f, 1.0f};

}  // namespace

float UiScaleFor(int width, int height) {
  const float byHeight = static_cast<float>(height) / 720.0f;
  const float byWidth = static_cast<float>(width) / 1280.0f;
  // The smaller ratio wins so that the panels fit both ways: 1920x720 gives min(1.0, 1.5) = 1. The
  // floor keeps type legible: 640x480 would give 0.5 but gets 0.75, so below 960x540 panels take a
  // larger share of the window.
  return std::max(0.75f, std::min(byHeight, byWidth));
}

void ApplyCaveStyle(ImGuiStyle& style, float scale) {
  // Starting afresh keeps scaling from piling up: a padding of 10 at factor 1.5 becomes 15, and a
  // second call without this reset would scale that 15 again. It also discards anything set on the
  // style elsewhere.
  style = ImGuiStyle();
  style.WindowRounding = 4.0f;
  style.ChildRounding = 3.0f;
  style.FrameRounding = 3.0f;
  style.GrabRounding = 3.0f;
  style.PopupRounding = 3.0f;
  style.WindowBorderSize = 1.0f;
  style.FrameBorderSize = 0.0f;
  style.WindowPadding = ImVec2(10.0f, 8.0f);
  style.FramePadding = ImVec2(8.0f, 4.0f);
  style.ItemSpacing = ImVec2(8.0f, 6.0f);
  style.ItemInnerSpacing = ImVec2(6.0f, 4.0f);
  style.ScrollbarSize = 16.0f;
  style.GrabMinSize = 12.0f;

  // Points into the style itself, so the assignments take effect at once; an entry not listed
  // keeps the library's default colour.
  ImVec4* c = style.Colors;
  c[ImGuiCol_Text] = kText;
  c[ImGuiCol_TextDisabled] = kTextDim;
  c[ImGuiCol_WindowBg] = kRock;
  // Fully transparent, so a child area shows its window's background instead of darkening it with
  // a second layer.
  c[ImGuiCol_ChildBg] = ImVec4(0.0f, 0.0f, 0.0f, 0.0f);
  c[ImGuiCol_PopupBg] = ImVec4(0.07f, 0.08f, 0.13f, 0.97f);
  c[ImGuiCol_Border] = kEarth;
  c[ImGuiCol_BorderShadow] = ImVec4(0.0f, 0.0f, 0.0f, 0.0f);
  c[ImGuiCol_FrameBg] = kRockLight;
  c[ImGuiCol_FrameBgHovered] = kRockLighter;
  c[ImGuiCol_FrameBgActive] = kRockLit;
  c[ImGuiCol_TitleBg] = kEarthDark;
  c[ImGuiCol_TitleBgActive] = kEarthDark;
  c[ImGuiCol_TitleBgCollapsed] = kEarthDark;
  c[ImGuiCol_MenuBarBg] = kRockLight;
  c[ImGuiCol_ScrollbarBg] = ImVec4(0.03f, 0.04f, 0.07f, 0.8f);
  c[ImGuiCol_ScrollbarGrab] = kRockLighter;
  c[ImGuiCol_ScrollbarGrabHovered] = kRockLit;
  c[ImGuiCol_ScrollbarGrabActive] = kAmberDim;
  c[ImGuiCol_CheckMark] = kJewel;
  c[ImGuiCol_SliderGrab] = kJewel;
  c[ImGuiCol_SliderGrabActive] = kJewelBright;
  c[ImGuiCol_Button] = kRockLighter;
  c[ImGuiCol_ButtonHovered] = kAmberDim;
  c[ImGuiCol_ButtonActive] = kAmber;
  c[ImGuiCol_Header] = kAmberDim;
  c[ImGuiCol_HeaderHovered] = ImVec4(0.62f, 0.45f, 0.15f, 0.95f);
  c[ImGuiCol_HeaderActive] = kAmber;
  c[ImGuiCol_Separator] = kEarth;
  c[ImGuiCol_SeparatorHovered] = kAmberDim;
  c[ImGuiCol_SeparatorActive] = kAmber;
  c[ImGuiCol_ResizeGrip] = kEarth;
  c[ImGuiCol_ResizeGripHovered] = kAmberDim;
  c[ImGuiCol_ResizeGripActive] = kAmber;
  c[ImGuiCol_Tab] = kRockLight;
  c[ImGuiCol_TabHovered] = kAmberDim;
  c[ImGuiCol_TabActive] = kAmber;
  c[ImGuiCol_PlotLines] = kJewel;
  c[ImGuiCol_PlotLinesHovered] = kJewelBright;
  c[ImGuiCol_PlotHistogram] = kAmber;
  c[ImGuiCol_PlotHistogramHovered] = kJewel;
  c[ImGuiCol_TableHeaderBg] = kEarthDark;
  c[ImGuiCol_TableBorderStrong] = kEarth;
  c[ImGuiCol_TableBorderLight] = ImVec4(0.25f, 0.20f, 0.15f, 0.6f);
  c[ImGuiCol_TableRowBg] = ImVec4(0.0f, 0.0f, 0.0f, 0.0f);
  // White at 4% opacity lightens every other row slightly, whatever colour lies beneath.
  c[ImGuiCol_TableRowBgAlt] = ImVec4(1.0f, 1.0f, 1.0f, 0.04f);
  // The jewel colour at low opacity, so selected text stays readable.
  c[ImGuiCol_TextSelectedBg] = ImVec4(0.40f, 0.85f, 0.95f, 0.35f);
  c[ImGuiCol_DragDropTarget] = kJewel;
  c[ImGuiCol_NavHighlight] = kJewel;
  c[ImGuiCol_NavWindowingHighlight] = kJewelBright;
  c[ImGuiCol_NavWindowingDimBg] = ImVec4(0.0f, 0.0f, 0.0f, 0.5f);
  c[ImGuiCol_ModalWindowDimBg] = ImVec4(0.0f, 0.0f, 0.0f, 0.55f);

  // Must come after the sizes above, since it multiplies what is stored at that moment. The
  // library rounds the results down to whole pixels: a rounding of 3 at factor 1.5 is 4, not 4.5.
  style.ScaleAllSizes(scale);
}
