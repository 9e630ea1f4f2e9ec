// The menus' keys from the actions.
#include "app/menus/MenuKeys.h"

#include <utility>

// Turns the frame's menu actions into at most one MenuKey by trying them in a fixed order.
std::optional<MenuKey> TakeMenuKey(ActionInput& actions) {
  constexpr std::pair<Action, MenuKey> kKeys[] = {
      {Action::MenuUp, MenuKey::Up},         {Action::MenuDown, MenuKey::Down},
      {Action::MenuLeft, MenuKey::Left},     {Action::MenuRight, MenuKey::Right},
      {Action::MenuFirst, MenuKey::First},   {Action::MenuLast, MenuKey::Last},
      {Action::MenuAccept, MenuKey::Accept}, {Action::MenuBack, MenuKey::Back},
      {Action::MenuStart, MenuKey::Start},
  };
  // The table's order settles several presses in one frame: Up beats Accept, and the later actions
  // are left untaken.
  for (const auto& [action, key] : kKeys) {
    if (actions.Take(action)) return key;
  }
  return std::nullopt;
}
