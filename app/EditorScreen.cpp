// The cave editor's screen inside the game: input, the halted cave, the panels, saving, the test
// play and the solver's child process.
#include "app/EditorScreen.h"

#include <GL/gl.h>
#include <imgui.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/ScreenDrawing.h"
#include "app/StartupAssets.h"
#include "app/TestPlayScreen.h"
#include "app/editor/EditorPanels.h"
#include "app/editor/EditorSave.h"
#include "geometry/Frustum.h"
#include "platform/core/Logger.h"
#include "platform/core/ProgramFolders.h"
#include "platform/core/SafeFile.h"
#include "platform/window/GlWindow.h"
#include "replay/ReplayPlay.h"
#include "replay/Solutions.h"
#include "ui/UiStyle.h"

std::unique_ptr<Screen> EditorScreen::Open(GameWorld& world) {
  const Cave& cave = world.cave;
  if (!world.editor.Open(cave.caveSetData, world.caveSetPath, cave.caveIndex, cave.level)) {
    Logger::Instance().Error("The editor cannot open cave %c: %s", 'A' + cave.caveIndex,
                             world.editor.Message().c_str());
    return nullptr;
  }
  return std::unique_ptr<Screen>(new EditorScreen(world));
}

// The cell under a window pixel in the editor's view of the last frame, or -1.
int EditorScreen::CellAt(int x, int y) const {
  if (!viewport.Contains(x, y)) return -1;
  const int halfWidth = (viewport.right - viewport.left) / 2;
  const int halfHeight = (viewport.bottom - viewport.top) / 2;
  PointerPick pick = PickPointerCell(projection, x - viewport.left, y - viewport.top, halfWidth,
                                     halfHeight, Cave::kPlayWidth, Cave::kPlayHeight);
  return pick.overCell ? pick.cellIndex : -1;
}

// Ctrl+S: the cave's source and the compiled set into the player's folder (the working
// directory), and the game plays on that set from the edited cave.
void EditorScreen::Save() {
  Cave& cave = world.cave;
  EditorSaveResult result =
      SaveEditedCave(editor.model, cave.caveSetData, world.caveSetPath, ".", editor.StartRecord());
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
  const uint32_t seed = world.replays.BeforeStart(cave);
  cave.caveSetData = std::move(result.setFile);
  world.caveSetPath = result.setPath;
  world.replays.Open(".", world.caveSetPath, cave);
  editor.Saved(world.caveSetPath);
  if (cave.StartCave(editor.model.CaveIndex(), editor.Level())) {
    world.replays.AfterStart(cave, seed);
  }
}

// P: the edited cave in play at the level shown, from the next frame on.
void EditorScreen::StartTestPlay() {
  solver.Stop();
  if (std::unique_ptr<Screen> testPlay = TestPlayScreen::Start(world)) {
    next = ScreenChange::Push(std::move(testPlay), false);
  }
}

// "Solvable?": the solver on the set under test, at the level shown, in a process of its own.
void EditorScreen::StartSolver() {
  std::vector<uint8_t> testSet;
  std::string path, error;
  SolveRequest request;
  request.tool = FindCaveTool(ExecutablePath());
  if (request.tool.empty()) {
    editor.SetSolverStatus("no gravlox-tool beside the game");
    return;
  }
  // A level short of jewels has no solution to search for: said at once, not after the search.
  const JewelCount jewels = editor.model.JewelsAt(editor.Level());
  if (jewels.NeverEnough()) {
    editor.SetSolverStatus("L" + std::to_string(editor.Level() + 1) + ": none, it needs " +
                           std::to_string(jewels.needed) + " jewels and the cave holds " +
                           std::to_string(jewels.held));
    return;
  }
  if (!WriteTestSet(editor.model, world.cave.caveSetData, ".", testSet, path, error)) {
    editor.SetSolverStatus("no search: " + error);
    return;
  }
  request.setPath = path;
  request.caveIndex = editor.model.CaveIndex();
  request.level = editor.Level();
  request.waypoints = editor.Waypoints();
  if (!solver.Start(request, error)) {
    editor.SetSolverStatus(error);
    return;
  }
  solver.LooksAt(editor.model.Revision());
  solvedSetPath = editor.SetPath();
  solvedRecordSha = RecordSha(testSet, request.caveIndex);
  Logger::Instance().Info("Solver started on cave %c level %d of \"%s\"", 'A' + request.caveIndex,
                          request.level + 1, path.c_str());
}

