// The cave editor's model, without a window: one cave record as its fields and its drawing
// objects (as the set format stores them), the byte budget, the house rules checked on the
// decoded grid of every level, undo and redo, and which object last wrote a cell.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cave/Cave.h"
#include "cave/CaveHouseRules.h"
#include "cave/CaveSetFormat.h"

// The record fields a cave author edits. The levels have their own seed, jewels and time; the
// values and the fill are shared by all five.
struct CaveRecordFields {
  uint8_t magicWallTime = 0;
  uint8_t jewelValue = 0;
  uint8_t extraJewelValue = 0;
  std::array<uint8_t, kCaveLevels> levelTime{};
  std::array<uint8_t, kCaveLevels> levelJewels{};
  std::array<uint8_t, kCaveLevels> levelSeed{};
  std::array<uint8_t, kCaveFillSlots> fillProbability{};
  std::array<uint8_t, kCaveFillSlots> fillElement{};  // cave-file codes

  bool operator==(const CaveRecordFields&) const = default;
};

// One drawing object and the bytes it is stored as: an object loaded from a set keeps its own
// bytes until it is edited, so an untouched record is written back as it was read.
struct EditorObject {
  CaveObject object;
  std::vector<uint8_t> bytes;

  bool operator==(const EditorObject&) const = default;
};

// What a change did: refused changes leave the cave as it was and say why.
struct EditResult {
  bool done = false;
  std::string message;
};

class CaveEditModel {
 public:
  // Takes cave `caveIndex` (0 .. 19) of a set file the game's decoder accepts, named `name`
  // ("Cave X" when empty: records hold no names); false, with `error` set and the model
  // unchanged, otherwise.
  bool Load(const std::vector<uint8_t>& setFile, int caveIndex, std::string& error,
            const std::string& name = "");

  // ---- Reading ------------------------------------------------------------------------------
  uint8_t Format() const { return state.format; }
  int CaveIndex() const { return caveIndex; }
  const std::vector<EditorObject>& Objects() const { return state.objects; }
  const CaveRecordFields& Fields() const { return state.fields; }
  const std::string& Name() const { return state.name; }
  size_t BytesUsed() const;  // of the object stream, the end byte not counted
  static constexpr size_t kByteBudget = kCaveObjectStreamBytes;
  bool Modified() const { return modified; }
  uint64_t Revision() const { return revision; }  // changes with every change, undo and load
  void MarkSaved() { modified = false; }

  // The record bytes: the fields (unused bytes as loaded), the objects, the end byte when there
  // is room for it, padded to the format's record size with end bytes.
  std::vector<uint8_t> RecordBytes() const;
  // A set file of this one record (every cave of it points at the record), for decoding.
  std::vector<uint8_t> SingleRecordSet() const;
  // `setFile` with this cave's record put in place of its own; the other records unchanged.
  std::vector<uint8_t> MergedInto(const std::vector<uint8_t>& setFile) const;

  // Decodes the edited record at `level` (0 .. 4) into `cave` with the game's decoder.
  bool Decode(int level, Cave& cave) const;
  // The house rule the decoded grid at `level` breaks ("there is no exit"), or empty.
  std::string HouseRuleFaultAt(int level) const;
  std::array<std::string, kCaveLevels> HouseRuleFaults() const;  // by level
  bool HouseRulesKept() const;                                   // at every level
  // The jewels the grid at `level` holds against those it needs (all 0 when it cannot be
  // decoded, which a house rule fault says already).
  JewelCount JewelsAt(int level) const;
  // For every cell of the grid at `level`: the index of the object that last wrote it, or -1
  // (the random fill or the border).
  std::vector<int> LastWriters(int level) const;

  // ---- Changes: each is one step of undo -------------------------------------------------
  EditResult Insert(size_t at, const CaveObject& object);  // at == count: appends
  EditResult Replace(size_t at, const CaveObject& object);
  EditResult Remove(size_t at);
  EditResult Move(size_t at, int by);  // by -1: one up (drawn earlier), +1: one down
  EditResult SetFields(const CaveRecordFields& fields);
  EditResult SetName(const std::string& name);
  bool CanUndo() const { return !undoStack.empty(); }
  bool CanRedo() const { return !redoStack.empty(); }
  bool Undo();
  bool Redo();

  static constexpr size_t kMaxNameLength = 40;

 private:
  struct State {
    uint8_t format = kCaveFormat2;
    CaveRecordFields fields;
    std::vector<uint8_t> fieldBytes;  // the record's field bytes as loaded, unused ones kept
    std::vector<EditorObject> objects;
    std::string name;
    bool operator==(const State&) const = default;
  };
  EditResult Commit(State next);  // checks the budget, keeps the old state for undo
  static size_t StreamBytes(const State& s);
  static std::vector<uint8_t> RecordOf(const State& s);
  bool Encode(const CaveObject& object, EditorObject& out, std::string& message) const;

  State state;
  int caveIndex = 0;
  bool modified = false;
  uint64_t revision = 0;
  std::vector<State> undoStack;
  std::vector<State> redoStack;
};

// A short text of an object for the object list: kind, element, position.
std::string DescribeCaveObject(const CaveObject& object);
const char* CaveObjectKindName(CaveObjectKind kind);
