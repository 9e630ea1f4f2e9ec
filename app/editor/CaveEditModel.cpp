// The cave editor's model: record fields and drawing objects in, record bytes out through the
// set format's description, every level decoded by the game's own decoder.
#include "app/editor/CaveEditModel.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "cave/CaveHouseRules.h"

namespace {

// Holds one cave record as an editable state, writes it back as record bytes and keeps whole
// earlier states for undo and redo. Load has a Cave check the set, then splits the record into raw
// field bytes, named fields and objects. A change to the objects, fields or name copies the state,
// alters the copy and passes it to Commit, which checks the byte budget and stores the old state.
// Decoding runs through SingleRecordSet, so the rule checks, the jewel counts and the preview see
// the same record bytes that MergedInto puts into a full set.
constexpr uint8_t kCodeSteel = 0x07;

// Touches only the bytes the layout names, so other bytes in `record` keep their values. A field
// added here must be added to GetFields too, or it would be written back with its default after a
// load. `record` must already hold all the field bytes.
void PutFields(const CaveRecordLayout& layout, const CaveRecordFields& f, uint8_t* record) {
  record[layout.magicWallTime] = f.magicWallTime;
  record[layout.jewelValue] = f.jewelValue;
  record[layout.extraJewelValue] = f.extraJewelValue;
  for (size_t i = 0; i < kCaveLevels; ++i) {
    record[layout.levelTime + i] = f.levelTime[i];
    record[layout.levelJewels + i] = f.levelJewels[i];
    record[layout.levelSeed + i] = f.levelSeed[i];
  }
  for (size_t i = 0; i < kCaveFillSlots; ++i) {
    record[layout.fillProbability + i] = f.fillProbability[i];
    record[layout.fillElement + i] = f.fillElement[i];
  }
}

CaveRecordFields GetFields(const CaveRecordLayout& layout, const uint8_t* record) {
  CaveRecordFields f;
  f.magicWallTime = record[layout.magicWallTime];
  f.jewelValue = record[layout.jewelValue];
  f.extraJewelValue = record[layout.extraJewelValue];
  for (size_t i = 0; i < kCaveLevels; ++i) {
    f.levelTime[i] = record[layout.levelTime + i];
    f.levelJewels[i] = record[layout.levelJewels + i];
    f.levelSeed[i] = record[layout.levelSeed + i];
  }
  for (size_t i = 0; i < kCaveFillSlots; ++i) {
    f.fillProbability[i] = record[layout.fillProbability + i];
    f.fillElement[i] = record[layout.fillElement + i];
  }
  return f;
}

// Bytes the decoder reads of the record at `start`: the fields and the stream, or further when
// the last object that starts inside the stream runs past its end. The record was checked.
size_t DecodedRecordBytes(const std::vector<uint8_t>& file, size_t start) {
  const uint8_t format = file[1];
  const size_t stream = start + CaveLayoutOf(format).fieldBytes;
  size_t position = 0;
  // The test is on where an object starts, so one that starts on the last stream byte is still
  // counted at its full length.
  while (position < kCaveObjectStreamBytes) {
    const uint8_t first = file[stream + position];
    position += CaveObjectBytes(format, first);
    if (first == kCaveStreamEnd) break;
  }
  // A stream that ends early still counts as the full stream size, so the bytes behind its end
  // byte are copied as well.
  const size_t wanted =
      CaveLayoutOf(format).fieldBytes + std::max(position, kCaveObjectStreamBytes);
  // A record near the end of the file is cut at the file's end. `start` must not lie beyond it,
  // since the unsigned subtraction would wrap.
  return std::min(wanted, file.size() - start);
}

// The set stays in `cave` afterwards, replacing the one it held; callers pass a Cave of their own.
bool CheckedSet(const std::vector<uint8_t>& setFile, Cave& cave, int caveIndex) {
  cave.caveSetData = setFile;
  return cave.CheckCaveRecord(caveIndex) == CaveRecordStatus::Ok;
}

// The grid after the fill and the border, before the objects: what DecodeRawGrid does first.
bool DecodeBackground(Cave& cave, int caveIndex, int level) {
  if (!cave.ParseCaveRecord(caveIndex)) return false;
  cave.SetSize(Cave::kPlayWidth, Cave::kPlayHeight);
  cave.slimeMask = 0;
  cave.RandomFill(level);
  cave.DrawRectangle(kCodeSteel, 0, 0, cave.width, cave.height);
  return true;
}

// Cells an object writes, whatever they held: drawn on a grid of a code the object does not
// draw, except the beside object, whose writes depend on what it finds and are walked as the
// decoder walks them.
std::vector<int> CellsWritten(Cave& cave, const CaveObject& object) {
  const int cellCount = cave.width * cave.height;
  std::vector<int> written;
  if (object.kind == CaveObjectKind::AddBeside) {
    // The walk changes a copy, because LastWriters draws the object on the real grid itself
    // afterwards.
    std::vector<uint8_t> grid(cave.rawGrid, cave.rawGrid + cellCount + 1);
    for (int index = 0; index < cellCount; ++index) {
      // Reads the copy as it changes, so a cell just put can be found again. With code and fill
      // code both 0x10, offset 1 and a single match at cell 45, the walk writes 46, finds it,
      // writes 47, and so on to the last cell.
      if (grid[index] != object.code) continue;
      const int target = index + object.offset;
      if (target < 0 || target > cellCount) continue;
      grid[target] = static_cast<uint8_t>(object.fillCode);
      // A target equal to cellCount lies one past the last cell: the copy has room for it, but it
      // is no cell to report.
      if (target < cellCount) written.push_back(target);
    }
    return written;
  }
  // The marker must differ from both codes, or drawn cells would look untouched. With code 0xFE
  // and fill code 0xFD it steps down to 0xFC; two codes can rule out no more than two values, so
  // the search ends.
  uint8_t sentinel = 0xFE;
  while (sentinel == object.code || sentinel == object.fillCode) --sentinel;
  std::vector<uint8_t> saved(cave.rawGrid, cave.rawGrid + Cave::kRawGridSize);
  std::fill(cave.rawGrid, cave.rawGrid + Cave::kRawGridSize, sentinel);
  cave.DrawObject(object);
  for (int index = 0; index < cellCount; ++index) {
    if (cave.rawGrid[index] != sentinel) written.push_back(index);
  }
  // The caller goes on drawing on this grid, so the whole buffer gets back what it held before the
  // trial drawing.
  std::memcpy(cave.rawGrid, saved.data(), saved.size());
  return written;
}

}  // namespace

