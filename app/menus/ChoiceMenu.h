// A menu whose entries each stand for one choice of the screen (the title's, the pause menu's):
// Return, the pad's A or a click takes the chosen entry's choice; Escape or the pad's B, and the
// pad's Start, take the choices the screen gives them (Start without one takes the chosen entry).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/menus/MenuList.h"

template <typename Choice>
class ChoiceMenu {
 public:
  struct Entry {
    Choice choice;
    std::string label;
  };

  ChoiceMenu(std::vector<Entry> entries, std::optional<Choice> onBack,
             std::optional<Choice> onStart)
      : entries_(std::move(entries)), onBack_(onBack), onStart_(onStart) {
    std::vector<std::string> labels;
    for (const Entry& entry : entries_) labels.push_back(entry.label);
    list_ = MenuList(std::move(labels));
  }

  // The choice a key makes, or none (the chosen entry may have moved).
  std::optional<Choice> Press(MenuKey key) { return Take(list_.Press(key)); }
  std::optional<Choice> Click(int index) { return Take(list_.Click(index)); }

  MenuList& List() { return list_; }
  const MenuList& List() const { return list_; }
  Choice ChosenChoice() const { return entries_[list_.Chosen()].choice; }
  int IndexOf(Choice choice) const {
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].choice == choice) return static_cast<int>(i);
    }
    return -1;
  }

 private:
  std::optional<Choice> Take(MenuEvent event) {
    switch (event.kind) {
      case MenuEvent::Kind::Chosen: return entries_[event.index].choice;
      case MenuEvent::Kind::Back: return onBack_;  // none: Escape does nothing here
      case MenuEvent::Kind::Start:
        if (onStart_ || event.index < 0) return onStart_;
        return entries_[event.index].choice;
      default: return std::nullopt;
    }
  }

  std::vector<Entry> entries_;
  std::optional<Choice> onBack_, onStart_;
  MenuList list_;
};
