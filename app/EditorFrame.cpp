// The cave editor's frame inside the game: input, the halted cave, the panels, saving, the test
// play and the solver's child process.
#include "app/EditorFrame.h"

#include <GL/gl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/StartupAssets.h"
#include "app/editor/EditorSave.h"
#include "geometry/Frustum.h"
#include "platform/core/Logger.h"
#include "platform/core/SafeFile.h"
#include "platform/window/GlWindow.h"
#include "platform/window/VirtualKeys.h"

namespace {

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

// F4 in the game: the editor on the cave and level in play.

}  // namespace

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
  window.ReportGlError("Editor");
  return true;
}

void OpenEditor(GameState& state) {
  const Cave& cave = state.cave;
  if (!state.editor.Open(cave.caveSetData, state.caveSetPath, cave.caveIndex, cave.level)) {
    Logger::Instance().Error("The editor cannot open cave %c: %s", 'A' + cave.caveIndex,
                             state.editor.Message().c_str());
  }
}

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
