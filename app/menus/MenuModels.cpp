// The entries of the title, pause and summary menus.
#include "app/menus/MenuModels.h"

#include "cave/CaveOrder.h"

// Builds the menus from pairs of choice and label, listed in the order shown, followed by the
// choices that Back and Start make. ArcadeStartCaves stands apart: it works out from the finished
// caves where a run may start.
ChoiceMenu<TitleChoice> TitleMenu(bool hasProgress) {
  std::vector<ChoiceMenu<TitleChoice>::Entry> entries;
  if (hasProgress) entries.push_back({TitleChoice::Continue, "Continue"});
  entries.insert(entries.end(), {{TitleChoice::NewRun, "New run"},
                                 {TitleChoice::ChooseCave, "Choose a cave"},
                                 {TitleChoice::CaveSets, "Cave sets"},
                                 {TitleChoice::Replays, "Replays"},
                                 {TitleChoice::Records, "Records"},
                                 {TitleChoice::Options, "Options"},
                                 {TitleChoice::Help, "Help"},
                                 {TitleChoice::Quit, "Quit"}});
  // With no choice given for Start, ChoiceMenu takes the chosen entry, at first index 0: Continue
  // with progress, New run without.
  ChoiceMenu<TitleChoice> menu(std::move(entries), TitleChoice::Quit, std::nullopt);
  return menu;
}

ChoiceMenu<PauseChoice> PauseMenu() {
  return ChoiceMenu<PauseChoice>({{PauseChoice::Resume, "Resume"},
                                  {PauseChoice::Restart, "Restart cave"},
                                  {PauseChoice::ChooseCave, "Choose a cave"},
                                  {PauseChoice::Options, "Options"},
                                  {PauseChoice::Help, "Help"},
                                  {PauseChoice::QuitToTitle, "Quit to title"}},
                                 PauseChoice::Resume, PauseChoice::Resume);
}

// With one entry fewer, the later ones move up: Options is index 2 here and 3 in PauseMenu, so
// find entries by their choice, not by a fixed index.
ChoiceMenu<PauseChoice> ArcadePauseMenu() {
  return ChoiceMenu<PauseChoice>({{PauseChoice::Resume, "Resume"},
                                  {PauseChoice::Restart, "Restart cave"},
                                  {PauseChoice::Options, "Options"},
                                  {PauseChoice::Help, "Help"},
                                  {PauseChoice::QuitToTitle, "Quit to title"}},
                                 PauseChoice::Resume, PauseChoice::Resume);
}

std::vector<int> ArcadeStartCaves(const std::vector<bool>& finishedAtLevel) {
  auto finished = [&](int position) {
    // Positions follow the play order, but the flags are by cave index, hence the step through
    // kCaveOrder. A cave past the end of the flags counts as not finished.
    const size_t cave = static_cast<size_t>(kCaveOrder[position]);
    return cave < finishedAtLevel.size() && finishedAtLevel[cave];
  };
  std::vector<int> caves;
  for (int position = 0; position < kCaveCount; ++position) {
    // Testing position 0 first also keeps position - 1 from falling below the array. One test for
    // each position adds no cave twice: with positions 0 and 3 finished, the result holds
    // positions 0, 1, 3 and 4; with none finished, only 0.
    if (position == 0 || finished(position) || finished(position - 1)) {
      caves.push_back(kCaveOrder[position]);
    }
  }
  return caves;
}

ChoiceMenu<SummaryChoice> SummaryMenu() {
  return ChoiceMenu<SummaryChoice>({{SummaryChoice::GoOn, "Go on"}}, SummaryChoice::GoOn,
                                   SummaryChoice::GoOn);
}
