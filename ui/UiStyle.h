// The panels' look: the cave's colours (the night-blue rock, the earth's browns, the amber of a
// lit lamp, the jewels' cyan) and sizes for the screen, with type that reads at 1280x720.
#pragma once

#include <imgui.h>

// The factor of the type and the sizes for a screen of `width` x `height` pixels: 1 at 1280x720,
// growing with the smaller of the two ratios, never under 0.75.
float UiScaleFor(int width, int height);
constexpr float kUiFontPixels = 20.0f;  // the type's height at a factor of 1

// Sets every colour and size of `style` for the factor `scale`, from the library's defaults.
void ApplyCaveStyle(ImGuiStyle& style, float scale);