bool CaveEditModel::Load(const std::vector<uint8_t>& setFile, int index, std::string& error,
                         const std::string& name) {
  Cave check;
  if (!CheckedSet(setFile, check, index)) {
    // The mask keeps the letter's offset within 0 to 31 even for a refused index outside the set.
    error = "the cave set or its record " + std::string(1, static_cast<char>('A' + (index & 31))) +
            " cannot be decoded";
    return false;
  }
  // Everything is gathered here and moved into `state` in one go at the end.
  State loaded;
  loaded.format = setFile[1];
  const CaveRecordLayout& layout = CaveLayoutOf(loaded.format);
  const size_t start = CaveRecordStart(setFile.data(), index);
  // The field bytes are kept whole, including those GetFields does not read, so RecordOf can start
  // from them.
  loaded.fieldBytes.assign(setFile.begin() + static_cast<long>(start),
                           setFile.begin() + static_cast<long>(start + layout.fieldBytes));
  loaded.fields = GetFields(layout, loaded.fieldBytes.data());
  const size_t stream = start + layout.fieldBytes;
  for (size_t position = 0; position < kCaveObjectStreamBytes;) {
    const uint8_t* bytes = setFile.data() + stream + position;
    const size_t length = CaveObjectBytes(loaded.format, bytes[0]);
    // The end byte is not stored as an object; RecordOf supplies end bytes again as padding.
    if (bytes[0] == kCaveStreamEnd) break;
    loaded.objects.push_back({ReadCaveObject(loaded.format, bytes), {bytes, bytes + length}});
    position += length;
  }
  loaded.name = name.empty() ? std::string("Cave ") + static_cast<char>('A' + index) : name;
  state = std::move(loaded);
  caveIndex = index;
  modified = false;
  ++revision;
  // The old steps belong to the record loaded before; undoing into them would put that cave's
  // objects under the new index.
  undoStack.clear();
  redoStack.clear();
  return true;
}

