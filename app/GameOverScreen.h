// The end of an arcade run: the run's score, the caves finished and the cave reached; a score
// within the set's ten best asks for a name (typed, or picked from a letter grid with the mouse
// or the pad), the run is written as replays/RUN.run, checked, and entered; then the set's
// table, until Return, Escape or the pad's A or B goes back.
#pragma once

#include <string>

#include "app/GameWorld.h"
#include "app/RunNameEntry.h"
#include "app/Screen.h"
#include "replay/ArcadeRun.h"

class GameOverScreen : public Screen {
 public:
  // `world` outlives the screen; `record` is the run as it ended, its name still empty.
  GameOverScreen(GameWorld& world, ArcadeRunRecord record);

  void Input(ActionInput& actions) override;
  void Update(double) override {}
  void Draw() override;
  ScreenChange Next() override;
  const char* Name() const override { return "Game over"; }

 private:
  void Finish(const std::string& name);  // writes, checks and enters the run
  void DrawNameEntry();
  void DrawTable();

  GameWorld& world;
  ArcadeRunRecord record;
  bool askingName = false;
  RunNameEntry entry;
  char typed[64] = {};
  bool focusName = true;
  HighScoreKeeper::Finished finished;
  bool leave = false;
  bool finishedOnce = false;  // the run's file is written once
};
