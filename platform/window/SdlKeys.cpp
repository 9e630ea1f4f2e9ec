// SDL key symbols to the game's virtual-key codes.
#include "platform/window/SdlKeys.h"

// Runs of consecutive symbols map by their offset from the first one, the rest one by one. The
// result depends on the symbol alone, so a key's release clears the same key table entry its press
// set.
int VirtualKeyFromSdl(SDL_Keycode key) {
  // SDLK_d is 3 past SDLK_a and gives LetterA + 3, so the target codes must be consecutive too.
  if (key >= SDLK_a && key <= SDLK_z) return VirtualKey::LetterA + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return VirtualKey::Digit0 + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return VirtualKey::F1 + (key - SDLK_F1);
  switch (key) {
    case SDLK_LEFT: return VirtualKey::Left;
    case SDLK_UP: return VirtualKey::Up;
    case SDLK_RIGHT: return VirtualKey::Right;
    case SDLK_DOWN: return VirtualKey::Down;
    case SDLK_SPACE: return VirtualKey::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VirtualKey::Return;
    case SDLK_ESCAPE: return VirtualKey::Escape;
    case SDLK_HOME: return VirtualKey::Home;
    case SDLK_END: return VirtualKey::End;
    case SDLK_INSERT: return VirtualKey::Insert;
    case SDLK_BACKQUOTE: return VirtualKey::Backquote;
    // SDL names a key by its unshifted symbol, so a plus typed as Shift and equals arrives as
    // SDLK_EQUALS.
    case SDLK_EQUALS:
    case SDLK_PLUS: return VirtualKey::Plus;
    case SDLK_MINUS: return VirtualKey::Minus;
    case SDLK_DELETE: return VirtualKey::Delete;
    case SDLK_BACKSPACE: return VirtualKey::Backspace;
    case SDLK_TAB: return VirtualKey::Tab;
    case SDLK_LALT:
    case SDLK_RALT: return VirtualKey::Alt;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VirtualKey::Control;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VirtualKey::Shift;
    // HandleKey drops None before it indexes the key table.
    default: return VirtualKey::None;
  }
}