// Works on a given state, so Commit can measure a proposed one before accepting it.
size_t CaveEditModel::StreamBytes(const State& s) {
  size_t bytes = 0;
  for (const EditorObject& o : s.objects) bytes += o.bytes.size();
  return bytes;
}

size_t CaveEditModel::BytesUsed() const {
  return StreamBytes(state);
}

std::vector<uint8_t> CaveEditModel::RecordOf(const State& s) {
  const CaveRecordLayout& layout = CaveLayoutOf(s.format);
  std::vector<uint8_t> record = s.fieldBytes;
  // Gives PutFields a full-sized buffer even before the first Load, when fieldBytes is still
  // empty.
  record.resize(layout.fieldBytes, 0);
  PutFields(layout, s.fields, record.data());
  for (const EditorObject& o : s.objects)
    record.insert(record.end(), o.bytes.begin(), o.bytes.end());
  // Pads but does not cut: a loaded object that runs past the stream makes the record longer than
  // the usual size, and its last bytes must stay.
  if (record.size() < layout.RecordBytes()) record.resize(layout.RecordBytes(), kCaveStreamEnd);
  return record;
}

std::vector<uint8_t> CaveEditModel::RecordBytes() const {
  return RecordOf(state);
}

std::vector<uint8_t> CaveEditModel::SingleRecordSet() const {
  // Record offsets count from the end of the header, as MergedInto writes them. Zero offsets
  // therefore all lead to the record that follows, and Decode can pass the real cave index.
  std::vector<uint8_t> file(kCaveSetHeaderBytes, 0);
  file[0] = kCaveSetMagic;
  file[1] = state.format;
  const std::vector<uint8_t> record = RecordBytes();
  file.insert(file.end(), record.begin(), record.end());
  return file;
}

std::vector<uint8_t> CaveEditModel::MergedInto(const std::vector<uint8_t>& setFile) const {
  Cave check;
  std::vector<std::vector<uint8_t>> records(kCaveSetRecords);
  for (int i = 0; i < kCaveSetRecords; ++i) {
    // A record that fails the check, or comes from a set of another format, cannot be copied under
    // this file's single format byte, so this cave's record fills its slot. The format byte is
    // compared only after the check has passed.
    if (i == caveIndex || !CheckedSet(setFile, check, i) || setFile[1] != state.format) {
      records[i] = RecordBytes();
      continue;
    }
    const size_t start = CaveRecordStart(setFile.data(), i);
    // Each record is copied on its own, so records that shared bytes in `setFile` no longer do in
    // the new file.
    const size_t length = DecodedRecordBytes(setFile, start);
    records[i].assign(setFile.begin() + static_cast<long>(start),
                      setFile.begin() + static_cast<long>(start + length));
  }
  std::vector<uint8_t> file(kCaveSetHeaderBytes, 0);
  file[0] = kCaveSetMagic;
  file[1] = state.format;
  for (int i = 0; i < kCaveSetRecords; ++i) {
    // The offset is taken before the record is appended, low byte first. With two records of 300
    // bytes in front, the third starts at 600 = 0x0258, so bytes 6 and 7 become 0x58 and 0x02. Two
    // bytes reach no further than 65535.
    const size_t offset = file.size() - kCaveSetHeaderBytes;
    file[2 + 2 * i] = static_cast<uint8_t>(offset & 0xFF);
    file[3 + 2 * i] = static_cast<uint8_t>(offset >> 8);
    file.insert(file.end(), records[i].begin(), records[i].end());
  }
  return file;
}

// Replaces the set held by `cave`, so pass a scratch Cave and not the one in play.
bool CaveEditModel::Decode(int level, Cave& cave) const {
  cave.caveSetData = SingleRecordSet();
  return cave.DecodeRawGrid(caveIndex, level);
}

std::string CaveEditModel::HouseRuleFaultAt(int level) const {
  Cave cave;
  // This text counts as a fault like the others, so HouseRulesKept is false for a record that
  // cannot be decoded.
  if (!Decode(level, cave)) return "the record cannot be decoded";
  return HouseRuleFault(cave);
}

std::array<std::string, kCaveLevels> CaveEditModel::HouseRuleFaults() const {
  std::array<std::string, kCaveLevels> faults;
  for (size_t level = 0; level < kCaveLevels; ++level) {
    faults[level] = HouseRuleFaultAt(static_cast<int>(level));
  }
  return faults;
}

