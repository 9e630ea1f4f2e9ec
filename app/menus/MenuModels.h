// The menus of the title, the pause and the summary as choice menus: their entries in their
// order, and what Escape, the pad's B and the pad's Start do on each.
#pragma once

#include <vector>

#include "app/menus/ChoiceMenu.h"

enum class TitleChoice {
  Continue,
  NewRun,
  ChooseCave,
  CaveSets,
  Replays,
  Records,
  Options,
  Help,
  Quit
};

// Continue comes first, and is chosen, only when there is progress to continue. Escape and the
// pad's B quit the game; the pad's Start takes the chosen entry.
ChoiceMenu<TitleChoice> TitleMenu(bool hasProgress);

enum class PauseChoice { Resume, Restart, ChooseCave, Options, Help, QuitToTitle };

// Escape, the pad's B and the pad's Start resume.
ChoiceMenu<PauseChoice> PauseMenu();
// An arcade run's pause: the same keys, without Choose a cave (a run goes through the caves in
// their order).
ChoiceMenu<PauseChoice> ArcadePauseMenu();

// The caves reached in Explore at a level, where an arcade run may start, in the play order:
// cave A, every cave finished at that level (`finishedAtLevel`, by cave index) and the cave the
// order brings after each of them.
std::vector<int> ArcadeStartCaves(const std::vector<bool>& finishedAtLevel);

enum class SummaryChoice { GoOn };

// Return, the pad's A, Start, or Escape go on to the next cave.
ChoiceMenu<SummaryChoice> SummaryMenu();
