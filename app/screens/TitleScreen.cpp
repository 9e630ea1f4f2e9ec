// The title: the game's name over a cave playing a stored solution by itself, and the entries
// Continue (first, and chosen, when there is a run to continue), New run, Choose a cave, Cave
// sets, Replays, Records, Options, Help and Quit. Return takes the chosen entry; Escape quits;
// H opens the help.
#include "app/menus/MenuModels.h"
#include "app/screens/MenuPanels.h"
#include "app/screens/MenuScreen.h"
#include "app/screens/MenuScreens.h"
#include "app/screens/TitleBackground.h"
#include "platform/core/Logger.h"

namespace {

class TitleScreen : public MenuScreen {
 public:
  explicit TitleScreen(MenuContext& context)
      : MenuScreen(context, "title"),
        menu(TitleMenu(context.progress.HasRun())),
        background(context.world, context.solutions) {}

  void Update(double deltaMs) override { background.Update(deltaMs); }

 private:
  bool OtherInput(ActionInput& actions) override {
    if (!actions.Take(Action::Help)) return false;
    Take(TitleChoice::Help);
    return true;
  }
  void Key(MenuKey key) override {
    if (std::optional<TitleChoice> choice = menu.Press(key)) Take(*choice);
  }
  void DrawBehind() override { background.Draw(); }
  void DrawPanel() override {
    TitleBanner("GRAVLOX", "dig, collect the jewels, leave through the exit");
    const int clicked = MenuPanel("Gravlox", menu.List(), {0.24f, 0.34f, 0.0f});
    if (clicked >= 0) {
      if (std::optional<TitleChoice> choice = menu.Click(clicked)) Take(*choice);
    }
  }

  // The title stays at the bottom: a menu done on the way into play leaves the play on top.
  bool UnwindStopsHere() override {
    const bool startPlay = menus.unwind == MenuContext::Unwind::StartPlay;
    menus.unwind = MenuContext::Unwind::None;
    // The entries follow the run: after a first play there is one to continue.
    menu = TitleMenu(menus.progress.HasRun());
    if (startPlay) Leave(ScreenChange::Push(MakeMenuPlayScreen(menus), true));
    return true;
  }

  void Take(TitleChoice choice) {
    Cave& cave = menus.world.cave;
    switch (choice) {
      case TitleChoice::Continue: {
        const Progress saved = menus.progress.Saved();
        // The run goes on in its own set; when that is gone, in the set in play.
        std::string why;
        if (saved.setSha != menus.world.replays.SetSha() && !menus.SwitchSet(saved.setPath, &why)) {
          Logger::Instance().Error("The run's cave set \"%s\" is not played: %s",
                                   saved.setPath.c_str(), why.c_str());
        }
        cave.score = saved.score;
        menus.StartCave(saved.caveIndex, saved.level);
        Leave(ScreenChange::Push(MakeMenuPlayScreen(menus), false));
        break;
      }
      case TitleChoice::NewRun: Leave(ScreenChange::Push(MakeNewRunScreen(menus), false)); break;
      case TitleChoice::ChooseCave:
        cave.score = menus.progress.HasRun() ? menus.progress.Saved().score : 0;
        Leave(ScreenChange::Push(MakeCaveChooserScreen(menus, false), false));
        break;
      case TitleChoice::CaveSets:
        Leave(ScreenChange::Push(MakeCaveSetsScreen(menus), false));
        break;
      case TitleChoice::Replays: Leave(ScreenChange::Push(MakeReplaysScreen(menus), false)); break;
      case TitleChoice::Records: Leave(ScreenChange::Push(MakeRecordsScreen(menus), false)); break;
      case TitleChoice::Options: Leave(ScreenChange::Push(MakeOptionsScreen(menus), false)); break;
      case TitleChoice::Help: Leave(ScreenChange::Push(MakeHelpScreen(menus), false)); break;
      case TitleChoice::Quit: Leave(ScreenChange::Quit()); break;
    }
  }

  ChoiceMenu<TitleChoice> menu;
  TitleBackground background;
};

}  // namespace

std::unique_ptr<Screen> MakeTitleScreen(MenuContext& menus) {
  return std::make_unique<TitleScreen>(menus);
}
