// The play's control steps: the actions read at the frame's start, the step-by-step cave advance
// with the replay's hooks, and the choice of cave and level by key and by the exit.
#include "app/GameControl.h"

#include "cave/CaveOrder.h"

// Turns a frame's actions into changes to the cave, passing them from step to step in a
// PlayCommands. ReadActions runs first: it sends the move request and applies the settings at
// once, then returns what must wait. RunTicks advances the cave, with stepHalt deciding whether it
// may move, and ApplyCaveChoice follows with cave starts and debug changes. Cave starts by key and
// by the exit both go through StartCave, which tells the replay session before and after.
void GameControl::ReadMoveRequest(const ActionInput& actions, Cave& cave) {
  const bool up = actions.Held(Action::MoveUp), down = actions.Held(Action::MoveDown);
  const bool left = actions.Held(Action::MoveLeft), right = actions.Held(Action::MoveRight);
  // The direction is read and its frame ended before the test for a watched replay, so the reader
  // follows the keys in those frames too.
  int32_t request =
      direction.Read(up, down, left, right, actions.Held(Action::Snap), cave.tickFraction);
  direction.EndFrame();
  if (replays != nullptr && replays->Watching()) {
    // While a replay is watched the keys do not reach the cave; an arrow key takes over.
    if (!up && !down && !left && !right) return;
    // Watching ends before the request is passed on, so the arrow that takes over already moves
    // the hero in this frame. Snap alone does not take over.
    replays->StopWatching();
  }
  cave.UpdateRequest(request);
}

PlayCommands GameControl::ReadActions(ActionInput& actions, Cave& cave, Camera& camera,
                                      int32_t& syncro, FrameTiming& timing, int pointerCell) {
  ReadMoveRequest(actions, cave);
  // The take stands left of the arcade test, so an arcade run uses up the press as well, without
  // effect.
  if (actions.TakeUnlessCtrl(Action::SlowMotion) && !arcade) slowMotion = !slowMotion;
  if (actions.TakeUnlessCtrl(Action::DebugOverlay)) debugOverlay = !debugOverlay;
  if (actions.TakeUnlessCtrl(Action::ZoomIn)) camera.ZoomIn();
  if (actions.TakeUnlessCtrl(Action::ZoomOut)) camera.ZoomOut();
  if (actions.TakeUnlessCtrl(Action::ZoomReset)) camera.ResetZoom();
  if (actions.TakeUnlessCtrl(Action::FillJewels) && !arcade) {
    cave.FillWithJewels();
    if (replays != nullptr) replays->DebugEvent(ReplayEventKind::Jewels);
  }
  if (actions.TakeUnlessCtrl(Action::Mute)) soundMuted = !soundMuted;
  if (actions.TakeUnlessCtrl(Action::TimingMode)) {
    syncro = NextTimingMode(syncro);
    timing.ForgetPreviousReading();
  }

  PlayCommands commands;
  // The return comes after the settings above, so zoom, mute, debug overlay and timing mode still
  // work in an arcade run.
  if (arcade) return ArcadeCommands(actions);
  commands.stepTick = actions.TakeUnlessCtrl(Action::StepTick);
  commands.stepMode = actions.TakeUnlessCtrl(Action::StepMode);
  commands.watch = actions.TakeUnlessCtrl(Action::Watch);
  commands.watchOwnBest = commands.watch && actions.KeyHeld(VirtualKey::Shift);
  commands.nextCave = actions.TakeUnlessCtrl(Action::NextCave);
  commands.restart = actions.TakeUnlessCtrl(Action::Restart);
  commands.nextLevel = actions.TakeUnlessCtrl(Action::NextLevel);
  commands.leaveCave = actions.TakeUnlessCtrl(Action::LeaveCave);
  // The hero is dropped where the pointer rests; the key waits while it rests off the cave.
  if (pointerCell >= 0 && pointerCell < cave.width * cave.height &&
      actions.TakeUnlessCtrl(Action::DropHero)) {
    commands.dropHeroCell = pointerCell;
  }
  return commands;
}

