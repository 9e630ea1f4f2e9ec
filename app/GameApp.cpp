// Start-up, the main loop, the frame and shutdown of the game.
#include "app/GameApp.h"

#include <GL/gl.h>
#include <SDL.h>
#include <sched.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include "app/AppClock.h"
#include "app/CaveSetChoice.h"
#include "app/FrameTiming.h"
#include "app/GameConfig.h"
#include "app/GameControl.h"
#include "app/GameSound.h"
#include "app/ReplaySession.h"
#include "app/StartupAssets.h"
#include "app/editor/CaveEditor.h"
#include "app/editor/EditorDrawing.h"
#include "app/editor/EditorSave.h"
#include "app/editor/SolverChild.h"
#include "cave/Cave.h"
#include "geometry/Frustum.h"
#include "platform/core/FirstProcessorBinding.h"
#include "platform/core/GameRandom.h"
#include "platform/core/HeapRelease.h"
#include "platform/core/HiResTimer.h"
#include "platform/core/Logger.h"
#include "platform/core/SafeFile.h"
#include "platform/window/GlWindow.h"
#include "platform/window/VirtualKeys.h"
#include "render/Camera.h"
#include "render/CellAnimation.h"
#include "render/CellDrawer.h"
#include "render/Hud.h"
#include "render/HudNotice.h"

