// The cave editor as the player drives it: the commands the panels return (palette, object
// list, object and record fields, solver), the keys and the mouse on the cave that change the
// model, the preview's zoom and place, and the cave decoded at the level being edited. Nothing
// here draws; the panels (EditorPanels) and the game draw, and tests drive it without a window.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/editor/CaveEditModel.h"
#include "cave/Cave.h"

struct EditorRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

// Where the editor's parts go in the window: the top bar (title, levels, undo, save, play), the
// palette on the left, the panel on the right (the objects and the selected one), the status
// line at the bottom (bytes, rules, solver), the cave in the middle, and the record's fields
// under it. Fixed for a window size, whatever is selected.
struct EditorLayout {
  EditorRect topBar, palette, panel, status, cave, record;
};
// `scale`: the panels' factor for the window (UiScaleFor).
EditorLayout EditorLayoutFor(int width, int height, float scale);

// What the player did in the panels: the panels return these, and CaveEditor::Do applies them.
enum class EditorAction {
  Kind,           // arg: the CaveObjectKind to place
  Element,        // arg: the palette's element
  SecondElement,  // arg: the second element (a filled rectangle's inside, what beside puts)
  Object,         // arg: the object's index, -1: none
  MoveUp,
  MoveDown,
  Delete,
  Param,        // arg: EditorParam; value: its new value
  Field,        // arg: EditorField; value: its new value
  FillElement,  // arg: the fill slot; value: the element
  Name,         // text: the new name
  Level,        // arg: level 0 .. 4
  Undo,
  Redo,
  Save,
  TestPlay,
  Solve,      // "Solvable?"
  StopSolve,  // stops the search
  ClearVia,   // forgets the solver's waypoints
};

struct EditorCommand {
  EditorCommand() = default;
  EditorCommand(EditorAction what, int on = 0, int to = 0, std::string typed = {})
      : action(what), arg(on), value(to), text(std::move(typed)) {}
  EditorAction action = EditorAction::Kind;
  int arg = 0;
  int value = 0;
  std::string text;
  bool operator==(const EditorCommand&) const = default;
};

// The operands of the selected object that its panel edits.
enum class EditorParam {
  X,
  Y,
  Length,
  Direction,
  Width,
  Height,
  Count,
  Rows,
  StepX,
  StepY,
  Offset,
  Mask,
  Code,
  FillCode
};
// The record fields of the panel: the first three belong to the level shown.
enum class EditorField {
  Seed,
  Jewels,
  Time,
  JewelValue,
  ExtraJewelValue,
  MagicWallTime,
  Fill0,
  Fill1,
  Fill2,
  Fill3
};

// One mouse button press or release over the cave; `cell` is the cave cell under it, or -1.
struct EditorClick {
  int button = 1;  // 1 left, 3 right
  bool pressed = true;
  int x = 0, y = 0;
  int cell = -1;
  bool shift = false;  // Shift held: a left click on the cave sets or clears a waypoint
};

// The elements the palette offers, with their source names.
struct EditorElement {
  const char* name;
  int code;
};
const std::vector<EditorElement>& EditorElements();
std::string EditorElementName(int code);

// What the keys and commands of a frame ask of the game besides the editor's own changes.
enum class EditorRequest { None, Save, TestPlay, Solve, StopSolve };

// An operand of the object panel: its label and the values it may take.
struct EditorParamRow {
  EditorParam param;
  const char* label;
  int low, high;
  bool element;  // an element code, chosen from the palette's elements
};
std::vector<EditorParamRow> EditorParamsOf(CaveObjectKind kind);
int EditorParamValue(const CaveObject& object, EditorParam param);
// The object list's line: kind, element names, position and size.
std::string EditorListText(const CaveObject& object);
// What a kind of object does, for the palette's tooltips, and the bytes one takes in a set of
// `format` (0: none of that kind there).
const char* EditorKindHelp(CaveObjectKind kind);
int EditorKindBytes(uint8_t format, CaveObjectKind kind);
const char* EditorElementHelp(int code);
// The record field's value at `level`.
int EditorFieldValue(const CaveRecordFields& fields, EditorField field, int level);

class CaveEditor {
 public:
  // Opens on cave `caveIndex` of the set at `level`; while edits of a cave of the same set are
  // not saved, it opens on them instead. False (closed) when the record cannot be decoded.
  bool Open(const std::vector<uint8_t>& setFile, const std::string& setPath, int caveIndex,
            int level);
  void Close();
  void Reopen();  // after a test play: the same edits, the same level
  // After a save: the edits are the set at `newSetPath` now.
  void Saved(const std::string& newSetPath);
  bool IsOpen() const { return open; }
  bool HasUnsavedEdits() const { return model.Modified(); }