JewelCount CaveEditModel::JewelsAt(int level) const {
  Cave cave;
  if (!Decode(level, cave)) return {};
  return CountJewels(cave, level);
}

bool CaveEditModel::HouseRulesKept() const {
  for (const std::string& fault : HouseRuleFaults()) {
    if (!fault.empty()) return false;
  }
  return true;
}

std::vector<int> CaveEditModel::LastWriters(int level) const {
  Cave cave;
  cave.caveSetData = SingleRecordSet();
  // The result is empty on failure, not filled with -1, so callers must check its size before they
  // index it.
  if (level < 0 || level >= static_cast<int>(kCaveLevels) ||
      !DecodeBackground(cave, caveIndex, level)) {
    return {};
  }
  std::vector<int> writers(static_cast<size_t>(cave.width * cave.height), -1);
  for (size_t i = 0; i < state.objects.size(); ++i) {
    const CaveObject& object = state.objects[i].object;
    // The cells are found before the object is drawn for real, because a beside object depends on
    // the grid as the earlier objects left it. Later objects overwrite the entry: if objects 0 and
    // 3 both write cell 50, it ends as 3.
    for (int cell : CellsWritten(cave, object))
      writers[static_cast<size_t>(cell)] = static_cast<int>(i);
    cave.DrawObject(object);
  }
  return writers;
}

bool CaveEditModel::Encode(const CaveObject& object, EditorObject& out,
                           std::string& message) const {
  if (object.kind == CaveObjectKind::End) {
    message = "the end byte is written by itself";
    return false;
  }
  out.object = object;
  out.bytes.clear();
  if (WriteCaveObject(state.format, object, out.bytes)) return true;
  // The writer only says no, so the reason is worked out here: in format 1, kinds other than these
  // four are reported as missing, and any other refusal as a value that does not fit.
  const bool format1 = state.format == kCaveFormat1;
  const bool kindMissing =
      format1 && object.kind != CaveObjectKind::Point && object.kind != CaveObjectKind::Line &&
      object.kind != CaveObjectKind::Rectangle && object.kind != CaveObjectKind::FilledRectangle;
  if (kindMissing) {
    message = std::string("a format 1 cave has no ") + CaveObjectKindName(object.kind) + " objects";
  } else {
    message = "a value of the " + std::string(CaveObjectKindName(object.kind)) +
              " does not fit its byte in this format";
  }
  return false;
}

EditResult CaveEditModel::Commit(State next) {
  const size_t before = StreamBytes(state);
  const size_t after = StreamBytes(next);
  // A cave already over the budget may still change as long as it does not grow. At two bytes
  // over, an edit to one byte over passes and one to three bytes over is refused.
  if (after > kByteBudget && after > before) {
    return {false, "does not fit: the objects would take " + std::to_string(after) + " of the " +
                       std::to_string(kByteBudget) + " bytes"};
  }
  // A change without effect succeeds but leaves no undo step, and the redo steps survive.
  if (next == state) return {true, ""};
  undoStack.push_back(std::move(state));
  state = std::move(next);
  // The undone states followed from the old state and no longer fit after a new change.
  redoStack.clear();
  modified = true;
  ++revision;
  return {true, ""};
}

EditResult CaveEditModel::Insert(size_t at, const CaveObject& object) {
  if (at > state.objects.size()) return {false, "no such place in the object list"};
  EditorObject encoded;
  std::string message;
  if (!Encode(object, encoded, message)) return {false, message};
  State next = state;
  next.objects.insert(next.objects.begin() + static_cast<long>(at), std::move(encoded));
  return Commit(std::move(next));
}

EditResult CaveEditModel::Replace(size_t at, const CaveObject& object) {
  if (at >= state.objects.size()) return {false, "no such object"};
  // Returns before encoding, so an object that was not really changed keeps the bytes it was
  // loaded with.
  if (state.objects[at].object == object) return {true, ""};
  EditorObject encoded;
  std::string message;
  if (!Encode(object, encoded, message)) return {false, message};
  State next = state;
  next.objects[at] = std::move(encoded);
  return Commit(std::move(next));
}

EditResult CaveEditModel::Remove(size_t at) {
  if (at >= state.objects.size()) return {false, "no such object"};
  State next = state;
  next.objects.erase(next.objects.begin() + static_cast<long>(at));
  return Commit(std::move(next));
}

