// The panels' drawing pass: Dear ImGui's OpenGL 2 back end, with every piece of fixed-function
// state it draws with set by the pass and everything put back as it was found afterwards, so the
// cells, the HUD and the panels cannot leak state into each other, in either direction.
#pragma once

#include <imgui.h>

// Draws `data` (from ImGui::GetDrawData) over the bound framebuffer. Needs the back end's
// ImGui_ImplOpenGL2_Init on the current context.
void DrawUiPass(ImDrawData* data);
