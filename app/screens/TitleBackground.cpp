// The title's cave, played from a stored solution.
#include "app/screens/TitleBackground.h"

#include <GL/gl.h>

#include "app/FrameTiming.h"
#include "app/ScreenDrawing.h"
#include "app/StartupAssets.h"
#include "geometry/Frustum.h"
#include "platform/core/GameRandom.h"
#include "platform/core/Sha256.h"
#include "platform/window/GlWindow.h"
#include "replay/ReplayPlay.h"

namespace {

// Plays matching stored solutions on a private cave and draws it behind the title. The constructor
// keeps the solutions whose record hash fits the loaded set, and StartNext starts the cave of the
// current one. Update then feeds it one recorded request pair per tick until the exit or the end
// of the recording, pauses, and moves on. Each stretch of cave work goes through Aside, while Draw
// only shows what Update left in the cave, hero and camera.
constexpr double kPauseAtTheExitMs = 1500.0;

// Runs `step` with the game's generator put back afterwards.
template <typename Step>
void Aside(Step step) {
  const uint32_t saved = GameRandom::State();
  step();
  // A `return` inside a step, as in StartNext, leaves only the lambda, so this line still runs.
  GameRandom::Seed(saved);
}

}  // namespace

TitleBackground::TitleBackground(GameWorld& shared, const std::vector<StoredSolution>& solutions)
    : world(shared) {
  // A copy, so a set loaded later into the world's cave does not change what plays here. It must
  // precede the loop, which reads records from it.
  cave.caveSetData = world.cave.caveSetData;
  Aside([&] {
    for (const StoredSolution& solution : solutions) {
      const std::vector<uint8_t> record = cave.CaveRecordBytes(solution.caveIndex);
      // An empty record means a bad index or an undecodable cave; another hash means the moves
      // were made for a different cave.
      if (record.empty() || solution.recordSha != Sha256Hex(record.data(), record.size())) continue;
      Replay replay;
      if (ReplayOfMoves(cave.caveSetData, "", solution.caveIndex, solution.level, solution.seed,
                        solution.moves, ReplayKind::WatchSolution, &replay)) {
        shown.push_back(std::move(replay));
      }
    }
  });
  StartNext();
}

void TitleBackground::StartNext() {
  Aside([&] {
    if (shown.empty()) {
      cave.StartCave(0, 0);  // no solution for this set: cave A stands still
      return;
    }
    // `next` only grows and the remainder wraps it: with 3 replays, `next` 3 plays the first
    // again.
    const Replay& replay = shown[next % shown.size()];
    GameRandom::Seed(replay.seed);
    cave.StartCave(replay.caveIndex, replay.level);
  });
  tick = 0;
  pauseMs = 0.0;
}

void TitleBackground::Update(double deltaMs) {
  if (!shown.empty()) {
    const Replay& replay = shown[next % shown.size()];
    // The tick test also ends a recording that stops short of the exit, and keeps the index below
    // in range.
    if (tick >= replay.ticks.size() || cave.exitReached) {
      pauseMs += deltaMs;
      if (pauseMs >= kPauseAtTheExitMs) {
        ++next;
        StartNext();
      }
    } else {
      Aside([&] {
        cave.input = replay.ticks[tick].input;
        cave.queuedInput = replay.ticks[tick].queuedInput;
        // A frame too short to complete a tick leaves `tick` alone, so the same requests are set
        // again next frame and none is skipped.
        if (cave.Advance(CaveTickFraction(deltaMs, cave.level))) ++tick;
      });
    }
  }
  hero.Update(cave.performedMove, cave.input, LevelSpeed(cave.level), deltaMs);
  GlWindow& window = GlWindow::Instance();
  camera.Follow(cave.heroX, cave.heroY, deltaMs);
  camera.KeepInside(window.width / 2, window.height / 2);
  world.jewel.Advance(deltaMs);
}

void TitleBackground::Draw() {
  GlWindow& window = GlWindow::Instance();
  GameAssets& assets = GameAssets::Instance();
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  ClearFrame();
  assets.cellSprites.Begin();
  const int halfWidth = window.width / 2, halfHeight = window.height / 2;
  const Matrix4 projection = camera.Projection(halfWidth, halfHeight, cave.height);
  const PointerTilt tilt{};
  Frustum frustum = LoadView(projection, PlaceLights(camera, tilt, cave.height));
  CellWalkView view;
  view.heroHeading = hero.heading;
  view.jewelPhase = world.jewel.phase;
  view.pointerCell = -1;
  view.cellPixels = camera.CellPixels(halfHeight);
  world.cellDrawer.Draw(cave, frustum, assets.Art(), view);
  assets.cellSprites.End();
}
