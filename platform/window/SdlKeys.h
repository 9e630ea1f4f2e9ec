// The window's translation of SDL's key symbols into the codes of the game's key table.
#pragma once

#include <SDL_keycode.h>

#include "platform/input/VirtualKeys.h"

// The virtual-key code of an SDL key symbol (letters, digits, arrows, Space, Return, Escape,
// Home, End, Insert, Delete, Backspace, Tab, F1 to F12, backquote, plus, minus, either Alt, Ctrl
// or Shift), VirtualKey::None for others.
int VirtualKeyFromSdl(SDL_Keycode key);
