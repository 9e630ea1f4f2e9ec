// The cave editor's panels, keys and clicks over its model.
#include "app/editor/CaveEditor.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/editor/EditorSave.h"
#include "cave/CaveSourceWriter.h"
#include "platform/core/GameRandom.h"
#include "platform/input/VirtualKeys.h"

namespace {

constexpr int kGridWidth = Cave::kPlayWidth;

// What a newly placed object starts with where the mouse gives no value.
constexpr int kNewRasterCount = 3;
constexpr int kNewRasterStep = 2;
constexpr int kNewBesideOffset = kGridWidth;  // the cell below
constexpr int kNewSlimeMask = 0x0F;

const char* const kDirectionNames[8] = {"up",   "up-right",  "right", "down-right",
                                        "down", "down-left", "left",  "up-left"};

std::string Format(const char* format, int a, int b = 0) {
  char text[64];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

// The direction of a drag from (0, 0) to (dx, dy), one of the eight a line can take.
int DragDirection(int dx, int dy) {
  int sx = (dx > 0) - (dx < 0);
  int sy = (dy > 0) - (dy < 0);
  if (std::abs(dx) > 2 * std::abs(dy)) sy = 0;
  if (std::abs(dy) > 2 * std::abs(dx)) sx = 0;
  static constexpr int kBySign[3][3] = {{7, 6, 5}, {0, 2, 4}, {1, 2, 3}};  // [sx + 1][sy + 1]
  if (sx == 0) return sy < 0 ? 0 : sy > 0 ? 4 : 2;
  return kBySign[sx + 1][sy + 1];
}

struct ParamRow {
  EditorParam param;
  const char* label;
};

std::vector<ParamRow> ParamsOf(CaveObjectKind kind) {
  switch (kind) {
    case CaveObjectKind::Point:
      return {{EditorParam::Code, "element"}, {EditorParam::X, "x"}, {EditorParam::Y, "y"}};
    case CaveObjectKind::Line:
      return {{EditorParam::Code, "element"},
              {EditorParam::X, "x"},
              {EditorParam::Y, "y"},
              {EditorParam::Direction, "direction"},
              {EditorParam::Length, "length"}};
    case CaveObjectKind::Rectangle:
    case CaveObjectKind::FilledRectangle: {
      std::vector<ParamRow> rows = {{EditorParam::Code, "element"},
                                    {EditorParam::X, "x"},
                                    {EditorParam::Y, "y"},
                                    {EditorParam::Width, "width"},
                                    {EditorParam::Height, "height"}};
      if (kind == CaveObjectKind::FilledRectangle) rows.push_back({EditorParam::FillCode, "fill"});
      return rows;
    }
    case CaveObjectKind::Raster:
      return {{EditorParam::Code, "element"}, {EditorParam::X, "x"},
              {EditorParam::Y, "y"},          {EditorParam::Count, "count"},
              {EditorParam::Rows, "rows"},    {EditorParam::StepX, "step x"},
              {EditorParam::StepY, "step y"}};
    case CaveObjectKind::AddBeside:
      return {{EditorParam::Code, "find"},
              {EditorParam::FillCode, "put"},
              {EditorParam::Offset, "offset"}};
    case CaveObjectKind::SlimeMask: return {{EditorParam::Mask, "mask"}};
    default: return {};
  }
}

int* ParamField(CaveObject& o, EditorParam param) {
  switch (param) {
    case EditorParam::X: return &o.x;
    case EditorParam::Y: return &o.y;
    case EditorParam::Length: return &o.length;
    case EditorParam::Direction: return &o.direction;
    case EditorParam::Width: return &o.width;
    case EditorParam::Height: return &o.height;
    case EditorParam::Count: return &o.countPerRow;
    case EditorParam::Rows: return &o.rows;
    case EditorParam::StepX: return &o.stepX;
    case EditorParam::StepY: return &o.stepY;
    case EditorParam::Offset: return &o.offset;
    case EditorParam::Mask: return &o.mask;
    case EditorParam::Code: return &o.code;
    case EditorParam::FillCode: return &o.fillCode;
  }
  return &o.x;
}

std::string ParamValue(const CaveObject& o, EditorParam param) {
  CaveObject copy = o;
  const int value = *ParamField(copy, param);
  if (param == EditorParam::Code || param == EditorParam::FillCode) return EditorElementName(value);
  if (param == EditorParam::Direction) {
    return value >= 0 && value < 8 ? kDirectionNames[value] : Format("%d", value);
  }
  if (param == EditorParam::Mask) return Format("0x%02X", value);
  return Format("%d", value);
}

uint8_t* FieldByte(CaveRecordFields& f, EditorField field, int level) {
  switch (field) {
    case EditorField::Seed: return &f.levelSeed[static_cast<size_t>(level)];
    case EditorField::Jewels: return &f.levelJewels[static_cast<size_t>(level)];
    case EditorField::Time: return &f.levelTime[static_cast<size_t>(level)];
    case EditorField::JewelValue: return &f.jewelValue;
    case EditorField::ExtraJewelValue: return &f.extraJewelValue;
    case EditorField::MagicWallTime: return &f.magicWallTime;
    default:
      return &f.fillProbability[static_cast<size_t>(static_cast<int>(field) -
                                                    static_cast<int>(EditorField::Fill0))];
  }
}

// The object list's line: kind, element names, position and size.
std::string ListText(const CaveObject& o) {
  const std::string kindName = CaveObjectKindName(o.kind);
  const std::string at = Format(" %d,%d", o.x, o.y);
  switch (o.kind) {
    case CaveObjectKind::Point: return kindName + " " + EditorElementName(o.code) + at;
    case CaveObjectKind::Line:
      return kindName + " " + EditorElementName(o.code) + at + " " +
             (o.direction >= 0 && o.direction < 8 ? kDirectionNames[o.direction] : "?") +
             Format(" %d", o.length);
    case CaveObjectKind::Rectangle:
      return kindName + " " + EditorElementName(o.code) + at + Format(" %dx%d", o.width, o.height);
    case CaveObjectKind::FilledRectangle:
      return kindName + " " + EditorElementName(o.code) + at +
             Format(" %dx%d ", o.width, o.height) + EditorElementName(o.fillCode);
    case CaveObjectKind::Raster:
      return kindName + " " + EditorElementName(o.code) + at +
             Format(" %dx%d", o.countPerRow, o.rows) + Format(" /%d,%d", o.stepX, o.stepY);
    case CaveObjectKind::AddBeside:
      return kindName + " " + EditorElementName(o.code) + " put " + EditorElementName(o.fillCode) +
             Format(" %+d", o.offset);
    default: return DescribeCaveObject(o);
  }
}

EditorWidget Label(int x, int y, int width, const std::string& text) {
  return {{x, y, x + width, y + CaveEditor::kRow}, text, EditorAction::None, 0, 0, false, false};
}

EditorWidget Button(int x, int y, int width, const std::string& text, EditorAction action,
                    int arg = 0, int delta = 0, bool selected = false) {
  return {{x, y, x + width, y + CaveEditor::kRow - 1}, text, action, arg, delta, selected, true};
}

// The cave's name from a source: the player's saved one, else one beside the set.
std::string SourceName(const std::string& setPath, int caveIndex) {
  if (caveIndex < 0 || caveIndex >= kCaveSetRecords) return "";
  const size_t index = static_cast<size_t>(caveIndex);
  std::string name = CaveNamesInFolder("caves/" + PlayerSetName(setPath))[index];
  if (name.empty()) {
    name = CaveNamesInFolder(std::filesystem::path(setPath).parent_path().string())[index];
  }
  // The editor's name field holds what the source language can quote.
  if (name.size() > CaveEditModel::kMaxNameLength || name.find('"') != std::string::npos) return "";
  return name;
}

}  // namespace

const std::vector<EditorElement>& EditorElements() {
  static const std::vector<EditorElement> elements = {
      {"space", 0x00}, {"earth", 0x01},    {"brick", 0x02},          {"magic-wall", 0x03},
      {"exit", 0x04},  {"steel", 0x07},    {"firefly", 0x08},        {"boulder", 0x10},
      {"jewel", 0x14}, {"entrance", 0x25}, {"expanding-wall", 0x29}, {"butterfly", 0x30},
      {"tunko", 0x38}, {"amoeba", 0x3A},   {"slime", 0x3E},
  };
  return elements;
}

std::string EditorElementName(int code) {
  for (const EditorElement& e : EditorElements()) {
    if (e.code == code) return e.name;
  }
  return Format("0x%02X", code);
}

bool CaveEditor::Open(const std::vector<uint8_t>& setFile, const std::string& path, int caveIndex,
                      int openLevel) {
  // Unsaved edits come back, whichever cave is in play: closing the editor never loses them.
  const bool unsavedEdits = model.Modified() && path == setPath;
  if (unsavedEdits && caveIndex != model.CaveIndex()) openLevel = level;
  if (!unsavedEdits) {
    std::string error;
    if (!model.Load(setFile, caveIndex, error, SourceName(path, caveIndex))) {
      message = error;
      return false;
    }
    selected = -1;
    listScroll = 0;
    message.clear();
  } else {
    message = std::string("your unsaved edits of cave ") +
              static_cast<char>('A' + model.CaveIndex()) + " are back";
  }
  setPath = path;
  level = std::clamp(openLevel, 0, static_cast<int>(kCaveLevels) - 1);
  open = true;
  dragStart = -1;
  Changed();
  return true;
}

void CaveEditor::Close() {
  if (typingName) FinishName(true);
  open = false;
  dragStart = -1;
}

void CaveEditor::Reopen() {
  open = true;
  dragStart = -1;
  Changed();
}

void CaveEditor::Saved(const std::string& newSetPath) {
  setPath = newSetPath;
  model.MarkSaved();
}

void CaveEditor::SetScreen(int width, int height) {
  screenWidth = width;
  screenHeight = height;
}

EditorRect CaveEditor::CaveViewport() const {
  return {kPaletteWidth, kTopBar, std::max(kPaletteWidth + 1, screenWidth - kPanelWidth),
          std::max(kTopBar + 1, screenHeight - kStatusBar)};
}

const Cave& CaveEditor::Preview() {
  if (previewStale) {
    // The preview's boulder angles must not move the game's own generator.
    const uint32_t randomState = GameRandom::State();
    if (model.Decode(level, preview)) preview.BuildCells(model.CaveIndex(), level);
    GameRandom::Seed(randomState);
    ruleFaults = model.HouseRuleFaults();
    jewelWarning = model.JewelWarning();
    previewStale = false;
  }
  return preview;
}

EditorRequest CaveEditor::HandleKeys(uint8_t keyDown[256]) {
  auto take = [keyDown](int code) {
    if (!keyDown[code]) return false;
    keyDown[code] = 0;
    return true;
  };
  const bool ctrl = keyDown[VirtualKey::Control] != 0;
  EditorRequest request = EditorRequest::None;
  if (typingName) {
    if (take(VirtualKey::Return) || take(VirtualKey::Tab)) FinishName(true);
    if (take(VirtualKey::Backspace) && !typedName.empty()) {
      // Drops a whole UTF-8 character.
      do {
        typedName.pop_back();
      } while (!typedName.empty() && (static_cast<uint8_t>(typedName.back()) & 0xC0) == 0x80);
    }
  } else if (ctrl) {
    if (take(VirtualKey::Letter('Z'))) {
      message = model.Undo() ? "undone" : "nothing to undo";
      Changed();
    }
    if (take(VirtualKey::Letter('Y'))) {
      message = model.Redo() ? "redone" : "nothing to redo";
      Changed();
    }
    if (take(VirtualKey::Letter('S'))) request = EditorRequest::Save;
  } else {
    for (int n = 1; n <= static_cast<int>(kCaveLevels); ++n) {
      if (take(VirtualKey::Digit(n))) {
        level = n - 1;
        Changed();
      }
    }
    if (take(VirtualKey::Letter('P'))) request = EditorRequest::TestPlay;
    if ((take(VirtualKey::Delete) || take(VirtualKey::Backspace)) && selected >= 0) {
      Apply(model.Remove(static_cast<size_t>(selected)), selected - 1);
    }
  }
  if (selected >= static_cast<int>(model.Objects().size())) selected = -1;
  for (int code = 0; code < 256; ++code) {
    if (code == VirtualKey::F11 || code == VirtualKey::Control || code == VirtualKey::Shift ||
        code == VirtualKey::Alt) {
      continue;
    }
    keyDown[code] = 0;
  }
  return request;
}

void CaveEditor::HandleText(const std::string& typed) {
  if (!typingName) return;
  for (char c : typed) {
    if (static_cast<uint8_t>(c) < 32 || c == '"') continue;
    if (typedName.size() < CaveEditModel::kMaxNameLength) typedName += c;
  }
}

void CaveEditor::FinishName(bool keep) {
  typingName = false;
  if (!keep) return;
  EditResult result = model.SetName(typedName);
  if (!result.done) message = result.message;
}

void CaveEditor::HandleClick(const EditorClick& click) {
  if (!open) return;
  if (click.pressed) {
    for (const EditorWidget& widget : Widgets()) {
      if (widget.action != EditorAction::None && widget.rect.Contains(click.x, click.y)) {
        if (typingName && widget.action != EditorAction::Name) FinishName(true);
        Act(widget, click.button);
        return;
      }
    }
    if (typingName) FinishName(true);
  }
  const bool overCave = CaveViewport().Contains(click.x, click.y) && click.cell >= 0;
  if (click.button == 3 && click.pressed && overCave) {
    const std::vector<int> writers = model.LastWriters(level);
    const int writer = static_cast<size_t>(click.cell) < writers.size() ? writers[click.cell] : -1;
    selected = writer;
    message = writer >= 0 ? "selected the object that last wrote " +
                                Format("%d,%d", click.cell % kGridWidth, click.cell / kGridWidth)
                          : "no object wrote that cell: it comes from the fill or the border";
    KeepSelectionVisible();
    return;
  }
  if (click.button != 1) return;
  if (click.shift) {
    if (click.pressed && overCave) {
      auto found = std::find(waypoints.begin(), waypoints.end(), click.cell);
      if (found != waypoints.end()) {
        waypoints.erase(found);
      } else {
        waypoints.push_back(click.cell);
      }
    }
    return;
  }
  if (click.pressed) {
    dragStart = overCave ? click.cell : -1;
    return;
  }
  if (dragStart >= 0 && overCave) Place(dragStart, click.cell);
  dragStart = -1;
}

EditorRequest CaveEditor::TakeRequest() {
  const EditorRequest request = pending;
  pending = EditorRequest::None;
  return request;
}

void CaveEditor::Act(const EditorWidget& widget, int button) {
  switch (widget.action) {
    case EditorAction::Kind: kind = static_cast<CaveObjectKind>(widget.arg); break;
    case EditorAction::Element:
      if (button == 3) {
        second = widget.arg;
      } else {
        element = widget.arg;
      }
      break;
    case EditorAction::Object: selected = widget.arg; break;
    case EditorAction::MoveUp:
    case EditorAction::MoveDown:
      if (selected >= 0) {
        const int by = widget.action == EditorAction::MoveUp ? -1 : 1;
        Apply(model.Move(static_cast<size_t>(selected), by), selected + by);
      }
      break;
    case EditorAction::Delete:
      if (selected >= 0) Apply(model.Remove(static_cast<size_t>(selected)), selected - 1);
      break;
    case EditorAction::Param: EditParam(static_cast<EditorParam>(widget.arg), widget.delta); break;
    case EditorAction::Field: EditField(static_cast<EditorField>(widget.arg), widget.delta); break;
    case EditorAction::FillElement: {
      CaveRecordFields fields = model.Fields();
      fields.fillElement[static_cast<size_t>(widget.arg)] = static_cast<uint8_t>(element);
      Apply(model.SetFields(fields), selected);
      break;
    }
    case EditorAction::Name:
      typingName = true;
      typedName = model.Name();
      break;
    case EditorAction::Level:
      level = widget.arg;
      Changed();
      break;
    case EditorAction::ScrollList: {
      // Scrolling may leave the selected object out of sight.
      const int count = static_cast<int>(model.Objects().size());
      listScroll = std::clamp(listScroll + widget.delta, 0, std::max(0, count - ListRows()));
      return;
    }
    case EditorAction::Solve: pending = EditorRequest::Solve; break;
    case EditorAction::ClearVia: waypoints.clear(); break;
    case EditorAction::None: break;
  }
  KeepSelectionVisible();
}

void CaveEditor::Apply(const EditResult& result, int selectAfter) {
  message = result.message;
  if (!result.done) return;
  selected = std::min(selectAfter, static_cast<int>(model.Objects().size()) - 1);
  KeepSelectionVisible();
  Changed();
}

void CaveEditor::Place(int startCell, int endCell) {
  const int x0 = startCell % kGridWidth, y0 = startCell / kGridWidth;
  const int x1 = endCell % kGridWidth, y1 = endCell / kGridWidth;
  CaveObject o;
  o.kind = kind;
  o.code = element;
  o.x = x0;
  o.y = y0;
  switch (kind) {
    case CaveObjectKind::Line:
      o.direction = DragDirection(x1 - x0, y1 - y0);
      o.length = std::max(std::abs(x1 - x0), std::abs(y1 - y0)) + 1;
      break;
    case CaveObjectKind::Rectangle:
    case CaveObjectKind::FilledRectangle:
      o.x = std::min(x0, x1);
      o.y = std::min(y0, y1);
      o.width = std::abs(x1 - x0) + 1;
      o.height = std::abs(y1 - y0) + 1;
      if (kind == CaveObjectKind::FilledRectangle) o.fillCode = second;
      break;
    case CaveObjectKind::Raster:
      o.countPerRow = o.rows = kNewRasterCount;
      o.stepX = o.stepY = kNewRasterStep;
      break;
    case CaveObjectKind::AddBeside:
      o = {.kind = kind, .code = element, .fillCode = second, .offset = kNewBesideOffset};
      break;
    case CaveObjectKind::SlimeMask: o = {.kind = kind, .mask = kNewSlimeMask}; break;
    default: break;
  }
  const size_t at = model.Objects().size();
  Apply(model.Insert(at, o), static_cast<int>(at));
}

void CaveEditor::EditParam(EditorParam param, int delta) {
  if (selected < 0) return;
  CaveObject o = model.Objects()[static_cast<size_t>(selected)].object;
  int& value = *ParamField(o, param);
  if (param == EditorParam::Code || param == EditorParam::FillCode) {
    value = element;
  } else if (param == EditorParam::Direction) {
    value = (value + delta + 8) % 8;
  } else if (param == EditorParam::Offset) {
    value = std::clamp(value + delta, -128, 127);
  } else {
    const int low = param == EditorParam::X || param == EditorParam::Y ||
                            param == EditorParam::Mask || param == EditorParam::StepX ||
                            param == EditorParam::StepY
                        ? 0
                        : 1;
    value = std::clamp(value + delta, low, 255);
  }
  Apply(model.Replace(static_cast<size_t>(selected), o), selected);
}

void CaveEditor::EditField(EditorField field, int delta) {
  CaveRecordFields fields = model.Fields();
  uint8_t& value = *FieldByte(fields, field, level);
  value = static_cast<uint8_t>(std::clamp(value + delta, 0, 255));
  Apply(model.SetFields(fields), selected);
}

int CaveEditor::ListRows() const {
  // What the list leaves of the panel: the object and record panels take about 30 rows.
  return std::max(3, (screenHeight - kTopBar - kStatusBar) / kRow - 32);
}

void CaveEditor::KeepSelectionVisible() {
  const int rows = ListRows();
  const int count = static_cast<int>(model.Objects().size());
  if (selected >= 0 && selected < listScroll) listScroll = selected;
  if (selected >= listScroll + rows) listScroll = selected - rows + 1;
  listScroll = std::clamp(listScroll, 0, std::max(0, count - rows));
}

std::vector<EditorWidget> CaveEditor::Widgets() const {
  std::vector<EditorWidget> w;
  // The palette: object kinds, then elements (left click: the element; right: the second).
  int y = kTopBar + 2;
  const int pw = kPaletteWidth - 8;
  w.push_back(Label(4, y, pw, "PLACE"));
  y += kRow;
  const bool format1 = model.Format() == kCaveFormat1;
  for (int k = 0; k <= static_cast<int>(CaveObjectKind::SlimeMask); ++k) {
    if (format1 && k > static_cast<int>(CaveObjectKind::FilledRectangle)) break;
    const auto objectKind = static_cast<CaveObjectKind>(k);
    w.push_back(Button(4, y, pw, CaveObjectKindName(objectKind), EditorAction::Kind, k, 0,
                       objectKind == kind));
    y += kRow;
  }
  y += kRow / 2;
  w.push_back(Label(4, y, pw, "ELEMENT  (R: 2nd)"));
  y += kRow;
  for (const EditorElement& e : EditorElements()) {
    std::string text = e.name;
    if (e.code == second) text += "  *2";
    w.push_back(Button(4, y, pw, text, EditorAction::Element, e.code, 0, e.code == element));
    y += kRow;
  }

  // The panel: the object list with its buttons, the selected object, the record fields.
  const int px = screenWidth - kPanelWidth + 4;
  const int width = kPanelWidth - 8;
  y = kTopBar + 2;
  const int count = static_cast<int>(model.Objects().size());
  w.push_back(Label(px, y, width, Format("OBJECTS %d", count)));
  if (listScroll > 0)
    w.push_back(Button(px + 110, y, 60, "more up", EditorAction::ScrollList, 0, -4));
  y += kRow;
  const int rows = ListRows();
  for (int i = listScroll; i < count && i < listScroll + rows; ++i) {
    const EditorObject& o = model.Objects()[static_cast<size_t>(i)];
    std::string text =
        Format("%2d ", i) + ListText(o.object) + Format("  %dB", static_cast<int>(o.bytes.size()));
    w.push_back(Button(px, y, width, text, EditorAction::Object, i, 0, i == selected));
    y += kRow;
  }
  y = kTopBar + 2 + (rows + 1) * kRow;
  if (listScroll + rows < count) {
    w.push_back(Button(px + 178, y, 70, "more down", EditorAction::ScrollList, 0, 4));
  }
  w.push_back(Button(px, y, 50, "up", EditorAction::MoveUp));
  w.push_back(Button(px + 56, y, 50, "down", EditorAction::MoveDown));
  w.push_back(Button(px + 112, y, 60, "delete", EditorAction::Delete));
  y += kRow + 4;
  AddObjectPanel(w, y);
  AddFieldPanel(w, y);

  // The solver, under the record panel.
  y += 4;
  w.push_back(Button(px, y, 90, "Solvable?", EditorAction::Solve));
  w.push_back(Button(px + 96, y, 70, "clear via", EditorAction::ClearVia));
  y += kRow;
  w.push_back(Label(px, y, width, solverStatus));

  // The levels along the top bar.
  for (int l = 0; l < static_cast<int>(kCaveLevels); ++l) {
    w.push_back(Button(screenWidth - 5 * 34 - 4 + l * 34, 2, 30, Format("L%d", l + 1),
                       EditorAction::Level, l, 0, l == level));
  }
  return w;
}

void CaveEditor::AddObjectPanel(std::vector<EditorWidget>& w, int& y) const {
  const int px = screenWidth - kPanelWidth + 4;
  const int width = kPanelWidth - 8;
  if (selected < 0 || selected >= static_cast<int>(model.Objects().size())) {
    w.push_back(Label(px, y, width, "no object selected"));
    y += kRow * 2;
    return;
  }
  const CaveObject& o = model.Objects()[static_cast<size_t>(selected)].object;
  w.push_back(Label(px, y, width, Format("OBJECT %d: ", selected) + CaveObjectKindName(o.kind)));
  y += kRow;
  for (const ParamRow& row : ParamsOf(o.kind)) {
    w.push_back(Label(px, y, 140, std::string(row.label) + "  " + ParamValue(o, row.param)));
    const int arg = static_cast<int>(row.param);
    if (row.param == EditorParam::Code || row.param == EditorParam::FillCode) {
      w.push_back(
          Button(px + 146, y, 90, "= " + EditorElementName(element), EditorAction::Param, arg));
    } else {
      w.push_back(Button(px + 146, y, 28, "-", EditorAction::Param, arg, -1));
      w.push_back(Button(px + 178, y, 28, "+", EditorAction::Param, arg, 1));
      w.push_back(Button(px + 210, y, 28, "+10", EditorAction::Param, arg, 10));
    }
    y += kRow;
  }
  y += 4;
}

void CaveEditor::AddFieldPanel(std::vector<EditorWidget>& w, int& y) const {
  const int px = screenWidth - kPanelWidth + 4;
  const int width = kPanelWidth - 8;
  const CaveRecordFields& f = model.Fields();
  const std::string name = typingName ? typedName + "_" : model.Name();
  w.push_back(Button(px, y, width, "name: " + name, EditorAction::Name, 0, 0, typingName));
  y += kRow;
  struct Row {
    EditorField field;
    std::string text;
  };
  const size_t l = static_cast<size_t>(level);
  const std::vector<Row> rows = {
      {EditorField::Seed, Format("L%d seed %d", level + 1, f.levelSeed[l])},
      {EditorField::Jewels, Format("L%d jewels needed %d", level + 1, f.levelJewels[l])},
      {EditorField::Time, Format("L%d time %d", level + 1, f.levelTime[l])},
      {EditorField::JewelValue, Format("all: jewel value %d", f.jewelValue)},
      {EditorField::ExtraJewelValue, Format("all: extra value %d", f.extraJewelValue)},
      {EditorField::MagicWallTime, Format("all: magic wall %d", f.magicWallTime)},
  };
  for (const Row& row : rows) {
    w.push_back(Label(px, y, 140, row.text));
    const int arg = static_cast<int>(row.field);
    w.push_back(Button(px + 146, y, 28, "-", EditorAction::Field, arg, -1));
    w.push_back(Button(px + 178, y, 28, "+", EditorAction::Field, arg, 1));
    w.push_back(Button(px + 210, y, 28, "+10", EditorAction::Field, arg, 10));
    y += kRow;
  }
  for (int slot = 0; slot < static_cast<int>(kCaveFillSlots); ++slot) {
    const size_t s = static_cast<size_t>(slot);
    w.push_back(Button(px, y, 110, "fill " + EditorElementName(f.fillElement[s]),
                       EditorAction::FillElement, slot));
    w.push_back(Label(px + 112, y, 34, Format("%d", f.fillProbability[s])));
    const int arg = static_cast<int>(EditorField::Fill0) + slot;
    w.push_back(Button(px + 146, y, 28, "-", EditorAction::Field, arg, -1));
    w.push_back(Button(px + 178, y, 28, "+", EditorAction::Field, arg, 1));
    w.push_back(Button(px + 210, y, 28, "+10", EditorAction::Field, arg, 10));
    y += kRow;
  }
}

std::string CaveEditor::StatusLine() const {
  std::string text = Format("BYTES %d/%d", static_cast<int>(model.BytesUsed()),
                            static_cast<int>(CaveEditModel::kByteBudget));
  std::string broken;
  for (size_t l = 0; l < kCaveLevels && broken.empty(); ++l) {
    if (!ruleFaults[l].empty()) broken = Format("L%d: ", static_cast<int>(l) + 1) + ruleFaults[l];
  }
  text += broken.empty() ? "   RULES kept at every level" : "   RULES broken at " + broken;
  if (!jewelWarning.empty()) text += "   WARNING " + jewelWarning;
  if (hoverCell >= 0)
    text += Format("   cell %d,%d", hoverCell % kGridWidth, hoverCell / kGridWidth);
  if (dragStart >= 0) {
    text += Format("   from %d,%d", dragStart % kGridWidth, dragStart / kGridWidth);
  }
  return text;
}
