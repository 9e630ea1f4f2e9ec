// The cave editor as a screen over the play: the halted cave shown whole at the level being
// edited, the panels, the editor's keys and clicks, saving, the solver's child process, and the
// test play it starts (P). F4 or Escape closes it.
#pragma once

#include <memory>
#include <string>

#include "app/GameWorld.h"
#include "app/Screen.h"
#include "app/editor/CaveEditor.h"
#include "app/editor/SolverChild.h"
#include "geometry/Matrix4.h"

class EditorScreen : public Screen {
 public:
  // F4 in the game: the editor on the cave and level in play; null, with the reason in the log,
  // when it cannot open on it. `world` outlives the screen.
  static std::unique_ptr<Screen> Open(GameWorld& world);

  void Input(ActionInput& actions) override;
  void Update(double deltaMs) override;
  void Draw() override;
  ScreenChange Next() override;
  const char* Name() const override { return "Editor"; }

 private:
  explicit EditorScreen(GameWorld& shared) : world(shared), editor(shared.editor) {}

  int CellAt(int x, int y) const;
  void ReadEditorInput(ActionInput& actions);
  void ReadPointer(ActionInput& actions);
  void Carry(EditorRequest request);
  void Save();
  void StartTestPlay();
  void StartSolver();
  void UpdateSolver();
  void KeepSolution();
  void DrawCave();
  static void DrawnSize(const UiLayer& ui, int& width, int& height);

  GameWorld& world;
  CaveEditor& editor;
  SolverChild solver;                   // "Solvable?": stopped when the editor closes
  std::string solvedSetPath;            // the set the running search looks at
  std::string solvedRecordSha;          // and the SHA-256 of the record it searches
  EditorRect viewport;                  // where the last frame drew the cave
  Matrix4 projection;                   // and with which projection, for the clicks of the next
  double cellPixels = 0.0;              // and how wide a cell was there
  int drawnWidth = 0, drawnHeight = 0;  // what the frame is drawn into, pixels
  bool panning = false;                 // the middle button went down on the cave and is held
  ScreenChange next;
};

// Edits the player did not save are kept beside the saved caves, never lost with the game.
void KeepUnsavedEdits(const CaveEditor& editor, const std::vector<uint8_t>& setFile);