// Puts the step state back to plain running each frame, so slow motion or step mode cannot carry
// over into the run. The default commands it returns make ApplyCaveChoice do nothing, as
// dropHeroCell stays -1.
PlayCommands GameControl::ArcadeCommands(ActionInput& actions) {
  slowMotion = false;
  continuousRun = true;
  stepHalt = false;
  for (Action ignored : {Action::StepTick, Action::StepMode, Action::Watch, Action::NextCave,
                         Action::NextLevel, Action::LeaveCave, Action::DropHero}) {
    actions.TakeUnlessCtrl(ignored);
  }
  if (actions.TakeUnlessCtrl(Action::Restart)) restartAsked = true;
  return PlayCommands{};
}

// In step mode W lifts the halt, and it stays lifted over as many frames as Advance needs to
// report a tick, which sets it again. In continuous running the halt set by a tick is cleared
// before the call ends.
bool GameControl::RunTicks(const PlayCommands& commands, Cave& cave, double deltaMs) {
  if (commands.stepTick) stepHalt = false;
  bool ticked = false;
  if (!stepHalt) {
    if (replays != nullptr) replays->BeforeAdvance(cave);
    ticked = cave.Advance(CaveTickFraction(deltaMs, cave.level));
    if (replays != nullptr) replays->AfterAdvance(cave, ticked);
    if (ticked) stepHalt = true;
  }
  // Q acts after the advance: switched off in a frame without a tick, continuous running goes on
  // to the next tick and halts there.
  if (commands.stepMode) continuousRun = !continuousRun;
  if (continuousRun) stepHalt = false;
  return ticked;
}

bool GameControl::StartCave(Cave& cave, int caveIndex, int level, ReplaySession* replays) {
  if (replays != nullptr) replays->StopWatching();
  // The seed from BeforeStart is handed to AfterStart once the cave has started; a failed start
  // skips AfterStart.
  const uint32_t seed = replays != nullptr ? replays->BeforeStart(cave) : 0;
  const bool started = cave.StartCave(caveIndex, level);
  if (started && replays != nullptr) replays->AfterStart(cave, seed);
  return started;
}

bool GameControl::ApplyCaveChoice(const PlayCommands& commands, Cave& cave) {
  bool started = false;
  auto start = [&](CaveChoice choice) {
    StartCave(cave, choice.caveIndex, choice.level, replays);
    started = true;
  };
  // D watches the stored solution, Shift+D the player's best replay; D again hands back.
  if (commands.watch && replays != nullptr) {
    if (replays->Watching()) {
      replays->StopWatching();
    } else if (replays->StartWatching(cave, commands.watchOwnBest)) {
      started = true;
    }
  }
  // The choices do not exclude each other: each one reads the cave as the one before left it.
  if (commands.nextCave) start(NextCaveSameLevel(cave.caveIndex, cave.level));
  if (commands.restart) start({cave.caveIndex, cave.level});
  if (commands.nextLevel) start(SameCaveNextLevel(cave.caveIndex, cave.level));
  if (commands.leaveCave) {
    // Sets the same flag ApplyCaveProgression tests, so leaving by key takes the path of a reached
    // exit.
    cave.exitReached = 1;
    if (replays != nullptr) replays->DebugEvent(ReplayEventKind::Exit);
  }
  if (commands.dropHeroCell >= 0) {
    cave.cells[commands.dropHeroCell].tile = Tunko;
    if (replays != nullptr) replays->DebugEvent(ReplayEventKind::Hero, commands.dropHeroCell);
  }
  return started;
}

bool GameControl::ApplyCaveProgression(Cave& cave, ReplaySession* replays) {
  if (!cave.exitReached) return false;
  CaveChoice next = CaveAfterExit(cave.caveIndex, cave.level);
  StartCave(cave, next.caveIndex, next.level, replays);
  return true;
}
