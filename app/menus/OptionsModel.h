// The options without a window: sound on or off and its volume, full screen, the window's size
// (one of the display's modes), vsync, the HUD's size and the keys of the moves, snap, restart
// and pause. Left and right change a value, Return changes it too or, on a key, waits for the
// key to bind (refused with a message when the rules say no); Escape goes back. What the values
// become in "gx.cfg" is `Settings()`.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/ConfigRewrite.h"
#include "app/KeyBindings.h"
#include "app/menus/MenuList.h"

struct OptionValues {
  bool sound = true;
  int volume = 80;  // percent
  bool fullScreen = false;
  int width = 1024, height = 768;  // the window's client size
  bool vsync = true;
  bool hudAuto = true;
  KeyBindings keys = KeyBindings::Defaults();
  bool operator==(const OptionValues&) const = default;
};

enum class OptionEntry { Sound, Volume, FullScreen, Resolution, Vsync, HudSize, Key, Back };

struct OptionsEvent {
  enum class Kind { None, Changed, Back };
  Kind kind = Kind::None;
};

class OptionsModel {
 public:
  using Mode = std::pair<int, int>;  // width, height

  // `modes`: the display's sizes, any order; the current size is added when it is not one.
  OptionsModel(const OptionValues& values, std::vector<Mode> modes);

  OptionsEvent Press(MenuKey key);
  OptionsEvent Click(int index);  // as Return on the entry
  // While `WaitingForKey()`: the key the player pressed (a virtual-key code).
  OptionsEvent KeyPressed(int code);
  void CancelKey();  // the pad's B or a click elsewhere stops waiting

  bool WaitingForKey() const { return waitingForKey_; }
  const std::string& Message() const { return message_; }  // a refusal, or ""
  const OptionValues& Values() const { return values_; }
  MenuList& List() { return list_; }

  int Entries() const { return list_.Size(); }
  OptionEntry EntryKind(int index) const;
  std::string EntryLabel(int index) const;
  std::string EntryValue(int index) const;

  ConfigSettings Settings() const;  // every value as its gx.cfg key and text

 private:
  OptionsEvent Change(int index, int step);  // step -1, +1, or 0 for Return
  BoundAction ActionOf(int index) const;

  OptionValues values_;
  std::vector<Mode> modes_;
  MenuList list_;
  bool waitingForKey_ = false;
  std::string message_;
};