namespace {

// Once a second the pages the renderer's freed frame data left in the heap go back to the
// system, after a frame, when nothing of it is in flight.
constexpr double kHeapReleaseIntervalMs = 1000.0;

// Everything the frames share, for the whole run.
struct GameState {
  Cave cave;
  ReplaySession replays;
  GameControl control;
  FrameTiming timing;
  Camera camera;
  HeroHeading hero;
  JewelPhase jewel;
  CaveFlash flash;
  FpsCounter fps;
  FrameTimingReport timingReport;
  CellWalkStats cellStats;
  PointerPick pick;
  CellDrawer cellDrawer;
  HeapRelease heapRelease{kHeapReleaseIntervalMs};
  GameSound sound;
  uint8_t frameCounter = 0;  // wraps every 256 frames: the timing report's frame
  std::string caveSetPath;   // the set being played
  CaveEditor editor;
  bool testPlay = false;  // P in the editor: the edited cave in play, Escape goes back
  std::vector<uint8_t> setBeforeTest;
  CavePlayState playBeforeTest;
  SolverChild solver;  // "Solvable?"
  std::string solvedSetPath;
  EditorRect editorViewport;  // where the last editor frame drew the cave
  Matrix4 editorProjection;   // and with which projection, for the clicks of the next
};

GameState& State() {
  static GameState* state = new GameState;  // lives until the process ends, never freed
  return *state;
}

double ReadFrameClock(int32_t mode) {
  if (mode == kTimingAppClock) return AppClock::Elapsed();
  FirstProcessorBinding binding;  // the counters of different processors need not agree
  if (mode == kTimingPerformanceCounter) {
    return static_cast<double>(HiResTimer::ReadPerformanceCounter());
  }
  return static_cast<double>(HiResTimer::Instance().ReadTimeStamp());
}

// A player who started the game from a terminal learns why no window came.
void TellTerminalWhyStartFailed(const std::string& what) {
  char folder[PATH_MAX] = ".";
  if (getcwd(folder, sizeof(folder)) == nullptr) std::snprintf(folder, sizeof(folder), ".");
  std::fprintf(stderr, "gravlox: %s; see \"%s/Error Log.txt\"\n", what.c_str(), folder);
}

void PostQuit() {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

int HalfWidth() {
  return GlWindow::Instance().width / 2;
}
int HalfHeight() {
  return GlWindow::Instance().height / 2;
}

// The frame starts from the flash's grey (set by the previous frame) at the far depth.
void ClearFrame() {
  glClearDepth(1.0);
  glDepthMask(GL_TRUE);  // a clear writes depth only where depth writes are on
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// After the cave has moved: camera, projection, lights, frustum and the cell under the pointer.
Frustum PlaceView(GameState& state, double deltaMs) {
  GlWindow& window = GlWindow::Instance();
  Camera& camera = state.camera;
  camera.Follow(state.cave.heroX, state.cave.heroY, deltaMs);
  camera.KeepInside(HalfWidth(), HalfHeight());
  Matrix4 projection = camera.Projection(HalfWidth(), HalfHeight(), state.cave.height);
  PointerTilt tilt = TiltForPointer(window.pointerX, window.pointerY, HalfWidth(), HalfHeight());
  Frustum frustum = LoadView(projection, PlaceLights(camera, tilt, state.cave.height));
  state.pick = PickPointerCell(projection, window.pointerX, window.pointerY, HalfWidth(),
                               HalfHeight(), state.cave.width, state.cave.height);
  return frustum;
}

DebugOverlayInfo DebugInfo(const GameState& state) {
  const DirectionInput& input = state.control.direction;
  DebugOverlayInfo info;
  info.request = input.lastRequest;
  info.directionMask = input.lastMask;
  info.previousMask = input.previousDirectionMask;
  info.chosenDirection = input.chosenDirection;
  info.snapLatch = input.snapLatch;
  info.pointerCell = state.pick.overCell ? state.pick.cellIndex : -1;
  info.halfWidth = HalfWidth();
  info.halfHeight = HalfHeight();
  info.jewelPhase = state.jewel.phase;
  info.syncro = GameConfig::Instance().syncro;
  info.culledCount = state.cellStats.culledCount;
  info.displayedCount = state.cellStats.displayedCount;
  info.timing = state.timingReport;
  return info;
}

// The sounds of the tick this frame ran, placed by the view the frame is about to draw.
void PlayTickSounds(GameState& state, const GameControl::FrameResult& keys, bool caveStarted) {
  GlWindow& window = GlWindow::Instance();
  SoundFrame frame;
  frame.tickEvents = keys.ticked ? &keys.tickEvents : nullptr;
  frame.caveWidth = state.cave.width;
  frame.caveStarted = caveStarted;
  frame.audible = window.active && !window.minimised && !state.control.soundMuted;
  frame.view.centreX = state.camera.cameraX;
  frame.view.centreY = state.camera.cameraY;
  frame.view.cellPixels = state.camera.CellPixels(HalfHeight());
  frame.view.halfWidth = HalfWidth();
  state.sound.Frame(frame);
}

// The end of the frame: flush, finish and swap, each timed on the report's frame.
void PresentFrame(GameState& state, bool timingFrame) {
  HiResTimer& timer = HiResTimer::Instance();
  if (!timingFrame) {
    glFlush();
    glFinish();
    GlWindow::Instance().SwapBuffers();
    return;
  }
  FrameTimingReport& report = state.timingReport;
  report.geometryMs = timer.ElapsedMs();
  timer.Start();
  glFlush();
  report.flushMs = timer.ElapsedMs();
  timer.Start();
  glFinish();
  report.finishMs = timer.ElapsedMs();
  timer.Start();
  GlWindow::Instance().SwapBuffers();
  report.swapMs = timer.ElapsedMs();
}

// The main loop's wait while the window cannot be used; false when the quit message came.
bool WaitWhileUnusable() {
  GlWindow& window = GlWindow::Instance();
  if (window.active) return true;
  State().sound.Hush();  // before a wait that may last: no frame would stop what plays
  if (window.fullScreen || window.minimised) {
    while (!window.active) {
      if (!window.WaitMessage()) return false;
    }
    return true;
  }
  window.WaitForInput(20);
  return true;
}

// ---- The cave editor's frame ----------------------------------------------------------------

// The cell under a window pixel in the editor's view of the last frame, or -1.
int EditorCellAt(const GameState& state, int x, int y) {
  const EditorRect& view = state.editorViewport;
  if (!view.Contains(x, y)) return -1;
  const int halfWidth = (view.right - view.left) / 2;
  const int halfHeight = (view.bottom - view.top) / 2;
  PointerPick pick = PickPointerCell(state.editorProjection, x - view.left, y - view.top, halfWidth,
                                     halfHeight, Cave::kPlayWidth, Cave::kPlayHeight);
  return pick.overCell ? pick.cellIndex : -1;
}

// Ctrl+S: the cave's source and the compiled set into the player's folder (the working
// directory), and the game plays on that set from the edited cave.
void SaveEditorCave(GameState& state) {
  CaveEditor& editor = state.editor;
  EditorSaveResult result =
      SaveEditedCave(editor.model, state.cave.caveSetData, state.caveSetPath, ".");
  editor.SetMessage(result.message);
  Logger& log = Logger::Instance();
  if (!result.saved) {
    log.Error("The editor did not save cave %c: %s", 'A' + editor.model.CaveIndex(),
              result.message.c_str());
    return;
  }
  log.Info("Saved cave %c to \"%s\" and compiled \"%s\"", 'A' + editor.model.CaveIndex(),
           result.sourcePath.c_str(), result.setPath.c_str());
  // The attempt in play ends; the replays go on with the saved set.
  const uint32_t seed = state.replays.BeforeStart(state.cave);
  state.cave.caveSetData = std::move(result.setFile);
  state.caveSetPath = result.setPath;
  state.replays.Open(".", state.caveSetPath, state.cave);
  editor.Saved(state.caveSetPath);
  if (state.cave.StartCave(editor.model.CaveIndex(), editor.Level())) {
    state.replays.AfterStart(state.cave, seed);
  }
}

// P: the edited cave in play at the level shown, on its set written to caves/test-SHA.cav; the
// play the editor was opened on waits.
void StartTestPlay(GameState& state) {
  CaveEditor& editor = state.editor;
  std::vector<uint8_t> testSet;
  std::string path, error;
  if (!WriteTestSet(editor.model, state.cave.caveSetData, ".", testSet, path, error)) {
    editor.SetMessage("no test play: " + error);
    return;
  }
  Cave& cave = state.cave;
  state.setBeforeTest = cave.caveSetData;
  state.playBeforeTest = cave.SavePlay();
  state.replays.BeginTest(path, testSet);
  cave.caveSetData = std::move(testSet);
  if (!GameControl::StartCave(cave, editor.model.CaveIndex(), editor.Level(), &state.replays)) {
    state.replays.EndTest(cave);
    cave.caveSetData = std::move(state.setBeforeTest);
    editor.SetMessage("no test play: the cave cannot be decoded");
    return;
  }
  state.testPlay = true;
  editor.Close();
  state.flash.Arm();
  Logger::Instance().Info("Test play of cave %c level %d on \"%s\"", 'A' + editor.model.CaveIndex(),
                          editor.Level() + 1, path.c_str());
}

// Escape, F4 or the exit in a test play: back to the editor, and the waiting play as it was.
void EndTestPlay(GameState& state, const std::string& how) {
  Cave& cave = state.cave;
  state.replays.EndTest(cave);
  cave.caveSetData = std::move(state.setBeforeTest);
  cave.ParseCaveRecord(state.playBeforeTest.caveIndex);
  cave.RestorePlay(state.playBeforeTest);
  state.testPlay = false;
  state.editor.Reopen();
  state.editor.SetMessage(how);
}

// "Solvable?": the solver on the set under test, at the level shown, in a process of its own.
void StartSolver(GameState& state) {
  CaveEditor& editor = state.editor;
  std::vector<uint8_t> testSet;
  std::string path, error;
  char self[PATH_MAX] = {};
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  SolveRequest request;
  request.tool = FindCaveTool(length > 0 ? std::string(self, static_cast<size_t>(length)) : "");
  if (request.tool.empty()) {
    editor.SetSolverStatus("no gravlox-tool beside the game");
    return;
  }
  if (!WriteTestSet(editor.model, state.cave.caveSetData, ".", testSet, path, error)) {
    editor.SetSolverStatus("no search: " + error);
    return;
  }
  request.setPath = path;
  request.caveIndex = editor.model.CaveIndex();
  request.level = editor.Level();
  request.waypoints = editor.Waypoints();
  if (!state.solver.Start(request, error)) {
    editor.SetSolverStatus(error);
    return;
  }
  state.solver.LooksAt(editor.model.Revision());
  state.solvedSetPath = editor.SetPath();
  Logger::Instance().Info("Solver started on cave %c level %d of \"%s\"", 'A' + request.caveIndex,
                          request.level + 1, path.c_str());
}

// Keeps a found solution beside the cave's source, in the form of the game's solutions file.
void KeepSolution(GameState& state) {
  const SolveRequest& searched = state.solver.Request();
  const char letter = static_cast<char>('A' + searched.caveIndex);
  const std::string path =
      "caves/" + PlayerSetName(state.solvedSetPath) + "/" + letter + ".solution.txt";
  const std::string line = std::string(1, letter) + " " + std::to_string(searched.level + 1) +
                           " seed " + std::to_string(searched.seed) + " moves " +
                           state.solver.Moves() + "\n";
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  if (const int failure = WriteFileSafely(path, line, SafeWrite::Replace); failure != 0) {
    Logger::Instance().Error("The solution is not kept in \"%s\": %s", path.c_str(),
                             std::strerror(failure));
  }
}

// Each editor frame: the search's progress or answer; an edit since it started kills it.
void UpdateSolver(GameState& state) {
  CaveEditor& editor = state.editor;
  SolverChild& solver = state.solver;
  if (!solver.Running()) return;
  if (solver.StopIfEdited(editor.model.Revision())) {
    editor.SetSolverStatus("search stopped: the cave was edited");
    return;
  }
  if (!solver.Poll()) {
    editor.SetSolverStatus("searching... " +
                           std::to_string(static_cast<int>(solver.SecondsRunning())) + " s");
    return;
  }
  editor.SetSolverStatus("L" + std::to_string(solver.Request().level + 1) + ": " + solver.Answer());
  Logger::Instance().Info("Solver: %s", solver.Answer().c_str());
  if (solver.Solved()) KeepSolution(state);
}

void ReadEditorInput(GameState& state) {
  GlWindow& window = GlWindow::Instance();
  CaveEditor& editor = state.editor;
  switch (editor.HandleKeys(window.keyDown)) {
    case EditorRequest::Save: SaveEditorCave(state); break;
    case EditorRequest::TestPlay:
      state.solver.Stop();
      StartTestPlay(state);
      return;
    case EditorRequest::Solve:
    case EditorRequest::None: break;
  }
  for (const GlWindow::MouseButtonEvent& event : window.TakeMouseEvents()) {
    editor.HandleClick({event.button, event.pressed, event.x, event.y,
                        EditorCellAt(state, event.x, event.y),
                        window.keyDown[VirtualKey::Shift] != 0});
  }
  if (editor.TakeRequest() == EditorRequest::Solve) StartSolver(state);
  UpdateSolver(state);
  editor.HandleText(window.textInput);
  window.textInput.clear();
  window.SetTextInput(editor.TypingName());
  editor.SetHover(EditorCellAt(state, window.pointerX, window.pointerY));
}

// The whole cave, halted, in the space the panels leave, seen from straight ahead.
void DrawEditorCave(GameState& state) {
  GlWindow& window = GlWindow::Instance();
  GameAssets& assets = GameAssets::Instance();
  const EditorRect view = state.editor.CaveViewport();
  const int width = view.right - view.left, height = view.bottom - view.top;
  const Cave& cave = state.editor.Preview();
  Camera camera;
  camera.cameraX = Cave::kPlayWidth / 2.0;
  camera.cameraY = Cave::kPlayHeight / 2.0;
  // The view reaches 27 / zoom * tan(15 degrees) cells above and below its centre.
  const double reach = 27.0 * 0.26794919;
  const double aspect = static_cast<double>(width) / std::max(height, 1);
  camera.zoom = std::min(reach / (Cave::kPlayHeight / 2.0 + 0.4),
                         reach * aspect / (Cave::kPlayWidth / 2.0 + 0.4));
  state.editorViewport = view;
  state.editorProjection = camera.Projection(width / 2, height / 2, cave.height);
  glViewport(view.left, window.height - view.bottom, width, height);
  assets.cellSprites.Begin();
  Frustum frustum = LoadView(state.editorProjection, PlaceLights(camera, {}, cave.height));
  CellWalkView walk;
  walk.heroHeading = state.hero.heading;
  walk.jewelPhase = state.jewel.phase;
  walk.pointerCell = EditorCellAt(state, window.pointerX, window.pointerY);
  walk.cellPixels = camera.CellPixels(height / 2);
  state.cellStats = state.cellDrawer.Draw(cave, frustum, assets.Art(), walk);
  assets.cellSprites.End();
  glViewport(0, 0, window.width, window.height == 0 ? 1 : window.height);
}

// One frame of the open editor; false, drawing nothing, when F4 or Escape closed it (the game's
// frame then runs).
bool RunEditorFrame(GameState& state, bool timingFrame, double deltaMs) {
  GlWindow& window = GlWindow::Instance();
  CaveEditor& editor = state.editor;
  if (GameControl::TakeKey(window.keyDown, VirtualKey::F1 + 3) ||
      GameControl::TakeKey(window.keyDown, VirtualKey::Escape)) {
    editor.Close();
    state.solver.Stop();
    window.SetTextInput(false);
    window.TakeMouseEvents();
    return false;
  }
  editor.SetScreen(window.width, window.height);
  ReadEditorInput(state);
  state.jewel.Advance(deltaMs);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  ClearFrame();
  DrawEditorCave(state);
  DrawEditorOverlay(GameAssets::Instance().hudFont, editor, window.width, window.height);
  PresentFrame(state, timingFrame);
  if (GameControl::TakeKey(window.keyDown, VirtualKey::F11)) {
    window.SaveScreenshot(0, 0, window.width, window.height, true);
  }
  window.ReportGlError("Editor");
  return true;
}

// F4 in the game: the editor on the cave and level in play.
void OpenEditor(GameState& state) {
  const Cave& cave = state.cave;
  if (!state.editor.Open(cave.caveSetData, state.caveSetPath, cave.caveIndex, cave.level)) {
    Logger::Instance().Error("The editor cannot open cave %c: %s", 'A' + cave.caveIndex,
                             state.editor.Message().c_str());
  }
}

}  // namespace

bool InitGraphics(int width, int height, bool vsync, std::string& failure) {
  GlWindow& window = GlWindow::Instance();
  if (!window.Create("Gravlox", width, height, 8, 8, 8, 8, 32, 8, false, vsync ? 1 : 0)) {
    failure = "could not open the game window with an OpenGL context";
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
      failure += " (no display: DISPLAY is not set)";
    }
    return false;
  }
  // The rest of the drawing state is set by each pass of the frame for itself.
  glViewport(0, 0, width, height == 0 ? 1 : height);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  window.Init2DMode();
  window.SetTextInput(false);  // on only while the editor's name field is typed into
  const char* failedFile = nullptr;
  if (!CreateFontAndSprites(&failedFile)) {
    failure = std::string("could not load \"") + failedFile + "\"";
    return false;
  }
  return true;
}

bool InitApplication() {
  AppClock::Start();
  return true;
}

void ShutdownGraphics() {
  ReleaseFontAndSprites();
  GlWindow::Instance().Destroy();
}

void FrameStep() {
  GameState& state = State();
  HiResTimer& timer = HiResTimer::Instance();
  const int32_t mode = GameConfig::Instance().syncro;
  double now = ReadFrameClock(mode);
  double delta = state.timing.Step(mode, now, timer.counterTicksPerMs, timer.ticksPerMicrosecond);
  if (delta == 0.0) {
    sched_yield();
    return;
  }
  GlWindow::Instance().UpdatePointer();
  GameFrame(now, delta);
}

void GameFrame(double /*now*/, double deltaMs) {
  GameState& state = State();
  GameAssets& assets = GameAssets::Instance();
  GlWindow& window = GlWindow::Instance();
  Cave& cave = state.cave;

  const bool timingFrame = ++state.frameCounter == 0;
  if (timingFrame) HiResTimer::Instance().Start();

  if (state.testPlay && (GameControl::TakeKey(window.keyDown, VirtualKey::Escape) ||
                         GameControl::TakeKey(window.keyDown, VirtualKey::F1 + 3))) {
    EndTestPlay(state, "test play ended");
  } else if (!state.editor.IsOpen() && GameControl::TakeKey(window.keyDown, VirtualKey::F1 + 3)) {
    OpenEditor(state);
  }
  if (state.editor.IsOpen() && RunEditorFrame(state, timingFrame, deltaMs)) return;
  // Outside the editor the mouse buttons and typed text drive nothing.
  window.TakeMouseEvents();
  window.textInput.clear();

  ClearFrame();
  state.fps.Update(static_cast<float>(AppClock::Elapsed() * 0.001));

  assets.cellSprites.Begin();
  state.camera.EarlyClamp();

  // Keys: the F2 key uses the cell the pointer was over in the previous frame's view.
  int pointerCell = state.pick.overCell ? state.pick.cellIndex : -1;
  GameControl::FrameResult keys = state.control.RunControlKeys(window.keyDown, cave, state.camera,
                                                               GameConfig::Instance().syncro,
                                                               state.timing, pointerCell, deltaMs);
  deltaMs = keys.deltaMs;
  state.hero.Update(cave.performedMove, cave.input, LevelSpeed(cave.level), deltaMs);

  if (keys.caveStarted) state.flash.Arm();
  float grey = state.flash.Update(cave.jewelsCollected, cave.jewelsNeeded, deltaMs);
  glClearColor(grey, grey, grey, 0.0f);
  if (state.testPlay && cave.exitReached) {
    EndTestPlay(state, "test play: the exit was reached after " + std::to_string(cave.ticksPlayed) +
                           " ticks");
  }
  const bool exitStarted = GameControl::ApplyCaveProgression(cave, &state.replays);
  if (exitStarted) state.flash.Arm();
  state.replays.PassTime(deltaMs);

  Frustum frustum = PlaceView(state, deltaMs);
  PlayTickSounds(state, keys, keys.caveStarted || exitStarted);
  state.jewel.Advance(deltaMs);

  CellWalkView view;
  view.heroHeading = state.hero.heading;
  view.jewelPhase = state.jewel.phase;
  view.pointerCell = state.pick.overCell ? state.pick.cellIndex : -1;
  view.cellPixels = state.camera.CellPixels(HalfHeight());
  state.cellStats = state.cellDrawer.Draw(cave, frustum, assets.Art(), view);

  assets.cellSprites.End();
  DrawHud(assets.hudFont, cave, state.fps.fps, state.control.debugOverlay, state.camera,
          DebugInfo(state), state.control.soundMuted);
  DrawHudNotice(assets.hudFont, state.replays.Notice().c_str(), state.control.debugOverlay);

  // The screenshot is of this frame: asked for before the swap, it is read back as the frame
  // goes on screen, also when Escape in the same frame ends the game.
  if (GameControl::TakeKey(window.keyDown, VirtualKey::F11)) {
    window.SaveScreenshot(0, 0, window.width, window.height, true);
  }
  PresentFrame(state, timingFrame);
  state.heapRelease.Tick(AppClock::Elapsed());

  if (GameControl::TakeKey(window.keyDown, VirtualKey::Escape)) PostQuit();
  window.ReportGlError("End");
}

bool StartGame(const GameOptions& options) {
  GameConfig& config = GameConfig::Instance();
  config.Load();
  GameState& state = State();
  // The generator is seeded before the first cave starts: a replay of the cave starts from
  // the state the cave was started with.
  GameRandom::Seed(static_cast<uint32_t>(std::time(nullptr)));
  CaveSetChoice caveSet = LoadCaveSetFor(state.cave, options.caveSet, config.caveSet);
  if (!caveSet.warning.empty()) std::fprintf(stderr, "gravlox: %s\n", caveSet.warning.c_str());
  state.caveSetPath = caveSet.path;
  const uint32_t firstCaveSeed = GameRandom::State();
  state.cave.StartCave(0, 0);

  WriteSystemReport();

  Logger& log = Logger::Instance();
  if (!caveSet.warning.empty()) log.Error("%s", caveSet.warning.c_str());
  if (!options.caveSet.empty() && caveSet.warning.empty()) {
    log.Info("Playing the cave set \"%s\"", caveSet.path.c_str());
  }
  std::string graphicsFailure;
  if (!InitGraphics(config.screenWidth, config.screenHeight, config.vsync, graphicsFailure)) {
    log.Error("OpenGL Initiation Failed");
    TellTerminalWhyStartFailed(graphicsFailure);
    return false;
  }
  log.Info("OpenGL Initiation Successful");
  // Sound comes up on its own once the window stands: without a device the game plays on.
  state.sound.Start(config.sound == 1, config.soundVolume);
  if (!InitApplication()) {
    log.Error("Applicatin Initiation Failed");
    TellTerminalWhyStartFailed("could not start the game's clock");
    return false;
  }
  log.Info("Application Initiation Successful");
  log.BlankLine();

  PrepareTextureImages(config);
  LoadModels();
  MakeTextures();

  // Nothing above draws from the game's generator, so the first attempt starts here exactly
  // as the cave started.
  state.replays.Open(".", state.caveSetPath, state.cave);
  state.control.replays = &state.replays;
  state.replays.AfterStart(state.cave, firstCaveSeed);
  return true;
}

void RunMainLoop() {
  Logger::Instance().Info("Entering main loop..");
  GlWindow& window = GlWindow::Instance();
  while (window.PumpMessages()) {
    if (!WaitWhileUnusable()) break;
    FrameStep();
    window.WaitForInput(0);
  }
}

namespace {

// Edits the player did not save are kept beside the saved caves, never lost with the game.
void KeepUnsavedEdits(GameState& state) {
  const CaveEditor& editor = state.editor;
  if (!editor.HasUnsavedEdits()) return;
  std::string written, error;
  Logger& log = Logger::Instance();
  if (WriteUnsavedEdits(editor.model, state.cave.caveSetData, editor.SetPath(), ".", written,
                        error)) {
    log.Info("Unsaved edits of cave %c written to \"%s\"", 'A' + editor.model.CaveIndex(),
             written.c_str());
  } else {
    log.Error("Unsaved edits of cave %c are lost: %s", 'A' + editor.model.CaveIndex(),
              error.c_str());
  }
}

}  // namespace

void ShutDownGame() {
  State().solver.Stop();
  State().replays.Quit(State().cave);
  KeepUnsavedEdits(State());
  State().sound.Stop();
  ShutdownGraphics();
  DeleteTextures();
  Logger::Instance().Info("Exiting...");
}

int AppMain(const GameOptions& options) {
  if (!StartGame(options)) return 0;
  RunMainLoop();
  ShutDownGame();
  return 0;
}
