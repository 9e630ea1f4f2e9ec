// The menus' keys of a frame, read from the frame's actions: the arrows or the d-pad and the left
// stick, Home and End, Return or the pad's A, Escape or the pad's B, the pad's Start.
#pragma once

#include <optional>

#include "app/menus/MenuList.h"
#include "platform/input/ActionInput.h"

// The first menu key pressed this frame, taken; none when no menu key was pressed.
std::optional<MenuKey> TakeMenuKey(ActionInput& actions);
