// The screens of the title and the menus, made through here so that no screen's file needs
// another's: each is a Screen in a file of its own.
#pragma once

#include <memory>
#include <string>

#include "app/Screen.h"
#include "app/screens/MenuContext.h"

std::unique_ptr<Screen> MakeTitleScreen(MenuContext& menus);
// The run's play: the pause, the help, the summary at each exit and the progress kept.
std::unique_ptr<Screen> MakeMenuPlayScreen(MenuContext& menus);
std::unique_ptr<Screen> MakePauseScreen(MenuContext& menus);
std::unique_ptr<Screen> MakeHelpScreen(MenuContext& menus);
std::unique_ptr<Screen> MakeOptionsScreen(MenuContext& menus);
// `fromPlay`: chosen from the pause, the play below goes on with the cave chosen; from the title,
// the play starts on it.
std::unique_ptr<Screen> MakeCaveChooserScreen(MenuContext& menus, bool fromPlay);
std::unique_ptr<Screen> MakeCaveSetsScreen(MenuContext& menus);
std::unique_ptr<Screen> MakeReplaysScreen(MenuContext& menus);
std::unique_ptr<Screen> MakeRecordsScreen(MenuContext& menus);
// New run: Explore, or an arcade run at the level chosen.
std::unique_ptr<Screen> MakeNewRunScreen(MenuContext& menus);
// The summary over the halted next cave, of the attempt that reached the exit.
std::unique_ptr<Screen> MakeSummaryScreen(MenuContext& menus);
