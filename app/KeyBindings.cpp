// Key names, the default keys and the refusal rules of a binding.
#include "app/KeyBindings.h"

#include <cstdio>

#include "platform/input/VirtualKeys.h"

namespace {

// Translates between virtual-key codes and the key names that players read and write, and decides
// whether a key may be bound to an action. KeyName is the one source of names: it tries the table
// of special keys first, then generates letters, digits and F keys, and KeyFromName searches its
// results, so both directions agree. BindingRefusal rests on the same names, since a key without
// one is refused.
struct NamedKey {
  int code;
  const char* name;
};

constexpr NamedKey kNamedKeys[] = {
    {VirtualKey::Up, "Up"},           {VirtualKey::Down, "Down"},
    {VirtualKey::Left, "Left"},       {VirtualKey::Right, "Right"},
    {VirtualKey::Space, "Space"},     {VirtualKey::Return, "Return"},
    {VirtualKey::Escape, "Escape"},   {VirtualKey::Home, "Home"},
    {VirtualKey::End, "End"},         {VirtualKey::Insert, "Insert"},
    {VirtualKey::Delete, "Delete"},   {VirtualKey::Backspace, "Backspace"},
    {VirtualKey::Tab, "Tab"},         {VirtualKey::Shift, "Shift"},
    {VirtualKey::Control, "Control"}, {VirtualKey::Backquote, "Backquote"},
    {VirtualKey::Plus, "Plus"},       {VirtualKey::Minus, "Minus"},
};

// Letters, digits and F1 .. F12 are named by what is printed on them.
const char* GeneratedName(int code) {
  // One slot for each code, so a returned pointer stays valid and naming another key does not
  // overwrite it. Four bytes hold the longest name, "F12", and its terminator. The index has no
  // check here; KeyName lets only 1 .. 255 through.
  static char names[256][4];
  char* name = names[code];
  if (code >= VirtualKey::LetterA && code < VirtualKey::LetterA + 26) {
    std::snprintf(name, 4, "%c", 'A' + (code - VirtualKey::LetterA));
  } else if (code >= VirtualKey::Digit0 && code <= VirtualKey::Digit(9)) {
    std::snprintf(name, 4, "%c", '0' + (code - VirtualKey::Digit0));
  } else if (code >= VirtualKey::F1 && code <= VirtualKey::F12) {
    std::snprintf(name, 4, "F%d", 1 + code - VirtualKey::F1);
  } else {
    return "";
  }
  return name;
}

struct ActionText {
  const char* configKey;
  const char* label;
  int defaultKey;
};

// Indexed by the value of BoundAction, so the rows must stay in the order of that enum.
constexpr ActionText kActions[kBoundActionCount] = {
    {"keyUp", "Move up", VirtualKey::Up},
    {"keyDown", "Move down", VirtualKey::Down},
    {"keyLeft", "Move left", VirtualKey::Left},
    {"keyRight", "Move right", VirtualKey::Right},
    {"keySnap", "Snap", VirtualKey::Space},
    {"keyRestart", "Restart cave", VirtualKey::Letter('R')},
    {"keyPause", "Pause", VirtualKey::Escape},
};

}  // namespace

KeyBindings KeyBindings::Defaults() {
  KeyBindings bindings;
  for (int i = 0; i < kBoundActionCount; ++i) bindings.keys[i] = kActions[i].defaultKey;
  return bindings;
}

const char* BoundActionConfigKey(BoundAction action) {
  return kActions[static_cast<int>(action)].configKey;
}

const char* BoundActionLabel(BoundAction action) {
  return kActions[static_cast<int>(action)].label;
}

const char* KeyName(int code) {
  if (code <= 0 || code > 255) return "";
  for (const NamedKey& key : kNamedKeys) {
    if (key.code == code) return key.name;
  }
  return GeneratedName(code);
}

int KeyFromName(const std::string& name) {
  if (name.empty()) return VirtualKey::None;
  // The match is exact, so "space" finds nothing where "Space" does.
  for (int code = 1; code < 256; ++code) {
    if (name == KeyName(code)) return code;
  }
  return VirtualKey::None;
}

bool IsFixedKey(int code) {
  // F11 screenshot, Return (Alt+Enter, the level key and every menu's choice), F4 the editor,
  // H help, Ctrl (the editor's chords); the debug keys: F1 timing, F2 hero, Insert jewels, Z exit,
  // backquote overlay.
  constexpr int kFixed[] = {VirtualKey::F11,         VirtualKey::Return,  VirtualKey::F1 + 3,
                            VirtualKey::Letter('H'), VirtualKey::Control, VirtualKey::F1,
                            VirtualKey::F1 + 1,      VirtualKey::Insert,  VirtualKey::Letter('Z'),
                            VirtualKey::Backquote};
  for (int fixed : kFixed) {
    if (code == fixed) return true;
  }
  return false;
}

// The nameless key is refused first because the later messages begin with the name. The action's
// own current key is skipped, so choosing it again is accepted. With the default keys, Up for Snap
// gives "Up is already bound to Move up."
std::string BindingRefusal(const KeyBindings& bindings, BoundAction action, int code) {
  const char* name = KeyName(code);
  if (name[0] == '\0') return "That key cannot be bound.";
  if (IsFixedKey(code)) return std::string(name) + " has a fixed use and cannot be bound.";
  for (int i = 0; i < kBoundActionCount; ++i) {
    if (i != static_cast<int>(action) && bindings.keys[i] == code) {
      return std::string(name) + " is already bound to " +
             BoundActionLabel(static_cast<BoundAction>(i)) + ".";
    }
  }
  return "";
}
