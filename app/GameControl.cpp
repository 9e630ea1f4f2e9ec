// The control keys in their order of handling, the step-by-step cave advance and the choice of
// cave and level by key and by the exit.
#include "app/GameControl.h"

#include "cave/CaveOrder.h"
#include "platform/window/VirtualKeys.h"

bool GameControl::TakeKey(uint8_t keyDown[256], int code) {
  if (!keyDown[code]) return false;
  keyDown[code] = 0;
  return true;
}

void GameControl::ReadDirectionKeys(const uint8_t keyDown[256], Cave& cave) {
  int32_t request =
      direction.Read(keyDown[VirtualKey::Up], keyDown[VirtualKey::Down], keyDown[VirtualKey::Left],
                     keyDown[VirtualKey::Right], keyDown[VirtualKey::Space], cave.tickFraction);
  if (replays != nullptr && replays->Watching()) {
    // While a replay is watched the keys do not reach the cave; an arrow key takes over.
    const bool arrow = keyDown[VirtualKey::Up] || keyDown[VirtualKey::Down] ||
                       keyDown[VirtualKey::Left] || keyDown[VirtualKey::Right];
    if (!arrow) return;
    replays->StopWatching();
  }
  cave.UpdateRequest(request);
}

bool GameControl::StartCave(Cave& cave, int caveIndex, int level, ReplaySession* replays) {
  if (replays != nullptr) replays->StopWatching();
  const uint32_t seed = replays != nullptr ? replays->BeforeStart(cave) : 0;
  const bool started = cave.StartCave(caveIndex, level);
  if (started && replays != nullptr) replays->AfterStart(cave, seed);
  return started;
}

bool GameControl::AdvanceCave(uint8_t keyDown[256], Cave& cave, double deltaMs) {
  if (TakeKey(keyDown, VirtualKey::Letter('W'))) stepHalt = false;
  if (stepHalt) return false;
  if (replays != nullptr) replays->BeforeAdvance(cave);
  bool ticked = cave.Advance(CaveTickFraction(deltaMs, cave.level));
  if (replays != nullptr) replays->AfterAdvance(cave, ticked);
  if (ticked) stepHalt = true;
  return ticked;
}

bool GameControl::ChooseCave(uint8_t keyDown[256], Cave& cave) {
  bool started = false;
  auto start = [&](CaveChoice choice) {
    StartCave(cave, choice.caveIndex, choice.level, replays);
    started = true;
  };
  // D watches the stored solution, Shift+D the player's best replay; D again hands back.
  if (TakeKey(keyDown, VirtualKey::Letter('D')) && replays != nullptr) {
    if (replays->Watching()) {
      replays->StopWatching();
    } else if (replays->StartWatching(cave, keyDown[VirtualKey::Shift] != 0)) {
      started = true;
    }
  }
  if (TakeKey(keyDown, VirtualKey::Letter('S'))) {
    start(NextCaveSameLevel(cave.caveIndex, cave.level));
  }
  if (TakeKey(keyDown, VirtualKey::Letter('R'))) start({cave.caveIndex, cave.level});
  if (TakeKey(keyDown, VirtualKey::Return)) start(SameCaveNextLevel(cave.caveIndex, cave.level));
  if (TakeKey(keyDown, VirtualKey::Letter('Z'))) {
    cave.exitReached = 1;
    if (replays != nullptr) replays->DebugEvent(ReplayEventKind::Exit);
  }
  return started;
}

GameControl::FrameResult GameControl::RunControlKeys(uint8_t keyDown[256], Cave& cave,
                                                     Camera& camera, int32_t& syncro,
                                                     FrameTiming& timing, int pointerCell,
                                                     double deltaMs) {
  FrameResult result;
  ReadDirectionKeys(keyDown, cave);

  if (TakeKey(keyDown, VirtualKey::Letter('E'))) slowMotion = !slowMotion;
  if (slowMotion) deltaMs /= kSlowMotionDivisor;
  result.deltaMs = deltaMs;
  if (TakeKey(keyDown, VirtualKey::Backquote)) debugOverlay = !debugOverlay;
  if (TakeKey(keyDown, VirtualKey::Plus)) camera.ZoomIn();
  if (TakeKey(keyDown, VirtualKey::Minus)) camera.ZoomOut();
  if (TakeKey(keyDown, VirtualKey::Home)) camera.ResetZoom();
  if (TakeKey(keyDown, VirtualKey::Insert)) {
    cave.FillWithJewels();
    if (replays != nullptr) replays->DebugEvent(ReplayEventKind::Jewels);
  }
  if (TakeKey(keyDown, VirtualKey::Letter('M'))) soundMuted = !soundMuted;
  if (TakeKey(keyDown, VirtualKey::F1)) {
    syncro = NextTimingMode(syncro);
    timing.ForgetPreviousReading();
  }

  result.ticked = AdvanceCave(keyDown, cave, deltaMs);
  if (result.ticked) result.tickEvents = cave.events;
  if (TakeKey(keyDown, VirtualKey::Letter('Q'))) continuousRun = !continuousRun;
  if (continuousRun) stepHalt = false;

  result.caveStarted = ChooseCave(keyDown, cave);
  // The hero is dropped where the pointer rests; the key waits while it rests off the cave.
  if (pointerCell >= 0 && pointerCell < cave.width * cave.height &&
      TakeKey(keyDown, VirtualKey::F1 + 1)) {
    cave.cells[pointerCell].tile = Tunko;
    if (replays != nullptr) replays->DebugEvent(ReplayEventKind::Hero, pointerCell);
  }
  direction.EndFrame();
  return result;
}

bool GameControl::ApplyCaveProgression(Cave& cave, ReplaySession* replays) {
  if (!cave.exitReached) return false;
  CaveChoice next = CaveAfterExit(cave.caveIndex, cave.level);
  StartCave(cave, next.caveIndex, next.level, replays);
  return true;
}
