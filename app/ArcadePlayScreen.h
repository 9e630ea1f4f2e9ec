// An arcade run in play: the cave time counts down, Tunko lost (destroyed, out of time, or R)
// costs a life and the cave restarts by itself after two seconds of unpaused play, the time
// bonus is counted into the score on the HUD after each exit, and the last life lost, or
// Escape, is game over.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/PlayScreen.h"
#include "cave/CaveOrder.h"

class ArcadePlayScreen : public PlayScreen {
 public:
  static constexpr double kRestartDelayMs = 2000.0;
  static constexpr double kBonusCountMs = 1000.0;

  // A run from `caveIndex` at `level`, with 3 lives and score 0, named by its start time and the
  // system's entropy (never the game's generator, whose state the replays hold). `world`
  // outlives the screen. Null when the cave cannot start.
  static std::unique_ptr<Screen> Start(GameWorld& world, int caveIndex, int level);

  void Update(double deltaMs) override;
  void Revealed() override;  // after the game over: back to the Explore play below
  const char* Name() const override { return "Arcade"; }

 protected:
  bool ReadLeaveKeys(ActionInput& actions) override;
  void AfterTicks() override;
  const ArcadeHud* HudArcade() const override { return &hud; }

 private:
  explicit ArcadePlayScreen(GameWorld& shared) : PlayScreen(shared, nullptr) {}
  void GameOver(bool quit);
  void UpdateHud(double deltaMs);

  double lostMs = 0.0;     // unpaused play since Tunko was lost
  int32_t bonusLeft = 0;   // the time bonus still to count into the score on the HUD
  int32_t bonusTime = 0;   // the units it came from
  double bonusMs = 0.0;    // how long it has been counted
  int32_t bonusLevel = 0;  // of the cave it was won in
  bool over = false;
  ArcadeHud hud;
  CaveChoice exploreCave{0, 0};  // the Explore play the run interrupted
  int32_t exploreScore = 0;
};
