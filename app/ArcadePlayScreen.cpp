// The arcade run's frame: the play screen's, then the run's own steps (the lost attempt's
// restart and the game over), and the HUD's countdown, lives and bonus.
#include "app/ArcadePlayScreen.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

#include "app/GameOverScreen.h"
#include "cave/ArcadeRules.h"
#include "cave/CaveOrder.h"
#include "platform/core/Logger.h"
#include "replay/ArcadeRun.h"
#include "replay/ReplayPlay.h"

namespace {

int64_t UnixMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

std::unique_ptr<Screen> ArcadePlayScreen::Start(GameWorld& world, int caveIndex, int level) {
  const std::string runId = MakeRunId(UnixMilliseconds(), std::random_device{}());
  std::unique_ptr<ArcadePlayScreen> screen(new ArcadePlayScreen(world));
  Cave& cave = world.cave;
  screen->exploreCave = {cave.caveIndex, cave.level};
  screen->exploreScore = cave.score;
  world.replays.Quit(cave);  // the Explore attempt in play ends here
  world.replays.BeginArcadeRun(runId, UnixMilliseconds());
  cave.arcade = true;
  cave.score = 0;
  world.control.arcade = true;
  world.control.restartAsked = false;
  if (!GameControl::StartCave(cave, caveIndex, level, &world.replays)) {
    cave.arcade = world.control.arcade = false;
    world.replays.EndArcadeRun(cave, true);
    return nullptr;
  }
  screen->flash.Arm();
  Logger::Instance().Info("Arcade run %s from cave %c level %d", runId.c_str(), 'A' + caveIndex,
                          level + 1);
  screen->UpdateHud(0.0);
  return screen;
}

bool ArcadePlayScreen::ReadLeaveKeys(ActionInput& actions) {
  if (!actions.Take(Action::Back)) return false;
  GameOver(true);  // leaving the run is its end
  return true;
}

// An exit's bonus is already in the cave's score; the HUD counts it in while the next cave
// starts.
void ArcadePlayScreen::AfterTicks() {
  const Cave& cave = world.cave;
  if (over || !cave.exitReached) return;
  bonusTime = cave.timeLeft;
  bonusLevel = cave.level;
  bonusLeft = ArcadeTimeBonus(cave.level, cave.timeLeft);
  bonusMs = 0.0;
}

void ArcadePlayScreen::Update(double deltaMs) {
  PlayScreen::Update(deltaMs);
  if (over) return;
  Cave& cave = world.cave;
  GameControl& control = world.control;
  const bool lost = !HeroAlive(cave) && !cave.exitReached;
  lostMs = lost ? lostMs + deltaMs : 0.0;
  if (control.restartAsked || lostMs >= kRestartDelayMs) {
    control.restartAsked = false;
    lostMs = 0.0;
    const ArcadeRunState& run = world.replays.ArcadeRun().run;
    const int32_t gained = cave.score - run.score;
    if (ArcadeAfterAttempt(run, ArcadeAttemptEnd::Lost, gained).over) {
      GameOver(false);
      return;
    }
    GameControl::StartCave(cave, cave.caveIndex, cave.level, &world.replays);
    flash.Arm();
  }
  UpdateHud(deltaMs);
}

void ArcadePlayScreen::UpdateHud(double deltaMs) {
  const Cave& cave = world.cave;
  const ArcadeRunProgress& progress = world.replays.ArcadeRun();
  hud.lives = progress.run.lives;
  hud.score = cave.score;
  hud.time = cave.timeLeft;
  hud.timeRed = cave.timeLeft > 0 && cave.timeLeft <= kArcadeLastUnits;
  hud.timeHidden = ArcadeTimeHidden(
      cave.timeLeft, ArcadeUnitFraction(cave.ticksPlayed + cave.tickFraction, cave.level));
  if (bonusLeft <= 0) return;
  // The bonus runs down with the time it came from, in about a second.
  bonusMs += deltaMs;
  const double part = std::min(bonusMs / kBonusCountMs, 1.0);
  const int32_t timeShown = static_cast<int32_t>(std::lround(bonusTime * (1.0 - part)));
  hud.time = timeShown;
  hud.timeRed = false;
  hud.timeHidden = false;
  hud.score = cave.score - ArcadeTimeBonus(bonusLevel, timeShown);
  if (part >= 1.0) bonusLeft = 0;
}

// Back from the game over: Explore again, on the cave it was on before the run, with its score.
void ArcadePlayScreen::Revealed() {
  if (!over) return;
  Cave& cave = world.cave;
  cave.score = exploreScore;
  GameControl::StartCave(cave, exploreCave.caveIndex, exploreCave.level, &world.replays);
  Leave(ScreenChange::Pop(true));
}

void ArcadePlayScreen::GameOver(bool quit) {
  if (over) return;
  over = true;
  Cave& cave = world.cave;
  ArcadeRunRecord record = world.replays.EndArcadeRun(cave, quit);
  cave.arcade = false;
  world.control.arcade = false;
  world.control.restartAsked = false;
  Logger::Instance().Info("Arcade run %s over: score %d, %d caves", record.runId.c_str(),
                          record.summary.score, record.summary.cavesFinished);
  Leave(ScreenChange::Push(std::make_unique<GameOverScreen>(world, std::move(record)), true));
}
