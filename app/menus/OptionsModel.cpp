// The options' entries, their values as text and as settings, and the key capture.
#include "app/menus/OptionsModel.h"

#include <algorithm>

#include "platform/input/VirtualKeys.h"

namespace {

// Keeps the option values and changes them by menu keys, clicks and captured key codes. A row's
// index alone tells what it is: EntryKind maps it to a kind, on which the label, the value and
// Change all switch. Press and Click go through `list_` to Change; on a key row that sets
// `waitingForKey_`, and the next code given to KeyPressed is bound or refused. The caller learns
// of a new value from a Changed event and can read all of them as text from Settings.
constexpr int kFirstKeyEntry = 6;  // after sound, volume, full screen, resolution, vsync, HUD
constexpr int kVolumeStep = 10;

const char* OnOff(bool on) {
  return on ? "on" : "off";
}

}  // namespace

OptionsModel::OptionsModel(const OptionValues& values, std::vector<Mode> modes)
    : values_(values), modes_(std::move(modes)) {
  const Mode current{values.width, values.height};
  // The current size joins the list even when it is not among the given modes, so that Change can
  // find its place and step on from it.
  if (std::find(modes_.begin(), modes_.end(), current) == modes_.end()) modes_.push_back(current);
  // Sorted first, because std::unique drops only equal neighbours.
  std::sort(modes_.begin(), modes_.end());
  modes_.erase(std::unique(modes_.begin(), modes_.end()), modes_.end());
  // The fixed rows, one row for each bound action, and Back as the last. The empty labels give
  // `list_` its length, which the loop then goes by.
  std::vector<std::string> labels(kFirstKeyEntry + kBoundActionCount + 1);
  list_ = MenuList(labels);
  for (int i = 0; i < list_.Size(); ++i) labels[i] = EntryLabel(i);
  list_.SetLabels(labels);
}

OptionEntry OptionsModel::EntryKind(int index) const {
  // The cast needs the first OptionEntry values to stand in the order of the rows; a new fixed row
  // must change the enum and kFirstKeyEntry together.
  if (index < kFirstKeyEntry) return static_cast<OptionEntry>(index);
  if (index < kFirstKeyEntry + kBoundActionCount) return OptionEntry::Key;
  return OptionEntry::Back;
}

BoundAction OptionsModel::ActionOf(int index) const {
  // Holds for key rows only: index 6 is action 0, index 8 is action 2.
  return static_cast<BoundAction>(index - kFirstKeyEntry);
}

std::string OptionsModel::EntryLabel(int index) const {
  switch (EntryKind(index)) {
    case OptionEntry::Sound: return "Sound";
    case OptionEntry::Volume: return "Volume";
    case OptionEntry::FullScreen: return "Full screen";
    case OptionEntry::Resolution: return "Window size";
    case OptionEntry::Vsync: return "Vsync";
    case OptionEntry::HudSize: return "HUD size";
    case OptionEntry::Key: return BoundActionLabel(ActionOf(index));
    case OptionEntry::Back: return "Back";
  }
  return "";
}

std::string OptionsModel::EntryValue(int index) const {
  switch (EntryKind(index)) {
    case OptionEntry::Sound: return OnOff(values_.sound);
    case OptionEntry::Volume: return std::to_string(values_.volume) + "%";
    case OptionEntry::FullScreen: return OnOff(values_.fullScreen);
    case OptionEntry::Resolution:
      return std::to_string(values_.width) + "x" + std::to_string(values_.height);
    case OptionEntry::Vsync: return OnOff(values_.vsync);
    case OptionEntry::HudSize: return values_.hudAuto ? "grows with the window" : "small";
    case OptionEntry::Key:
      if (waitingForKey_ && list_.Chosen() == index) return "press a key";
      return KeyName(values_.keys.Key(ActionOf(index)));
    case OptionEntry::Back: return "";
  }
  return "";
}

