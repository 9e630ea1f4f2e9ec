// The gamepad's navigation of the panels, from the game's own pads: Dear ImGui's SDL back end
// would open pad 0 itself every frame and never close it, so the panels read the pads the
// window already keeps.
#pragma once

#include <imgui.h>

#include "platform/window/Gamepad.h"

// Writes Dear ImGui's navigation inputs (0 or 1 for a button, 0 .. 1 for the stick past its dead
// zone) from the pads' buttons and left stick: the d-pad and the stick move, A activates, B
// cancels, X opens the menu, Y types, the shoulders step the focus and tweak slow and fast.
// Every input is written, so `nav` needs no clearing first.
void WritePadNavigation(const Gamepad::Reading& pad, float nav[ImGuiNavInput_COUNT]);