EditResult CaveEditModel::Move(size_t at, int by) {
  // Signed arithmetic makes moving object 0 up give -1, which the check below refuses; in size_t
  // it would wrap to a huge index.
  const long to = static_cast<long>(at) + by;
  if (at >= state.objects.size() || to < 0 || to >= static_cast<long>(state.objects.size())) {
    return {false, "the object cannot move further"};
  }
  State next = state;
  // Swaps the two places and does not shift those between: moving A by 2 in A B C gives C B A.
  std::swap(next.objects[at], next.objects[static_cast<size_t>(to)]);
  return Commit(std::move(next));
}

EditResult CaveEditModel::SetFields(const CaveRecordFields& fields) {
  State next = state;
  next.fields = fields;
  return Commit(std::move(next));
}

EditResult CaveEditModel::SetName(const std::string& name) {
  // Counts bytes, not letters, so an accented letter in UTF-8 takes two of them.
  if (name.size() > kMaxNameLength) {
    return {false, "a cave name has at most " + std::to_string(kMaxNameLength) + " characters"};
  }
  for (char c : name) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and be refused
    // as control characters.
    if (static_cast<unsigned char>(c) < 32 || c == '"') {
      return {false, "a cave name holds no quotes or control characters"};
    }
  }
  State next = state;
  next.name = name;
  return Commit(std::move(next));
}

bool CaveEditModel::Undo() {
  if (undoStack.empty()) return false;
  redoStack.push_back(std::move(state));
  state = std::move(undoStack.back());
  undoStack.pop_back();
  modified = true;
  ++revision;
  return true;
}

bool CaveEditModel::Redo() {
  if (redoStack.empty()) return false;
  // Moves the states directly instead of calling Commit, which would clear the redo steps still to
  // come.
  undoStack.push_back(std::move(state));
  state = std::move(redoStack.back());
  redoStack.pop_back();
  modified = true;
  ++revision;
  return true;
}

const char* CaveObjectKindName(CaveObjectKind kind) {
  switch (kind) {
    case CaveObjectKind::Point: return "point";
    case CaveObjectKind::Line: return "line";
    case CaveObjectKind::Rectangle: return "rect";
    case CaveObjectKind::FilledRectangle: return "filled";
    case CaveObjectKind::Raster: return "raster";
    case CaveObjectKind::AddBeside: return "beside";
    case CaveObjectKind::SlimeMask: return "slime-mask";
    case CaveObjectKind::Skipped: return "skipped";
    case CaveObjectKind::End: return "end";
  }
  return "?";
}

std::string DescribeCaveObject(const CaveObject& o) {
  char text[96];
  switch (o.kind) {
    case CaveObjectKind::Point:
      std::snprintf(text, sizeof text, "point %02X at %d,%d", o.code, o.x, o.y);
      break;
    case CaveObjectKind::Line:
      std::snprintf(text, sizeof text, "line %02X at %d,%d dir %d len %d", o.code, o.x, o.y,
                    o.direction, o.length);
      break;
    case CaveObjectKind::Rectangle:
      std::snprintf(text, sizeof text, "rect %02X at %d,%d %dx%d", o.code, o.x, o.y, o.width,
                    o.height);
      break;
    case CaveObjectKind::FilledRectangle:
      std::snprintf(text, sizeof text, "filled %02X at %d,%d %dx%d fill %02X", o.code, o.x, o.y,
                    o.width, o.height, o.fillCode);
      break;
    case CaveObjectKind::Raster:
      std::snprintf(text, sizeof text, "raster %02X at %d,%d %dx%d step %d,%d", o.code, o.x, o.y,
                    o.countPerRow, o.rows, o.stepX, o.stepY);
      break;
    case CaveObjectKind::AddBeside:
      std::snprintf(text, sizeof text, "beside %02X put %02X offset %d", o.code, o.fillCode,
                    o.offset);
      break;
    case CaveObjectKind::SlimeMask:
      std::snprintf(text, sizeof text, "slime-mask %02X", o.mask);
      break;
    case CaveObjectKind::Skipped: std::snprintf(text, sizeof text, "skipped %02X", o.code); break;
    case CaveObjectKind::End: std::snprintf(text, sizeof text, "end"); break;
  }
  return text;
}
