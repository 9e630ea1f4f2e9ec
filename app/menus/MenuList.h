// The navigation every menu shares, without a window: a list of entries with one chosen, moved
// by the arrows or the d-pad (round from the last to the first), Home and End to the first and the
// last, Return or the pad's A to take the chosen entry, Escape or the pad's B to go back, and the
// mouse pointing at and clicking an entry. Each screen's model says what its entries do.
#pragma once

#include <string>
#include <vector>

// A menu key of the frame, from the keyboard or the gamepad.
enum class MenuKey {
  Up,
  Down,
  Left,
  Right,
  First,   // Home
  Last,    // End
  Accept,  // Return, the pad's A
  Back,    // Escape, the pad's B
  Start,   // the pad's Start
};

// What a key did to the list.
struct MenuEvent {
  enum class Kind { None, Moved, Chosen, Back, Start, Left, Right };
  Kind kind = Kind::None;
  int index = -1;  // the chosen entry when it happened
  bool operator==(const MenuEvent&) const = default;
};

class MenuList {
 public:
  MenuList() = default;
  explicit MenuList(std::vector<std::string> labels, int chosen = 0);

  MenuEvent Press(MenuKey key);
  void Point(int index);       // the pointer rests on an entry: it becomes the chosen one
  MenuEvent Click(int index);  // a click on an entry takes it
  void Choose(int index);      // chosen by the screen (kept inside the list)
  void SetLabels(std::vector<std::string> labels);  // the chosen entry stays where it can

  int Chosen() const { return chosen_; }
  int Size() const { return static_cast<int>(labels_.size()); }
  const std::string& Label(int index) const { return labels_[index]; }
  const std::vector<std::string>& Labels() const { return labels_; }

 private:
  std::vector<std::string> labels_;
  int chosen_ = 0;
};
