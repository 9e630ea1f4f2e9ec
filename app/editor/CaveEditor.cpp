// The cave editor's commands, keys and clicks over its model, and what its panels show.
#include "app/editor/CaveEditor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/editor/EditorSave.h"
#include "cave/CaveSourceWriter.h"
#include "platform/core/GameRandom.h"
#include "platform/input/VirtualKeys.h"

namespace {

// Turns keys, clicks and panel commands into changes of one CaveEditModel, and supplies the panels
// with rows, texts and their layout. HandleKeys and HandleClick translate input, Do carries out
// commands, and object and field edits end in Apply, which takes over the message, moves the
// selection and calls Changed. Preview decodes again when previewStale is set and stores the rule
// faults and jewel warning that the status texts read. Saving, test play and solving are not done
// here but handed to the caller as an EditorRequest. Close and Reopen leave the model alone, so
// edits and undo steps last through a test play.
constexpr int kGridWidth = Cave::kPlayWidth;

// What a newly placed object starts with where the mouse gives no value.
constexpr int kNewRasterCount = 3;
constexpr int kNewRasterStep = 2;
constexpr int kNewBesideOffset = kGridWidth;  // the cell below
constexpr int kNewSlimeMask = 0x0F;

// Indexed by a line's direction number: 0 is up, and the numbers go round clockwise. DragDirection
// returns the same numbers, so the order must not change.
const char* const kDirectionNames[8] = {"up",   "up-right",  "right", "down-right",
                                        "down", "down-left", "left",  "up-left"};

// Both numbers are always passed on; printf functions ignore arguments the format does not use.
// Formats may take ints only, and text beyond 63 characters is cut.
std::string Format(const char* format, int a, int b = 0) {
  char text[64];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

// The direction of a drag from (0, 0) to (dx, dy), one of the eight a line can take.
int DragDirection(int dx, int dy) {
  int sx = (dx > 0) - (dx < 0);
  int sy = (dy > 0) - (dy < 0);
  // A drag snaps to an axis when one distance is more than twice the other. (7, 3) gives 7 > 6 and
  // so 2, right; (6, 3) does not pass and stays diagonal with 3, down-right.
  if (std::abs(dx) > 2 * std::abs(dy)) sy = 0;
  if (std::abs(dy) > 2 * std::abs(dx)) sx = 0;
  static constexpr int kBySign[3][3] = {{7, 6, 5}, {0, 2, 4}, {1, 2, 3}};  // [sx + 1][sy + 1]
  // A drag that did not move gets 2, right, so a plain click still gives a valid line of length 1.
  if (sx == 0) return sy < 0 ? 0 : sy > 0 ? 4 : 2;
  return kBySign[sx + 1][sy + 1];
}

// Returns a pointer into `o`, so this one switch serves both reading and writing. It checks no
// range; SetParam clamps before it writes.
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

// `level` matters only for seed, jewels and time, and must be a valid index, since it is not
// checked here.
uint8_t* FieldByte(CaveRecordFields& f, EditorField field, int level) {
  switch (field) {
    case EditorField::Seed: return &f.levelSeed[static_cast<size_t>(level)];
    case EditorField::Jewels: return &f.levelJewels[static_cast<size_t>(level)];
    case EditorField::Time: return &f.levelTime[static_cast<size_t>(level)];
    case EditorField::JewelValue: return &f.jewelValue;
    case EditorField::ExtraJewelValue: return &f.extraJewelValue;
    case EditorField::MagicWallTime: return &f.magicWallTime;
    default:
      // The slot is the distance from Fill0, so the fill fields must follow each other without
      // gaps, and any new field that is not a fill slot needs its own case above.
      return &f.fillProbability[static_cast<size_t>(static_cast<int>(field) -
                                                    static_cast<int>(EditorField::Fill0))];
  }
}

// The cave's name from a source beside the set.
std::string BesideSetName(const std::string& setPath, int caveIndex) {
  if (caveIndex < 0 || caveIndex >= kCaveSetRecords) return "";
  std::string name = CaveNamesInFolder(
      std::filesystem::path(setPath).parent_path().string())[static_cast<size_t>(caveIndex)];
  // Load takes a name as it is given, so one that SetName would refuse for its length or a quote
  // is dropped here.
  if (name.size() > CaveEditModel::kMaxNameLength || name.find('"') != std::string::npos) return "";
  return name;
}

// The cave's name from a source: the player's saved one, else one beside the set.
std::string SourceName(const std::string& setPath, int caveIndex) {
  if (caveIndex < 0 || caveIndex >= kCaveSetRecords) return "";
  const size_t index = static_cast<size_t>(caveIndex);
  std::string name = CaveNamesInFolder(PlayerSetFolder(setPath, "."))[index];
  // The folder of the set is asked only when the player's folder has no name. A player's name that
  // is found but cannot be used gives an empty result, not the other folder's name.
  if (name.empty()) {
    name = CaveNamesInFolder(std::filesystem::path(setPath).parent_path().string())[index];
  }
  // The editor's name field holds what the source language can quote.
  if (name.size() > CaveEditModel::kMaxNameLength || name.find('"') != std::string::npos) return "";
  return name;
}

}  // namespace

// The rows are also the editing rules: SetParam changes only parameters listed for the object's
// kind and clamps them to the row's low and high. The last value of a row marks an element code.
std::vector<EditorParamRow> EditorParamsOf(CaveObjectKind kind) {
  constexpr int kLastX = Cave::kPlayWidth - 1, kLastY = Cave::kPlayHeight - 1;
  const EditorParamRow element = {EditorParam::Code, "element", 0, 255, true};
  const EditorParamRow x = {EditorParam::X, "x", 0, kLastX, false};
  const EditorParamRow y = {EditorParam::Y, "y", 0, kLastY, false};
  switch (kind) {
    case CaveObjectKind::Point: return {element, x, y};
    case CaveObjectKind::Line:
      return {element,
              x,
              y,
              {EditorParam::Direction, "direction", 0, 7, false},
              {EditorParam::Length, "length", 1, Cave::kPlayWidth, false}};
    case CaveObjectKind::Rectangle:
    case CaveObjectKind::FilledRectangle: {
      std::vector<EditorParamRow> rows = {
          element,
          x,
          y,
          {EditorParam::Width, "width", 1, Cave::kPlayWidth, false},
          {EditorParam::Height, "height", 1, Cave::kPlayHeight, false}};
      if (kind == CaveObjectKind::FilledRectangle) {
        rows.push_back({EditorParam::FillCode, "inside", 0, 255, true});
      }
      return rows;
    }
    case CaveObjectKind::Raster:
      return {element,
              x,
              y,
              {EditorParam::Count, "count", 1, Cave::kPlayWidth, false},
              {EditorParam::Rows, "rows", 1, Cave::kPlayHeight, false},
              {EditorParam::StepX, "step x", 0, kLastX, false},
              {EditorParam::StepY, "step y", 0, kLastY, false}};
    case CaveObjectKind::AddBeside:
      // A beside object has no position. Its Code is what is searched for and its FillCode what is
      // put, so both get labels of their own; the offset covers the range of a signed byte.
      return {{EditorParam::Code, "find", 0, 255, true},
              {EditorParam::FillCode, "put", 0, 255, true},
              {EditorParam::Offset, "offset", -128, 127, false}};
    case CaveObjectKind::SlimeMask: return {{EditorParam::Mask, "mask", 0, 255, false}};
    // Skipped and end objects have no rows, so SetParam leaves them alone.
    default: return {};
  }
}

int EditorParamValue(const CaveObject& object, EditorParam param) {
  // ParamField needs an object it could change, so the value is read from a copy.
  CaveObject copy = object;
  return *ParamField(copy, param);
}

int EditorFieldValue(const CaveRecordFields& fields, EditorField field, int level) {
  CaveRecordFields copy = fields;
  return *FieldByte(copy, field, std::clamp(level, 0, static_cast<int>(kCaveLevels) - 1));
}

std::string EditorListText(const CaveObject& o) {
  const std::string kindName = CaveObjectKindName(o.kind);
  const std::string at = Format(" %d,%d", o.x, o.y);
  switch (o.kind) {
    case CaveObjectKind::Point: return kindName + " " + EditorElementName(o.code) + at;
    case CaveObjectKind::Line:
      // A direction outside 0 to 7 would index past the name table, so it is shown as "?".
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
      // The sign is always shown, as in "beside jewel put boulder +1", because the offset can
      // point either way.
      return kindName + " " + EditorElementName(o.code) + " put " + EditorElementName(o.fillCode) +
             Format(" %+d", o.offset);
    default: return DescribeCaveObject(o);
  }
}

const char* EditorKindHelp(CaveObjectKind kind) {
  switch (kind) {
    case CaveObjectKind::Point: return "one cell of the element\nclick a cell";
    case CaveObjectKind::Line:
      return "a line of the element in one of eight directions\ndrag from its start to its end";
    case CaveObjectKind::Rectangle:
      return "the outline of a rectangle\ndrag from one corner to the other";
    case CaveObjectKind::FilledRectangle:
      return "a rectangle of the element filled with the second element\n"
             "drag from one corner to the other";
    case CaveObjectKind::Raster:
      return "a grid of the element: count per row, rows and the steps between them\n"
             "click its first cell";
    case CaveObjectKind::AddBeside:
      return "beside every cell of the element, puts the second element at an offset\n"
             "(the whole grid; click anywhere)";
    case CaveObjectKind::SlimeMask:
      return "how often slime lets things through: a mask of the random bits\n"
             "(the whole cave; click anywhere)";
    default: return "";
  }
}

// Finds the size by encoding a small sample object instead of keeping a table. 0 means the writer
// refused the kind in this format.
int EditorKindBytes(uint8_t format, CaveObjectKind kind) {
  CaveObject object;
  object.kind = kind;
  object.code = 0x02;
  object.fillCode = 0x14;
  object.length = object.width = object.height = object.countPerRow = object.rows = 1;
  std::vector<uint8_t> bytes;
  return WriteCaveObject(format, object, bytes) ? static_cast<int>(bytes.size()) : 0;
}

// Covers the same codes as EditorElements; an element added there needs a text here, or its help
// stays empty.
const char* EditorElementHelp(int code) {
  switch (code) {
    case 0x00: return "space: nothing; things fall through it";
    case 0x01: return "earth: Tunko digs it; holds boulders and jewels up";
    case 0x02: return "brick wall: things roll off it; an explosion breaks it";
    case 0x03: return "magic wall: turns falling boulders into jewels and jewels into boulders";
    case 0x04: return "exit: opens once enough jewels are collected";
    case 0x07: return "steel wall: nothing breaks it; the border is steel";
    case 0x08: return "firefly: follows walls; explodes into space when touched";
    case 0x10: return "boulder: falls and rolls; Tunko pushes it sideways";
    case 0x14: return "jewel: falls and rolls; Tunko collects it";
    case 0x25: return "entrance: where Tunko is born (one per cave)";
    case 0x29: return "expanding wall: grows sideways into space";
    case 0x30: return "butterfly: follows walls the other way; explodes into jewels";
    case 0x38: return "Tunko himself, already born";
    case 0x3A: return "amoeba: grows into space and earth; jewels when shut in, boulders when big";
    case 0x3E: return "slime: lets boulders and jewels through now and then";
    default: return "";
  }
}

EditorLayout EditorLayoutFor(int width, int height, float scale) {
  const int top = static_cast<int>(std::lround(40 * scale));
  const int status = static_cast<int>(std::lround(70 * scale));
  const int palette = static_cast<int>(std::lround(176 * scale));
  const int panel = static_cast<int>(std::lround(380 * scale));
  const int record = static_cast<int>(std::lround(204 * scale));  // seven rows of fields
  EditorLayout l;
  l.topBar = {0, 0, width, top};
  // The status bar starts at least one pixel below the top bar, so the palette and the panel keep
  // some height in a very low window.
  l.status = {0, std::max(top + 1, height - status), width, height};
  l.palette = {0, top, palette, l.status.top};
  l.panel = {std::max(palette + 1, width - panel), top, width, l.status.top};
  // The cave as high as its shape asks for the middle's width, the record's rows under it.
  const int middle = l.panel.left - palette;
  // Multiplies before dividing, since dividing the whole numbers first would lose the fraction.
  const int shaped = middle * Cave::kPlayHeight / Cave::kPlayWidth + 8;
  // The record's rows take priority over the cave's height. In a 1280 by 720 window at scale 1 the
  // status bar starts at 650, so the cave ends at 650 - 204 = 446 at the latest. The inner max
  // keeps the upper bound from falling below the lower one, which std::clamp requires.
  const int caveBottom =
      std::clamp(top + shaped, top + 1, std::max(top + 1, l.status.top - record));
  l.cave = {palette, top, l.panel.left, caveBottom};
  l.record = {palette, caveBottom, l.panel.left, l.status.top};
  return l;
}

// Built once on the first call, so the reference stays valid for the rest of the run.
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
  // A code without a name is still shown, for example 5 as "0x05".
  return Format("0x%02X", code);
}

