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
  cave.UpdateRequest(request);
}

bool GameControl::AdvanceCave(uint8_t keyDown[256], Cave& cave, double deltaMs) {
  if (TakeKey(keyDown, VirtualKey::Letter('W'))) stepHalt = false;
  if (stepHalt) return false;
  bool ticked = cave.Advance(CaveTickFraction(deltaMs, cave.level));
  if (ticked) stepHalt = true;
  return ticked;
}

bool GameControl::ChooseCave(uint8_t keyDown[256], Cave& cave) {
  bool started = false;
  auto start = [&](CaveChoice choice) {
    cave.StartCave(choice.caveIndex, choice.level);
    started = true;
  };
  if (TakeKey(keyDown, VirtualKey::Letter('S'))) {
    start(NextCaveSameLevel(cave.caveIndex, cave.level));
  }
  if (TakeKey(keyDown, VirtualKey::Letter('R'))) start({cave.caveIndex, cave.level});
  if (TakeKey(keyDown, VirtualKey::Return)) start(SameCaveNextLevel(cave.caveIndex, cave.level));
  if (TakeKey(keyDown, VirtualKey::Letter('Z'))) cave.exitReached = 1;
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
  if (TakeKey(keyDown, VirtualKey::Insert)) cave.FillWithJewels();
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
  }
  direction.EndFrame();
  return result;
}

bool GameControl::ApplyCaveProgression(Cave& cave) {
  if (!cave.exitReached) return false;
  CaveChoice next = CaveAfterExit(cave.caveIndex, cave.level);
  cave.StartCave(next.caveIndex, next.level);
  return true;
}
