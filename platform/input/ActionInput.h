// The frame's actions, read from the key table and the gamepad through the action table: which
// are held, and the one-shot presses a screen takes. A press that made the screen change is used
// up until its key or button is released, so it cannot act again on the screen it led to.
#pragma once

#include <bitset>
#include <cstdint>
#include <vector>

#include "platform/input/Actions.h"

class ActionInput {
 public:
  // Reads and takes from `keyTable`, the 256-entry key table (set while a key is down and again
  // by its auto-repeat, cleared on release), which must outlive this object.
  explicit ActionInput(uint8_t* keyTable);

  // The keyboard's key of `action` becomes `key` alone (the pad's inputs stay), and `key` acts
  // for no other action but the menus' own: a rebinding of the moves, snap, restart or pause.
  void BindKey(Action action, int key);

  // The start of a frame, after the window's messages: `keysHeld` are the keys the keyboard holds
  // (256 entries; null: the key table says), `padHeld` the pad inputs held (kPadInputCount
  // entries; null: no pad). A pad input newly held is a press, like a key going down.
  void BeginFrame(const uint8_t* keysHeld, const uint8_t* padHeld);

  bool Held(Action action) const;  // some input of the action is down
  // A one-shot action: true when an input of it is down, which is then cleared (holding a key
  // repeats it at the key rate; a pad button acts once a press).
  bool Take(Action action);
  // The same for a game key: taken, but false while Ctrl is held (Ctrl+S is not S).
  bool TakeUnlessCtrl(Action action);
  bool KeyHeld(int code) const { return keyDown[code] != 0; }  // Shift, Control, ...
  uint8_t* KeyTable() { return keyDown; }  // the editor's own keys: digits, chords, text editing

  // The screen changed: every input of the actions taken this frame counts as up until the
  // keyboard or the pad lets it go.
  void UseUpTaken();
  bool UsedUp(int input) const { return usedUp[input] != 0; }

 private:
  bool Down(int input) const;
  void Clear(int input);
  bool PhysicallyHeld(int input, const uint8_t* keysHeld, const uint8_t* padHeld) const;

  uint8_t* keyDown;
  std::vector<ActionBinding> bindings;      // kActionBindings, as rebound
  uint8_t padDown[kPadInputCount] = {};     // the pad's own key table: set on a press
  uint8_t padWasHeld[kPadInputCount] = {};  // the pad as the last frame read it
  uint8_t usedUp[kInputCount] = {};
  std::bitset<kActionCount> taken;  // this frame's one-shot actions
};
