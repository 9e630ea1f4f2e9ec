// Actions from the key table and the pad: presses, holds, and the presses a screen change uses up.
#include "platform/input/ActionInput.h"

#include <iterator>

namespace {

size_t Index(Action action) {
  return static_cast<size_t>(action);
}

// The menus keep their keys whatever the moves are bound to.
bool IsMenuAction(Action action) {
  return action >= Action::MenuUp && action <= Action::MenuStart;
}

}  // namespace

ActionInput::ActionInput(uint8_t* keyTable)
    : keyDown(keyTable), bindings(std::begin(kActionBindings), std::end(kActionBindings)) {}

void ActionInput::BindKey(Action action, int key) {
  std::erase_if(bindings, [&](const ActionBinding& binding) {
    const bool keyboard = binding.input < kPadInputBase;
    return keyboard &&
           (binding.action == action || (binding.input == key && !IsMenuAction(binding.action)));
  });
  bindings.push_back({action, key});
}

bool ActionInput::Down(int input) const {
  if (usedUp[input]) return false;
  return input < kPadInputBase ? keyDown[input] != 0 : padDown[input - kPadInputBase] != 0;
}

void ActionInput::Clear(int input) {
  if (input < kPadInputBase) {
    keyDown[input] = 0;
  } else {
    padDown[input - kPadInputBase] = 0;
  }
}

bool ActionInput::PhysicallyHeld(int input, const uint8_t* keysHeld, const uint8_t* padHeld) const {
  if (input < kPadInputBase) return (keysHeld != nullptr ? keysHeld : keyDown)[input] != 0;
  return padHeld != nullptr && padHeld[input - kPadInputBase] != 0;
}

void ActionInput::BeginFrame(const uint8_t* keysHeld, const uint8_t* padHeld) {
  for (size_t i = 0; i < kPadInputCount; ++i) {
    const uint8_t held = padHeld != nullptr ? padHeld[i] : 0;
    if (held && !padWasHeld[i]) padDown[i] = 1;
    if (!held) padDown[i] = 0;
    padWasHeld[i] = held;
  }
  for (int input = 0; input < kInputCount; ++input) {
    if (!usedUp[input]) continue;
    if (PhysicallyHeld(input, keysHeld, padHeld)) {
      Clear(input);  // the key's auto-repeat sets it again meanwhile
    } else {
      usedUp[input] = 0;
    }
  }
  taken.reset();
}

bool ActionInput::Held(Action action) const {
  for (const ActionBinding& binding : bindings) {
    if (binding.action == action && Down(binding.input)) return true;
  }
  return false;
}

bool ActionInput::Take(Action action) {
  bool down = false;
  for (const ActionBinding& binding : bindings) {
    if (binding.action != action || !Down(binding.input)) continue;
    Clear(binding.input);
    down = true;
  }
  if (down) taken.set(Index(action));
  return down;
}

// A key pressed together with Ctrl is a chord for the editor, never the plain game key.
bool ActionInput::TakeUnlessCtrl(Action action) {
  if (!Take(action)) return false;
  return !keyDown[VirtualKey::Control];
}

void ActionInput::UseUpTaken() {
  for (const ActionBinding& binding : bindings) {
    if (!taken.test(Index(binding.action))) continue;
    usedUp[binding.input] = 1;
    Clear(binding.input);
  }
  taken.reset();
}
