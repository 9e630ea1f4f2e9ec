// The cave editor as the player drives it: the screen's panels as a list of widgets (palette,
// object list, object and record fields, status), the keys and mouse clicks that change the
// model, and the cave decoded at the level being edited. Nothing here draws; the game draws
// the widgets and the preview cave, and tests drive it without a window.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/editor/CaveEditModel.h"
#include "cave/Cave.h"

struct EditorRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

enum class EditorAction {
  None,  // a label
  Kind,  // arg: the CaveObjectKind to place
  Element,
  Object,  // arg: the object's index
  MoveUp,
  MoveDown,
  Delete,
  Param,        // arg: EditorParam; delta: the step
  Field,        // arg: EditorField; delta: the step
  FillElement,  // arg: the fill slot, set to the palette's element
  Name,         // starts typing the name
  Level,        // arg: level 0 .. 4
  ScrollList,   // delta: rows
  Solve,        // "Solvable?"
  ClearVia,     // forgets the solver's waypoints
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

struct EditorWidget {
  EditorRect rect;
  std::string text;
  EditorAction action = EditorAction::None;
  int arg = 0;
  int delta = 0;
  bool selected = false;  // drawn highlighted
  bool button = false;    // drawn as a button
};

// One mouse button press or release over the window; `cell` is the cave cell under it, or -1.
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

// What the keys of a frame ask of the game besides the editor's own changes.
enum class EditorRequest { None, Save, TestPlay, Solve };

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

  void SetScreen(int width, int height);
  EditorRect CaveViewport() const;  // where the cave is drawn, window pixels

  // The frame's keys, taken from the key table: digits, Ctrl+Z, Ctrl+Y, Delete, and while the
  // name is typed Backspace and Return. Every other key is cleared but F11 and the modifiers,
  // so no game key acts. Ctrl+S asks for a save, P for a test play.
  EditorRequest HandleKeys(uint8_t keyDown[256]);
  void HandleClick(const EditorClick& click);
  EditorRequest TakeRequest();  // what a click asked for (Solvable?), once
  void HandleText(const std::string& typed);
  void SetHover(int cell) { hoverCell = cell; }
  bool TypingName() const { return typingName; }

  // The cave decoded at the level shown, rebuilt after every change.
  const Cave& Preview();
  std::vector<EditorWidget> Widgets() const;
  std::string StatusLine() const;
  const std::string& Message() const { return message; }
  void SetMessage(const std::string& text) { message = text; }

  int Level() const { return level; }
  int Selected() const { return selected; }
  CaveObjectKind Kind() const { return kind; }
  const std::string& SetPath() const { return setPath; }
  const std::vector<int>& Waypoints() const { return waypoints; }
  void SetSolverStatus(const std::string& text) { solverStatus = text; }
  CaveEditModel model;

  static constexpr int kPaletteWidth = 124;
  static constexpr int kPanelWidth = 260;
  static constexpr int kTopBar = 18;
  static constexpr int kStatusBar = 32;
  static constexpr int kRow = 14;

 private:
  void Act(const EditorWidget& widget, int button);
  void Place(int startCell, int endCell);
  void Apply(const EditResult& result, int selectAfter);
  void EditParam(EditorParam param, int delta);
  void EditField(EditorField field, int delta);
  void FinishName(bool keep);
  void Changed() { previewStale = true; }
  int ListRows() const;
  void KeepSelectionVisible();
  void AddObjectPanel(std::vector<EditorWidget>& widgets, int& y) const;
  void AddFieldPanel(std::vector<EditorWidget>& widgets, int& y) const;

  bool open = false;
  std::string setPath;
  int screenWidth = 640, screenHeight = 480;
  int level = 0;
  CaveObjectKind kind = CaveObjectKind::Point;
  int element = 0x02;  // brick
  int second = 0x14;   // jewel: a filled rectangle's inside, what beside puts
  int selected = -1;   // object index, -1: none
  int listScroll = 0;  // the first object row shown
  int dragStart = -1;  // the cell a left press went down on, -1: none
  int hoverCell = -1;
  bool typingName = false;
  std::string typedName;
  std::string message;
  std::vector<int> waypoints;  // cells, in the order they were clicked
  std::string solverStatus;
  EditorRequest pending = EditorRequest::None;
  Cave preview;
  bool previewStale = true;
  std::array<std::string, kCaveLevels> ruleFaults{};
  std::string jewelWarning;  // a level that can never open its exit, or empty
};