bool CaveEditor::Open(const std::vector<uint8_t>& setFile, const std::string& path, int caveIndex,
                      int openLevel) {
  // Unsaved edits come back, whichever cave is in play: closing the editor never loses them.
  const bool unsavedEdits = model.Modified() && path == setPath;
  // openLevel belongs to the cave in play; when the edits are of another cave, the level last
  // shown in the editor is kept instead.
  if (unsavedEdits && caveIndex != model.CaveIndex()) openLevel = level;
  if (!unsavedEdits) {
    std::string error;
    // Clears what an earlier opening left. From here on an empty playedSet means that there is no
    // differing saved source, which SayWhichIsShown and ToggleSavedSource rely on.
    playedSet.clear();
    withSaved.clear();
    showingSaved = false;
    playedName = SourceName(path, caveIndex);
    if (SavedSourceDiffers(setFile, path, caveIndex, ".", withSaved, savedSourcePath, savedName)) {
      // The saved source is of another cave than the one played: the name is the played one's.
      playedSet = setFile;
      playedName = BesideSetName(path, caveIndex);
    }
    if (!model.Load(setFile, caveIndex, error, playedName)) {
      message = error;
      return false;
    }
    startRecord = model.RecordBytes();
    selected = -1;
    // Must come before SayWhichIsShown, which leaves the message alone when there is nothing to
    // choose between.
    message.clear();
    SayWhichIsShown();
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

bool CaveEditor::LoadShown(const std::vector<uint8_t>& from, const std::string& name,
                           std::string& error) {
  const int caveIndex = model.CaveIndex();
  // Load also drops the undo steps, so changing between the two versions cannot be undone;
  // ToggleSavedSource changes back instead.
  if (!model.Load(from, caveIndex, error, name)) return false;
  startRecord = model.RecordBytes();
  selected = -1;
  Changed();
  return true;
}

void CaveEditor::SayWhichIsShown() {
  if (playedSet.empty()) return;
  const std::string letter(1, static_cast<char>('A' + model.CaveIndex()));
  message = showingSaved ? "cave " + letter + " from your saved source " + savedSourcePath +
                               " (Ctrl+O: the cave as played)"
                         : "cave " + letter + " as played; your saved source " + savedSourcePath +
                               " differs (Ctrl+O opens it)";
}

void CaveEditor::ToggleSavedSource() {
  if (playedSet.empty()) {
    message = "no saved source of this cave differs from the cave as played";
    return;
  }
  if (model.Modified()) {
    message = "unsaved edits: save them (Ctrl+S) or undo them before Ctrl+O";
    return;
  }
  std::string error;
  const bool toSaved = !showingSaved;
  if (!LoadShown(toSaved ? withSaved : playedSet, toSaved ? savedName : playedName, error)) {
    message = error;
    return;
  }
  // Set only after the load has succeeded, so the flag keeps matching the cave on show.
  showingSaved = toSaved;
  SayWhichIsShown();
}

// Forgets a drag that has begun, so its press cannot pair with a release after the editor is back.
void CaveEditor::Close() {
  open = false;
  dragStart = -1;
}

// Unlike Open it loads nothing: the edits, the undo steps, the selection and the level are those
// from before Close.
void CaveEditor::Reopen() {
  open = true;
  dragStart = -1;
  Changed();
}

// The model is not loaded again, so undo still reaches back past the save. With playedSet empty,
// Ctrl+O has no second version to offer.
void CaveEditor::Saved(const std::string& newSetPath) {
  setPath = newSetPath;
  model.MarkSaved();
  startRecord = model.RecordBytes();  // the saved source is now the cave as played
  playedSet.clear();
  withSaved.clear();
  showingSaved = false;
}

void CaveEditor::SetScreen(int width, int height, float scale) {
  layout = EditorLayoutFor(width, height, scale);
}

// The pointer leads into the model's object list and holds only until the next change, which is
// why SetParam copies the object before it edits.
const CaveObject* CaveEditor::SelectedObject() const {
  if (selected < 0 || selected >= static_cast<int>(model.Objects().size())) return nullptr;
  return &model.Objects()[static_cast<size_t>(selected)].object;
}

// Jewels the decoded grid of each level holds against the jewels it needs; butterflies, amoeba
// and magic walls may make more, so this warns and refuses nothing.
static std::string JewelShortfall(const CaveEditModel& model) {
  std::string text;
  for (int l = 0; l < static_cast<int>(kCaveLevels); ++l) {
    const JewelCount jewels = model.JewelsAt(l);
    if (jewels.Short()) {
      // Levels are counted from 1 in the text and parted by commas: 10 jewels held against 12
      // needed on the second level gives "L2 needs 12 of 10 jewels".
      text += (text.empty() ? "" : ", ") + Format("L%d needs %d", l + 1, jewels.needed) +
              Format(" of %d jewels", jewels.held);
    }
  }
  return text;
}

const Cave& CaveEditor::Preview() {
  // The work covers every level, not just the one shown, so it is done once after a change and not
  // on each call.
  if (previewStale) {
    // The preview's boulder angles must not move the game's own generator.
    const uint32_t randomState = GameRandom::State();
    if (model.Decode(level, preview)) preview.BuildCells(model.CaveIndex(), level);
    // RulesText, JewelsWarning and StatusLine only read these stored results, so Preview has to
    // run after a change before their texts match the cave.
    ruleFaults = model.HouseRuleFaults();
    jewelsWarning = JewelShortfall(model);
    GameRandom::Seed(randomState);
    previewStale = false;
  }
  return preview;
}

EditorRequest CaveEditor::HandleKeys(uint8_t keyDown[256], bool typing) {
  // Clears the key as it reads it, so a press acts once and code that looks at `keyDown` later
  // does not see it.
  auto take = [keyDown](int code) {
    if (!keyDown[code]) return false;
    keyDown[code] = 0;
    return true;
  };
  const bool ctrl = keyDown[VirtualKey::Control] != 0;
  EditorRequest request = EditorRequest::None;
  // Typing skips the commands but not the clearing below, so letters typed into a name do not
  // reach later readers of the keys.
  if (typing) {
    // The field has the keys.
  } else if (ctrl) {
    if (take(VirtualKey::Letter('Z'))) Do({EditorAction::Undo});
    if (take(VirtualKey::Letter('Y'))) Do({EditorAction::Redo});
    if (take(VirtualKey::Letter('S'))) request = EditorRequest::Save;
    if (take(VirtualKey::Letter('O'))) ToggleSavedSource();
  } else {
    for (int n = 1; n <= static_cast<int>(kCaveLevels); ++n) {
      if (take(VirtualKey::Digit(n))) Do({EditorAction::Level, n - 1});
    }
    if (take(VirtualKey::Letter('P'))) request = EditorRequest::TestPlay;
    // Delete and Backspace pressed together remove one object: the second key is not tested once
    // the first is taken, and the loop below clears it.
    if (take(VirtualKey::Delete) || take(VirtualKey::Backspace)) Do({EditorAction::Delete});
  }
  // Clears the keys not used above as well. F11 and the modifier keys stay for whoever reads the
  // array next.
  for (int code = 0; code < 256; ++code) {
    if (code == VirtualKey::F11 || code == VirtualKey::Control || code == VirtualKey::Shift ||
        code == VirtualKey::Alt) {
      continue;
    }
    keyDown[code] = 0;
  }
  return request;
}

void CaveEditor::HandleClick(const EditorClick& click) {
  if (!open) return;
  const bool overCave = layout.cave.Contains(click.x, click.y) && click.cell >= 0;
  if (click.button == 3 && click.pressed && overCave) {
    const std::vector<int> writers = model.LastWriters(level);
    // The list is empty when the record cannot be decoded, so the size is checked before the cell
    // is looked up.
    const int writer = static_cast<size_t>(click.cell) < writers.size() ? writers[click.cell] : -1;
    selected = writer;
    message = writer >= 0 ? "selected the object that last wrote " +
                                Format("%d,%d", click.cell % kGridWidth, click.cell / kGridWidth)
                          : "no object wrote that cell: it comes from the fill or the border";
    return;
  }
  if (click.button != 1) return;
  if (click.shift) {
    if (click.pressed && overCave) {
      // A second click on a waypoint removes it; the others keep the order in which they were
      // clicked.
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
    // A press outside the cave stores -1, so dragging from a panel into the cave places nothing.
    dragStart = overCave ? click.cell : -1;
    return;
  }
  // Placing waits for the release, which gives the other end of the drag; a click without movement
  // has the same cell for both.
  if (dragStart >= 0 && overCave) Place(dragStart, click.cell);
  dragStart = -1;
}

EditorRequest CaveEditor::Do(const EditorCommand& command) {
  switch (command.action) {
    case EditorAction::Kind: kind = static_cast<CaveObjectKind>(command.arg); break;
    case EditorAction::Element: element = command.arg; break;
    case EditorAction::SecondElement: second = command.arg; break;
    case EditorAction::Object:
      // -1 means no selection, and numbers past the list select its last object.
      selected = std::clamp(command.arg, -1, static_cast<int>(model.Objects().size()) - 1);
      break;
    case EditorAction::MoveUp:
    case EditorAction::MoveDown:
      if (selected >= 0) {
        const int by = command.action == EditorAction::MoveUp ? -1 : 1;
        // The selection follows the moved object. At either end of the list Move refuses, and
        // Apply then leaves the selection as it was.
        Apply(model.Move(static_cast<size_t>(selected), by), selected + by);
      }
      break;
    case EditorAction::Delete:
      // Selects the object before the removed one: removing 3 selects 2, and removing 0 leaves
      // nothing selected.
      if (selected >= 0) Apply(model.Remove(static_cast<size_t>(selected)), selected - 1);
      break;
    case EditorAction::Param: SetParam(static_cast<EditorParam>(command.arg), command.value); break;
    case EditorAction::Field: SetField(static_cast<EditorField>(command.arg), command.value); break;
    case EditorAction::FillElement: {
      // A slot out of range is ignored, since clamping it would change another slot; only the
      // element value is clamped.
      if (command.arg < 0 || command.arg >= static_cast<int>(kCaveFillSlots)) break;
      CaveRecordFields fields = model.Fields();
      fields.fillElement[static_cast<size_t>(command.arg)] =
          static_cast<uint8_t>(std::clamp(command.value, 0, 255));
      Apply(model.SetFields(fields), selected);
      break;
    }
    case EditorAction::Name: {
      // Does not go through Apply: the name is no part of the record bytes, so the preview stays
      // right.
      const EditResult result = model.SetName(command.text);
      message = result.done ? "" : result.message;
      break;
    }
    case EditorAction::Level:
      level = std::clamp(command.arg, 0, static_cast<int>(kCaveLevels) - 1);
      Changed();
      break;
    case EditorAction::Undo:
      message = model.Undo() ? "undone" : "nothing to undo";
      Changed();
      break;
    case EditorAction::Redo:
      message = model.Redo() ? "redone" : "nothing to redo";
      Changed();
      break;
    case EditorAction::Save: return EditorRequest::Save;
    case EditorAction::TestPlay: return EditorRequest::TestPlay;
    case EditorAction::Solve: return EditorRequest::Solve;
    case EditorAction::StopSolve: return EditorRequest::StopSolve;
    case EditorAction::ClearVia: waypoints.clear(); break;
  }
  // Undo and redo can shorten the list, so a selection that now points past its end is dropped.
  if (selected >= static_cast<int>(model.Objects().size())) selected = -1;
  return EditorRequest::None;
}

void CaveEditor::Apply(const EditResult& result, int selectAfter) {
  message = result.message;
  // A refusal has by now replaced the message but leaves the selection and the preview alone. A
  // success usually carries an empty message, which clears the last one.
  if (!result.done) return;
  selected = std::min(selectAfter, static_cast<int>(model.Objects().size()) - 1);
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
      // The longer distance decides and both ends count. Dragging from 5,5 to 12,8 snaps to the
      // right with length 7 + 1 = 8 and stays on row 5.
      o.length = std::max(std::abs(x1 - x0), std::abs(y1 - y0)) + 1;
      break;
    case CaveObjectKind::Rectangle:
    case CaveObjectKind::FilledRectangle:
      // The drag may run either way: from 9,6 to 4,2 gives the corner 4,2, a width of 6 and a
      // height of 5.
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
      // Starts from a fresh object, so the clicked cell is not kept as a position this kind does
      // not use.
      o = {.kind = kind, .code = element, .fillCode = second, .offset = kNewBesideOffset};
      break;
    case CaveObjectKind::SlimeMask: o = {.kind = kind, .mask = kNewSlimeMask}; break;
    default: break;
  }
  // Appended last, so the new object is drawn over the earlier ones, and then selected so its
  // parameters can be set at once.
  const size_t at = model.Objects().size();
  Apply(model.Insert(at, o), static_cast<int>(at));
}

void CaveEditor::SetParam(EditorParam param, int value) {
  const CaveObject* current = SelectedObject();
  if (current == nullptr) return;
  CaveObject o = *current;
  for (const EditorParamRow& row : EditorParamsOf(o.kind)) {
    if (row.param != param) continue;
    *ParamField(o, param) = std::clamp(value, row.low, row.high);
    // A value already at its limit stays equal after clamping; returning here keeps the message
    // and saves a needless decode.
    if (o == *current) return;
    Apply(model.Replace(static_cast<size_t>(selected), o), selected);
    return;
  }
}

void CaveEditor::SetField(EditorField field, int value) {
  // Works on a copy and clamps the value to a byte, so 300 becomes 255 instead of wrapping to 44.
  // Per-level fields change only at the level on show.
  CaveRecordFields fields = model.Fields();
  *FieldByte(fields, field, level) = static_cast<uint8_t>(std::clamp(value, 0, 255));
  if (fields == model.Fields()) return;
  Apply(model.SetFields(fields), selected);
}

void CaveEditor::ZoomPreview(int steps) {
  // Each step multiplies by 1.25, so three steps in from 1 give about 1.95 and three steps out
  // lead back. At zoom 1 it goes no further out.
  previewZoom = std::clamp(previewZoom * std::pow(1.25, steps), 1.0, kMaxPreviewZoom);
  KeepPreviewInside();
}

void CaveEditor::PanPreview(double cellsRight, double cellsDown) {
  previewCenterX += cellsRight;
  previewCenterY += cellsDown;
  KeepPreviewInside();
}

// The middle stays where the zoomed view still shows the cave to its edges; at a zoom of 1 the
// whole cave is in view, centred.
void CaveEditor::KeepPreviewInside() {
  const double halfWidth = Cave::kPlayWidth / 2.0, halfHeight = Cave::kPlayHeight / 2.0;
  // How far the middle may move from the centre: at zoom 2 it is half of halfWidth, a quarter of
  // the cave's width to either side, and at zoom 1 it is 0.
  const double reachX = halfWidth - halfWidth / previewZoom;
  const double reachY = halfHeight - halfHeight / previewZoom;
  previewCenterX = std::clamp(previewCenterX, halfWidth - reachX, halfWidth + reachX);
  previewCenterY = std::clamp(previewCenterY, halfHeight - reachY, halfHeight + reachY);
}

std::string CaveEditor::RulesText() const {
  for (size_t l = 0; l < kCaveLevels; ++l) {
    // Only the first level with a fault is named; faults at later levels show once it is mended.
    if (!ruleFaults[l].empty()) {
      return Format("RULES broken at L%d: ", static_cast<int>(l) + 1) + ruleFaults[l];
    }
  }
  return "RULES kept at every level";
}

std::string CaveEditor::JewelsWarning() const {
  return jewelsWarning.empty() ? "" : "JEWELS short: " + jewelsWarning;
}

std::string CaveEditor::StatusLine() const {
  std::string text = RulesText();
  if (!jewelsWarning.empty()) text += "   " + JewelsWarning();
  if (hoverCell >= 0)
    text += Format("   cell %d,%d", hoverCell % kGridWidth, hoverCell / kGridWidth);
  // Shown while a drag that began in the cave is under way, so the start can be read beside the
  // cell under the mouse.
  if (dragStart >= 0) {
    text += Format("   from %d,%d", dragStart % kGridWidth, dragStart / kGridWidth);
  }
  return text;
}
