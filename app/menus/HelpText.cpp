// The help page's text.
#include "app/menus/HelpText.h"

namespace {

// Builds the help page's lines. The keys a player can bind are looked up in `keys` at each call,
// so the text follows the current bindings, while the other keys are written into the text itself
// and must be changed here by hand when those shortcuts change.
std::string Key(const KeyBindings& keys, BoundAction action) {
  return KeyName(keys.Key(action));
}

}  // namespace

std::vector<std::string> HelpLines(const KeyBindings& keys) {
  // Joined in the order up, left, down, right, so keys named W, A, S and D read "W A S D".
  const std::string moves = Key(keys, BoundAction::Up) + " " + Key(keys, BoundAction::Left) + " " +
                            Key(keys, BoundAction::Down) + " " + Key(keys, BoundAction::Right);
  return {
      "#Keyboard",
      moves + ": move Tunko (the newest key wins)",
      Key(keys, BoundAction::Snap) + " with a move: dig, collect or push without moving",
      Key(keys, BoundAction::Restart) + ": restart the cave",
      Key(keys, BoundAction::Pause) + ": pause and the menu",
      "H: this help    M: sound off or on    + - Home: zoom",
      "D: watch the stored solution (Shift+D: your best replay); a move takes over",
      "F11: screenshot    Alt+Enter: full screen    F4: the cave editor",
      "",
      "#Gamepad",
      "D-pad or left stick: move    A: snap    Y: sound off or on",
      "Start: pause    In the menus: d-pad to choose, A to take, B to go back",
      "",
      "#The HUD",
      "JEWELS: collected / needed; the count turns red once the exit is open",
      "SCORE: the run's score    CAVE: cave and level    TIME: what is left",
      "Init/Extra: the score of a jewel up to the number needed, and after it",
      "Collect the jewels, then leave through the exit; the background flashes when it opens.",
  };
}
