// The run's play with the menus: Escape (or its key) and the pad's Start open the pause, and so
// does the window losing the focus; H opens the help; the exit brings the summary over the next
// cave, which waits halted under it; every cave start keeps the run's progress; the HUD names
// the cave for a while after it starts, with the help's keys on a first run.
#include <imgui.h>

#include "app/EditorScreen.h"
#include "app/PlayScreen.h"
#include "app/StartupAssets.h"
#include "app/menus/SummaryText.h"
#include "app/screens/MenuScreens.h"
#include "platform/window/GlWindow.h"
#include "render/HudNotice.h"

namespace {

constexpr double kCaveNoticeMs = 4000.0;

class MenuPlayScreen : public PlayScreen {
 public:
  explicit MenuPlayScreen(MenuContext& context)
      : PlayScreen(context.world, nullptr),
        menus(context),
        focusLosses(GlWindow::Instance().focusLosses) {}

  void Update(double deltaMs) override {
    PlayScreen::Update(deltaMs);
    KeepProgress();
    if (noticeMs > 0.0) noticeMs -= deltaMs;
  }

  void Draw() override {
    PlayScreen::Draw();
    if (noticeMs > 0.0) DrawCaveNotice();
    if (covered) return;  // the screen over the play has its own panel
    menus.BeginPanels();
    menuClicked = MenuButton();
  }

  ScreenChange Next() override {
    ScreenChange change = PlayScreen::Next();
    if (change.kind == ScreenChange::Kind::Stay && summaryDue) {
      summaryDue = false;
      change = ScreenChange::Push(MakeSummaryScreen(menus), false);
    }
    if (change.kind == ScreenChange::Kind::Push) covered = true;
    return change;
  }

  void Revealed() override {
    announced = false;
    covered = false;
    menuClicked = false;
    focusLosses = GlWindow::Instance().focusLosses;
    if (menus.unwind == MenuContext::Unwind::ToTitle) {
      world.replays.Quit(world.cave);  // the attempt in progress is written now
      menus.progress.Save();
      Leave(ScreenChange::Pop(true));
    } else if (menus.unwind == MenuContext::Unwind::ToPlay) {
      menus.unwind = MenuContext::Unwind::None;
    }
  }

 protected:
  bool ReadLeaveKeys(ActionInput& actions) override {
    if (!announced) {
      menus.LogScreen("play");
      announced = true;
    }
    if (actions.Take(Action::Editor)) {
      if (std::unique_ptr<Screen> editor = EditorScreen::Open(world)) {
        menus.LogScreen("editor");
        announced = false;
        Leave(ScreenChange::Push(std::move(editor), true));
        return true;
      }
    }
    GlWindow& window = GlWindow::Instance();
    const bool focusLost = window.focusLosses != focusLosses || !window.active;
    focusLosses = window.focusLosses;
    if (actions.Take(Action::Pause) || focusLost || menuClicked) {
      menuClicked = false;
      Leave(ScreenChange::Push(MakePauseScreen(menus), true));
      return true;
    }
    if (actions.Take(Action::Help)) {
      Leave(ScreenChange::Push(MakeHelpScreen(menus), true));
      return true;
    }
    return false;
  }

  // The exit was reached: the next cave starts now, and the summary comes over it.
  void AfterTicks() override {
    if (world.cave.exitReached) summaryDue = true;
  }

 private:
  // Every cave start of the run: the attempt that ended counts, and where the run stands is kept.
  void KeepProgress() {
    const uint32_t starts = world.replays.Starts();
    if (starts == startsSeen) return;
    startsSeen = starts;
    menus.progress.AttemptEnded(world.replays.LastAttempt());
    menus.progress.CaveStarted(world.caveSetPath, world.replays.SetSha(), world.cave.caveIndex,
                               world.cave.level, world.cave.score);
    noticeMs = kCaveNoticeMs;
  }

  // Under the replays' notice: "CAVE A/1: NAME", and on a first run the keys of help and menu.
  void DrawCaveNotice() {
    TextureFont& font = GameAssets::Instance().hudFont;
    const bool debug = world.control.debugOverlay;
    const std::string title =
        CaveTitle(world.cave.caveIndex, world.cave.level, menus.CaveName(world.cave.caveIndex));
    DrawHudNotice(font, title.c_str(), debug, world.hudSize, 1);
    if (menus.progress.FirstRun())
      DrawHudNotice(font, "H: help   Esc: menu", debug, world.hudSize, 2);
  }

  // The mouse's way into the pause: a small button in the top right corner.
  static bool MenuButton() {
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos(ImVec2(screen.x - 8.0f, 8.0f), 0, ImVec2(1.0f, 0.0f));
    ImGui::SetNextWindowBgAlpha(0.5f);
    bool clicked = false;
    if (ImGui::Begin("##menu", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_AlwaysAutoResize |
                         ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoFocusOnAppearing)) {
      clicked = ImGui::SmallButton("Menu");
    }
    ImGui::End();
    return clicked;
  }

  MenuContext& menus;
  uint32_t focusLosses;
  uint32_t startsSeen = ~0u;  // the cave the play starts on counts as a start
  bool announced = false;
  bool summaryDue = false;
  bool menuClicked = false;
  bool covered = false;  // another screen stands over the play
  double noticeMs = 0.0;
};

}  // namespace

std::unique_ptr<Screen> MakeMenuPlayScreen(MenuContext& menus) {
  return std::make_unique<MenuPlayScreen>(menus);
}
