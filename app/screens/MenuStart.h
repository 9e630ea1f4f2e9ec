// The game with `menu = 1`: the menus' shared pieces made, the player's settings of the menus
// applied (the keys, the HUD's size), the run's progress read, and the first screen: the title,
// or with `--replay FILE` the title with the replay being watched over it.
#pragma once

#include <memory>

#include "app/ScreenStack.h"
#include "app/screens/MenuContext.h"

// `world` and `actions` outlive what this returns. The cave set is in the world already; no
// attempt is running yet (the title records nothing).
std::unique_ptr<MenuContext> StartMenus(GameWorld& world, ActionInput& actions,
                                        const GameOptions& options, ScreenStack& screens);