// Keeps a found solution beside the cave's source, in the form of the game's solutions file,
// with the solutions of the cave's other levels, and tells the replays: D plays it once the
// cave in play is the one solved.
void EditorScreen::KeepSolution() {
  const SolveRequest& searched = solver.Request();
  const char letter = static_cast<char>('A' + searched.caveIndex);
  const std::string path = PlayerSetFolder(solvedSetPath, ".") + "/" + letter + kSolutionFileEnding;
  StoredSolution solution;
  solution.caveIndex = searched.caveIndex;
  solution.level = searched.level;
  solution.seed = searched.seed;
  solution.moves = solver.Moves();
  solution.recordSha = solvedRecordSha;
  std::vector<StoredSolution> kept;
  std::string text, error;
  if (ReadWholeFile(path, &text, kRecordsFileLimit)) ParseSolutions(text, &kept, &error);
  text.clear();
  for (const StoredSolution& line : WithSolution(kept, solution)) text += FormatSolution(line);
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  if (const int failure = WriteFileSafely(path, text, SafeWrite::Replace); failure != 0) {
    Logger::Instance().Error("The solution is not kept in \"%s\": %s", path.c_str(),
                             std::strerror(failure));
    return;
  }
  world.replays.ReadSolutions();
}

// Each editor frame: the search's progress or answer; an edit since it started kills it.
void EditorScreen::UpdateSolver() {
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
  if (solver.Solved()) KeepSolution();
}

// What a key or a panel asked of the game.
void EditorScreen::Carry(EditorRequest request) {
  switch (request) {
    case EditorRequest::Save: Save(); break;
    case EditorRequest::TestPlay: StartTestPlay(); break;
    case EditorRequest::Solve:
      if (!solver.Running()) StartSolver();
      break;
    case EditorRequest::StopSolve:
      if (solver.Running()) {
        solver.Stop();
        editor.SetSolverStatus("search stopped");
      }
      break;
    case EditorRequest::None: break;
  }
}

// The panels take the pointer over them; the cave takes it elsewhere: clicks place and select,
// the wheel zooms the preview and a middle drag pans it.
void EditorScreen::ReadPointer(ActionInput& actions) {
  GlWindow& window = GlWindow::Instance();
  const bool overPanels = world.ui.WantsMouse();
  for (const GlWindow::MouseButtonEvent& event : window.TakeMouseEvents()) {
    const bool overCave = viewport.Contains(event.x, event.y) && !overPanels;
    if (event.button == 2) {
      panning = event.pressed && overCave;
      continue;
    }
    if (event.pressed && !overCave) continue;
    editor.HandleClick({event.button, event.pressed, event.x, event.y, CellAt(event.x, event.y),
                        actions.KeyHeld(VirtualKey::Shift)});
  }
  const ImGuiIO& io = ImGui::GetIO();
  if (panning && cellPixels > 0.0) {
    editor.PanPreview(-io.MouseDelta.x / cellPixels, -io.MouseDelta.y / cellPixels);
  }
  const bool pointerOverCave = viewport.Contains(window.pointerX, window.pointerY) && !overPanels;
  if (pointerOverCave && io.MouseWheel != 0.0f) editor.ZoomPreview(io.MouseWheel > 0 ? 1 : -1);
  editor.SetHover(pointerOverCave ? CellAt(window.pointerX, window.pointerY) : -1);
}

void EditorScreen::ReadEditorInput(ActionInput& actions) {
  UiLayer& ui = world.ui;
  const EditorRequest keys = editor.HandleKeys(actions.KeyTable(), ui.WantsText());
  if (keys == EditorRequest::TestPlay) {
    StartTestPlay();
    return;
  }
  Carry(keys);
  GlWindow& window = GlWindow::Instance();
  const ImVec2 pointer(static_cast<float>(window.pointerX), static_cast<float>(window.pointerY));
  ui.BeginFrame(nullptr, &pointer);
  const EditorSolverView search = {solver.Running(), solver.SecondsRunning()};
  for (const EditorCommand& command : DrawEditorPanels(editor, search)) {
    const EditorRequest request = editor.Do(command);
    Carry(request);
    if (request == EditorRequest::TestPlay) return;
  }
  ReadPointer(actions);
  UpdateSolver();
}

