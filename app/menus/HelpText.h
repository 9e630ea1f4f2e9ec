// The help page's lines: the keyboard's keys as they are bound, the gamepad's, and what the HUD
// shows. A line starting with '#' is a heading; an empty line is a gap.
#pragma once

#include <string>
#include <vector>

#include "app/KeyBindings.h"

std::vector<std::string> HelpLines(const KeyBindings& keys);
