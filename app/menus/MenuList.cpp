// The shared navigation of the menus.
#include "app/menus/MenuList.h"

#include <algorithm>
#include <utility>

// Keeps the labels and the chosen index, and answers keys and clicks with events that the owner
// acts on. Each change of `chosen_` wraps, clamps or is checked against Size(), so it is a valid
// index, or 0 while the list is empty.
MenuList::MenuList(std::vector<std::string> labels, int chosen) : labels_(std::move(labels)) {
  Choose(chosen);
}

void MenuList::Choose(int index) {
  chosen_ = labels_.empty() ? 0 : std::clamp(index, 0, Size() - 1);
}

void MenuList::SetLabels(std::vector<std::string> labels) {
  labels_ = std::move(labels);
  // Clamps again for the new length: entry 7 chosen, then three labels set, gives entry 2.
  Choose(chosen_);
}

MenuEvent MenuList::Press(MenuKey key) {
  using Kind = MenuEvent::Kind;
  // Without entries the % Size() below would divide by zero; Back and Start are still reported so
  // that the screen can be left.
  if (labels_.empty()) {
    if (key == MenuKey::Back) return {Kind::Back, -1};
    if (key == MenuKey::Start) return {Kind::Start, -1};
    return {};
  }
  switch (key) {
    case MenuKey::Up: chosen_ = (chosen_ + Size() - 1) % Size(); return {Kind::Moved, chosen_};
    case MenuKey::Down: chosen_ = (chosen_ + 1) % Size(); return {Kind::Moved, chosen_};
    case MenuKey::First: chosen_ = 0; return {Kind::Moved, chosen_};
    case MenuKey::Last: chosen_ = Size() - 1; return {Kind::Moved, chosen_};
    case MenuKey::Accept: return {Kind::Chosen, chosen_};
    case MenuKey::Back: return {Kind::Back, chosen_};
    case MenuKey::Start: return {Kind::Start, chosen_};
    case MenuKey::Left: return {Kind::Left, chosen_};
    case MenuKey::Right: return {Kind::Right, chosen_};
  }
  return {};
}

void MenuList::Point(int index) {
  // An index outside is ignored here, where Choose would clamp it.
  if (index >= 0 && index < Size()) chosen_ = index;
}

MenuEvent MenuList::Click(int index) {
  if (index < 0 || index >= Size()) return {};
  chosen_ = index;
  return {MenuEvent::Kind::Chosen, chosen_};
}