// A `step` of 0 is Return or a click, -1 and +1 are Left and Right. The on/off rows flip whatever
// the step, and any call clears the last refusal message.
OptionsEvent OptionsModel::Change(int index, int step) {
  const OptionsEvent changed{OptionsEvent::Kind::Changed};
  message_.clear();
  switch (EntryKind(index)) {
    case OptionEntry::Sound: values_.sound = !values_.sound; return changed;
    case OptionEntry::Volume: {
      // From 100, Return makes 110 and so 0, while Right makes 110 and is clamped back to 100.
      int volume = values_.volume + (step == 0 ? kVolumeStep : step * kVolumeStep);
      if (step == 0 && volume > 100) volume = 0;  // Return goes round
      values_.volume = std::clamp(volume, 0, 100);
      return changed;
    }
    case OptionEntry::FullScreen: values_.fullScreen = !values_.fullScreen; return changed;
    case OptionEntry::Resolution: {
      const Mode current{values_.width, values_.height};
      const int count = static_cast<int>(modes_.size());
      int at = static_cast<int>(std::find(modes_.begin(), modes_.end(), current) - modes_.begin());
      // Return and Right go forward, Left goes back by adding count - 1: with 4 modes, from 0 to
      // (0 + 3) % 4 = 3.
      at = (at + (step < 0 ? count - 1 : 1)) % count;
      values_.width = modes_[at].first;
      values_.height = modes_[at].second;
      return changed;
    }
    case OptionEntry::Vsync: values_.vsync = !values_.vsync; return changed;
    case OptionEntry::HudSize: values_.hudAuto = !values_.hudAuto; return changed;
    case OptionEntry::Key:
      // Left and Right do not start the capture. No Changed is sent yet, as the binding is still
      // the old one.
      if (step == 0) waitingForKey_ = true;
      return {};
    case OptionEntry::Back:
      return step == 0 ? OptionsEvent{OptionsEvent::Kind::Back} : OptionsEvent{};
  }
  return {};
}

OptionsEvent OptionsModel::Press(MenuKey key) {
  // Moving is blocked during a capture, since KeyPressed takes the action from the chosen row.
  if (waitingForKey_) {
    if (key == MenuKey::Back) CancelKey();
    return {};
  }
  const MenuEvent event = list_.Press(key);
  switch (event.kind) {
    case MenuEvent::Kind::Chosen: return Change(event.index, 0);
    case MenuEvent::Kind::Left: return Change(event.index, -1);
    case MenuEvent::Kind::Right: return Change(event.index, +1);
    case MenuEvent::Kind::Back: return {OptionsEvent::Kind::Back};
    default: return {};
  }
}

OptionsEvent OptionsModel::Click(int index) {
  // Ended before the click moves the choice; otherwise the next key would be bound to the row just
  // clicked. A click on a key row starts a new capture through Change.
  if (waitingForKey_) CancelKey();
  const MenuEvent event = list_.Click(index);
  if (event.kind != MenuEvent::Kind::Chosen) return {};
  return Change(event.index, 0);
}

OptionsEvent OptionsModel::KeyPressed(int code) {
  if (!waitingForKey_) return {};
  const BoundAction action = ActionOf(list_.Chosen());
  // Escape stops waiting, unless it is the pause's key being chosen.
  if (code == VirtualKey::Escape && action != BoundAction::Pause) {
    CancelKey();
    return {};
  }
  // The capture ends even when the key is refused: the old binding stays, `message_` says why, and
  // the row must be taken again for another try.
  waitingForKey_ = false;
  message_ = BindingRefusal(values_.keys, action, code);
  if (!message_.empty()) return {};
  values_.keys.keys[static_cast<int>(action)] = code;
  return {OptionsEvent::Kind::Changed};
}

void OptionsModel::CancelKey() {
  waitingForKey_ = false;
}

ConfigSettings OptionsModel::Settings() const {
  ConfigSettings settings = {
      {"sound", values_.sound ? "1" : "0"},
      {"soundVolume", std::to_string(values_.volume)},
      {"fullscreen", values_.fullScreen ? "1" : "0"},
      {"resolution", std::to_string(values_.width) + "x" + std::to_string(values_.height)},
      {"vsync", values_.vsync ? "1" : "0"},
      {"hudScale", values_.hudAuto ? "auto" : "1"},
  };
  // Keys are stored by name, not by code, each under its action's own setting.
  for (int i = 0; i < kBoundActionCount; ++i) {
    const BoundAction action = static_cast<BoundAction>(i);
    settings.push_back({BoundActionConfigKey(action), KeyName(values_.keys.Key(action))});
  }
  return settings;
}
