// Watching a replay file, a kept one or one another player gave (`gravlox --replay FILE`): its
// set is found as replay-check finds it and played from now on, then the replay is watched.
#pragma once

#include <string>

#include "app/screens/MenuContext.h"

// False, with `why` a sentence for the player (and a line in the log), when it cannot be watched.
bool WatchGivenReplay(MenuContext& menus, const std::string& path, std::string* why);
