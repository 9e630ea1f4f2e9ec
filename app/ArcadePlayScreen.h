// An arcade run in play: the cave time counts down, Tunko lost (destroyed, out of time, or R)
// costs a life and the cave restarts by itself after two seconds of unpaused play, the time
// bonus is counted into the score on the HUD after each exit, and the last life lost is game
// over. With the menus, Escape and the pad's Start (or the window losing the focus) open the
// pause over the halted run, whose Quit to title is game over; without them Escape is.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/PlayScreen.h"
#include "cave/CaveOrder.h"

class ArcadePlayScreen : public PlayScreen {
 public:
  static constexpr double kRestartDelayMs = 2000.0;
  static constexpr double kBonusCountMs = 1000.0;

  // The pause over the halted run: `open` makes its screen; `quitAsked`, read once the pause is
  // gone, is true when it asked to end the run.
  struct Pause {
    std::function<std::unique_ptr<Screen>()> open;
    std::function<bool()> quitAsked;
  };

  // A run from `caveIndex` at `level`, with 3 lives and score 0, named by its start time and the
  // system's entropy (never the game's generator, whose state the replays hold). `world`
  // outlives the screen. Null when the cave cannot start.
  // Without `pause` (no menus) Escape ends the run.
  static std::unique_ptr<Screen> Start(GameWorld& world, int caveIndex, int level,
                                       Pause pause = {});

  void Update(double deltaMs) override;
  // After the pause: on, or game over; after the game over: back to the Explore play below.
  void Revealed() override;
  const char* Name() const override { return "Arcade"; }

 protected:
  bool ReadLeaveKeys(ActionInput& actions) override;
  void AfterTicks() override;
  const ArcadeHud* HudArcade() const override { return &hud; }

 private:
  ArcadePlayScreen(GameWorld& shared, Pause runPause);
  void GameOver(bool quit);
  void UpdateHud(double deltaMs);

  double lostMs = 0.0;     // unpaused play since Tunko was lost
  int32_t bonusLeft = 0;   // the time bonus still to count into the score on the HUD
  int32_t bonusTime = 0;   // the units it came from
  double bonusMs = 0.0;    // how long it has been counted
  int32_t bonusLevel = 0;  // of the cave it was won in
  bool over = false;
  Pause pause;
  uint32_t focusLosses;  // the window's, when the play last had it
  ArcadeHud hud;
  CaveChoice exploreCave{0, 0};  // the Explore play the run interrupted
  int32_t exploreScore = 0;
};
