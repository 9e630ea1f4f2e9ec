// The keys a player may choose for the moves, snap, restart and pause: their names in "gx.cfg",
// today's keys as the defaults, and the rules that refuse a key bound twice or over a key whose
// meaning is fixed.
#pragma once

#include <array>
#include <string>

enum class BoundAction { Up, Down, Left, Right, Snap, Restart, Pause, Count };
constexpr int kBoundActionCount = static_cast<int>(BoundAction::Count);

struct KeyBindings {
  std::array<int, kBoundActionCount> keys{};  // virtual-key codes, one per action

  static KeyBindings Defaults();  // the arrows, Space, R and Escape
  int Key(BoundAction action) const { return keys[static_cast<int>(action)]; }
  bool operator==(const KeyBindings&) const = default;
};

const char* BoundActionConfigKey(BoundAction action);  // "keyUp", "keySnap", ...
const char* BoundActionLabel(BoundAction action);      // "Move up", "Snap", ... for the panels

// The name of a key as "gx.cfg" and the panels write it ("Up", "Space", "R", "F5", "Plus");
// "" for a code without a name.
const char* KeyName(int code);
// The code of a key name, case as written by KeyName; VirtualKey::None for an unknown name.
int KeyFromName(const std::string& name);

// Why `code` cannot be bound to `action` with the other bindings as they are: "" when it can.
// A key already bound to another action, and the keys whose meaning is fixed (F11, Alt+Enter,
// F4, H, the debug keys), are refused.
std::string BindingRefusal(const KeyBindings& bindings, BoundAction action, int code);
// True for a key no action may take.
bool IsFixedKey(int code);
