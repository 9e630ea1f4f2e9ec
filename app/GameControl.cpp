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

// A key pressed together with Ctrl is a chord for the editor, never the plain game key.
bool GameControl::TakeGameKey(uint8_t keyDown[256], int code) {
  if (!TakeKey(keyDown, code)) return false;
  return !keyDown[VirtualKey::Control];
}

void GameControl::ReadDirectionKeys(const uint8_t keyDown[256], Cave& cave) {
  int32_t request =
      direction.Read(keyDown[VirtualKey::Up], keyDown[VirtualKey::Down], keyDown[VirtualKey::Left],
                     keyDown[VirtualKey::Right], keyDown[VirtualKey::Space], cave.tickFraction);
  cave.UpdateRequest(request);
}

bool GameControl::AdvanceCave(uint8_t keyDown[256], Cave& cave, double deltaMs) {
  if (TakeGameKey(keyDown, VirtualKey::Letter('W'))) stepHalt = false;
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
  if (TakeGameKey(keyDown, VirtualKey::Letter('S'))) {
    start(NextCaveSameLevel(cave.caveIndex, cave.level));
  }
  if (TakeGameKey(keyDown, VirtualKey::Letter('R'))) start({cave.caveIndex, cave.level});
  if (TakeGameKey(keyDown, VirtualKey::Return))
    start(SameCaveNextLevel(cave.caveIndex, cave.level));
  if (TakeGameKey(keyDown, VirtualKey::Letter('Z'))) cave.exitReached = 1;
  return started;
}

GameControl::FrameResult GameControl::RunControlKeys(uint8_t keyDown[256], Cave& cave,
                                                     Camera& camera, int32_t& syncro,
                                                     FrameTiming& timing, int pointerCell,
                                                     double deltaMs) {
  FrameResult result;
  ReadDirectionKeys(keyDown, cave);

  if (TakeGameKey(keyDown, VirtualKey::Letter('E'))) slowMotion = !slowMotion;
  if (slowMotion) deltaMs /= kSlowMotionDivisor;
  result.deltaMs = deltaMs;
  if (TakeGameKey(keyDown, VirtualKey::Backquote)) debugOverlay = !debugOverlay;
  if (TakeGameKey(keyDown, VirtualKey::Plus)) camera.ZoomIn();
  if (TakeGameKey(keyDown, VirtualKey::Minus)) camera.ZoomOut();
  if (TakeGameKey(keyDown, VirtualKey::Home)) camera.ResetZoom();
  if (TakeGameKey(keyDown, VirtualKey::Insert)) cave.FillWithJewels();
  if (TakeGameKey(keyDown, VirtualKey::F1)) {
    syncro = NextTimingMode(syncro);
    timing.ForgetPreviousReading();
  }

  AdvanceCave(keyDown, cave, deltaMs);
  if (TakeGameKey(keyDown, VirtualKey::Letter('Q'))) continuousRun = !continuousRun;
  if (continuousRun) stepHalt = false;

  result.caveStarted = ChooseCave(keyDown, cave);
  // The hero is dropped where the pointer rests; the key waits while it rests off the cave.
  if (pointerCell >= 0 && pointerCell < cave.width * cave.height &&
      TakeGameKey(keyDown, VirtualKey::F1 + 1)) {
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
