// The cave behind the title: a stored solution of the set's caves playing by itself, one after
// another, silent and recorded nowhere. It runs on a cave of its own, and puts the game's
// generator back as it found it after every step, so the run's caves and replays never feel it.
#pragma once

#include <cstdint>
#include <vector>

#include "app/GameWorld.h"
#include "replay/Replay.h"
#include "replay/Solutions.h"

class TitleBackground {
 public:
  // `solutions`: the stored solutions; those of the set in `world` are played in turn.
  TitleBackground(GameWorld& world, const std::vector<StoredSolution>& solutions);

  void Update(double deltaMs);
  void Draw();  // clears the frame, then the cells

 private:
  void StartNext();

  GameWorld& world;
  std::vector<Replay> shown;  // the set's stored solutions as replays
  size_t next = 0;
  Cave cave;
  Camera camera;
  HeroHeading hero;
  size_t tick = 0;
  double pauseMs = 0.0;  // a moment at the exit before the next one
};