void EditorScreen::Input(ActionInput& actions) {
  GlWindow& window = GlWindow::Instance();
  // Escape in a field the panels type into leaves the field, not the editor.
  const bool typing = world.ui.WantsText();
  if (actions.Take(Action::Editor) || (actions.Take(Action::Back) && !typing)) {
    editor.Close();
    solver.Stop();
    window.SetTextInput(false);
    window.TakeMouseEvents();
    next = ScreenChange::Pop(true);  // the play goes on in this very frame
    return;
  }
  DrawnSize(world.ui, drawnWidth, drawnHeight);
  editor.SetScreen(drawnWidth, drawnHeight, UiScaleFor(drawnWidth, drawnHeight));
  ReadEditorInput(actions);
}

void EditorScreen::Update(double deltaMs) {
  world.jewel.Advance(deltaMs);
}

// The whole cave, halted, in the space the panels leave, seen from straight ahead.
void EditorScreen::DrawCave() {
  GlWindow& window = GlWindow::Instance();
  GameAssets& assets = GameAssets::Instance();
  const EditorRect view = editor.CaveViewport();
  const int width = view.right - view.left, height = view.bottom - view.top;
  const Cave& cave = editor.Preview();
  Camera camera;
  camera.cameraX = editor.PreviewCenterX();
  camera.cameraY = editor.PreviewCenterY();
  // The view reaches 27 / zoom * tan(15 degrees) cells above and below its centre; at the
  // preview's zoom of 1 the whole cave fits.
  const double reach = 27.0 * 0.26794919;
  const double aspect = static_cast<double>(width) / std::max(height, 1);
  camera.zoom = editor.PreviewZoom() * std::min(reach / (Cave::kPlayHeight / 2.0 + 0.4),
                                                reach * aspect / (Cave::kPlayWidth / 2.0 + 0.4));
  viewport = view;
  projection = camera.Projection(width / 2, height / 2, cave.height);
  if (drawnHeight == 0) DrawnSize(world.ui, drawnWidth, drawnHeight);
  glViewport(view.left, drawnHeight - view.bottom, width, height);
  assets.cellSprites.Begin();
  Frustum frustum = LoadView(projection, PlaceLights(camera, {}, cave.height));
  CellWalkView walk;
  walk.heroHeading = world.hero.heading;
  walk.jewelPhase = world.jewel.phase;
  walk.pointerCell = CellAt(window.pointerX, window.pointerY);
  walk.cellPixels = camera.CellPixels(height / 2);
  cellPixels = walk.cellPixels;
  world.cellStats = world.cellDrawer.Draw(cave, frustum, assets.Art(), walk);
  assets.cellSprites.End();
  glViewport(0, 0, window.width, window.height == 0 ? 1 : window.height);
}

// The panels and the cave's view are laid out on what is drawn into, which the panels measured
// last frame; the window's own size before they ever did.
void EditorScreen::DrawnSize(const UiLayer& ui, int& width, int& height) {
  const ImVec2 drawable = ui.DrawableSize();
  const GlWindow& window = GlWindow::Instance();
  width = drawable.x > 0.0f ? static_cast<int>(drawable.x) : window.width;
  height = drawable.y > 0.0f ? static_cast<int>(drawable.y) : window.height;
}

void EditorScreen::Draw() {
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  ClearFrame();
  DrawCave();
  world.ui.EndFrame();
}

ScreenChange EditorScreen::Next() {
  return std::exchange(next, ScreenChange{});
}

void KeepUnsavedEdits(const CaveEditor& editor, const std::vector<uint8_t>& setFile) {
  if (!editor.HasUnsavedEdits()) return;
  std::string written, error;
  Logger& log = Logger::Instance();
  if (WriteUnsavedEdits(editor.model, setFile, editor.SetPath(), ".", written, error)) {
    log.Info("Unsaved edits of cave %c written to \"%s\"", 'A' + editor.model.CaveIndex(),
             written.c_str());
  } else {
    log.Error("Unsaved edits of cave %c are lost: %s", 'A' + editor.model.CaveIndex(),
              error.c_str());
  }
}