  // `scale`: the panels' factor for the window (UiScaleFor).
  void SetScreen(int width, int height, float scale = 1.0f);
  const EditorLayout& Layout() const { return layout; }
  EditorRect CaveViewport() const { return layout.cave; }  // window pixels

  // The frame's keys, taken from the key table: digits, Ctrl+Z, Ctrl+Y, Ctrl+S, Ctrl+O, P, Delete.
  // While a panel's field types (`typing`) none of them acts. Every other key is cleared but
  // F11 and the modifiers, so no game key acts. Ctrl+S asks for a save, P for a test play.
  EditorRequest HandleKeys(uint8_t keyDown[256], bool typing = false);
  // A press or release over the cave (the panels take their own).
  void HandleClick(const EditorClick& click);
  // What the panels returned; a save, a test play or the solver is asked of the game.
  EditorRequest Do(const EditorCommand& command);
  void SetHover(int cell) { hoverCell = cell; }

  // The preview's zoom (1: the whole cave) and the cell its middle shows.
  void ZoomPreview(int steps);
  void PanPreview(double cellsRight, double cellsDown);
  double PreviewZoom() const { return previewZoom; }
  double PreviewCenterX() const { return previewCenterX; }
  double PreviewCenterY() const { return previewCenterY; }

  // The cave decoded at the level shown, rebuilt after every change.
  const Cave& Preview();
  // The house rules at every level ("RULES kept at every level", or the first broken).
  std::string RulesText() const;
  // Empty, or the levels whose jewels needed outnumber the jewels the decoded cave holds.
  std::string JewelsWarning() const;
  std::string StatusLine() const;  // the rules, the jewels warning, the cell under the pointer
  const std::string& Message() const { return message; }
  void SetMessage(const std::string& text) { message = text; }

  int Level() const { return level; }
  int Selected() const { return selected; }
  const CaveObject* SelectedObject() const;
  CaveObjectKind Kind() const { return kind; }
  int Element() const { return element; }
  int Second() const { return second; }
  int DragStart() const { return dragStart; }
  int Hover() const { return hoverCell; }
  const std::string& SolverStatus() const { return solverStatus; }
  const std::string& SetPath() const { return setPath; }
  // The record the cave was opened from: the played set's, or the player's saved source's.
  const std::vector<uint8_t>& StartRecord() const { return startRecord; }
  // Ctrl+O: when the player saved a source of this cave that differs from the cave as played,
  // opens the other of the two (refused while there are unsaved edits).
  void ToggleSavedSource();
  const std::vector<int>& Waypoints() const { return waypoints; }
  void SetSolverStatus(const std::string& text) { solverStatus = text; }
  CaveEditModel model;

  static constexpr double kMaxPreviewZoom = 6.0;

 private:
  void Place(int startCell, int endCell);
  void Apply(const EditResult& result, int selectAfter);
  void SetParam(EditorParam param, int value);
  void SetField(EditorField field, int value);
  void Changed() { previewStale = true; }
  void KeepPreviewInside();

  bool LoadShown(const std::vector<uint8_t>& from, const std::string& name, std::string& error);
  void SayWhichIsShown();

  bool open = false;
  std::string setPath;
  std::vector<uint8_t> playedSet;  // the set as played, when a saved source differs from it
  std::vector<uint8_t> withSaved;  // the same set with the saved source's cave
  std::string savedSourcePath, savedName, playedName;
  bool showingSaved = false;
  std::vector<uint8_t> startRecord;
  EditorLayout layout = EditorLayoutFor(640, 480, 1.0f);
  int level = 0;
  CaveObjectKind kind = CaveObjectKind::Point;
  int element = 0x02;  // brick
  int second = 0x14;   // jewel: a filled rectangle's inside, what beside puts
  int selected = -1;   // object index, -1: none
  int dragStart = -1;  // the cell a left press went down on, -1: none
  int hoverCell = -1;
  std::string message;
  std::vector<int> waypoints;  // cells, in the order they were clicked
  std::string solverStatus;
  EditorRequest pending = EditorRequest::None;
  Cave preview;
  bool previewStale = true;
  std::array<std::string, kCaveLevels> ruleFaults{};
  std::string jewelsWarning;
  double previewZoom = 1.0;
  double previewCenterX = Cave::kPlayWidth / 2.0, previewCenterY = Cave::kPlayHeight / 2.0;
};
