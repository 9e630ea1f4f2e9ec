// The cave in play: the cell grid, the parameters of the cave record it was decoded from, the
// play counters, the player's request fields and the element rules that run tick by tick.
// Nothing here draws or reads the keyboard; the game frame and gravlox-tool drive it alike.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cave/CaveCell.h"
#include "cave/CaveElements.h"
#include "cave/CaveEvents.h"
#include "cave/CavePlayState.h"
#include "cave/CaveSetFormat.h"
#include "platform/core/SafeFile.h"

// The fields of one cave record (both file formats), filled by Cave::ParseCaveRecord.
struct CaveParameters {
  uint8_t magicWallTime = 0;
  uint8_t jewelValue = 0;       // score per jewel up to the number needed
  uint8_t extraJewelValue = 0;  // score per further jewel
  uint8_t levelTime[5] = {};    // by level 0 .. 4
  uint8_t levelJewels[5] = {};
  uint8_t levelSeed[5] = {};
  uint8_t fillProbability[4] = {};  // 0 .. 255
  uint8_t fillElement[4] = {};      // cave-file codes
  size_t objectStream = 0;          // offset of the record's object stream in caveSetData
};

// Why a cave record cannot be decoded (Cave::CheckCaveRecord).
enum class CaveRecordStatus {
  Ok,
  BadIndex,     // cave index above 19
  NotACaveSet,  // no "B1"/"B2" header, or shorter than the 42-byte header and index
  Damaged,      // the record's fields or object stream lie past the end of the file
};

class Cave;
using CellHandler = void (*)(Cave& cave, int index);  // runs for one cell on each tick

class Cave {
 public:
  static constexpr int kRawGridSize = 16384;  // bytes of rawGrid: the largest grid
  static constexpr int kPlayWidth = 40;
  static constexpr int kPlayHeight = 22;
  static constexpr int kObjectStreamLimit = kCaveObjectStreamBytes;  // stream bytes decoded

  Cave();  // fills the handler table; no cells until the first StartCave

  // ---- Cave set file and decoding --------------------------------------------------------
  // Reads the whole file into caveSetData (emptied when it cannot be read); the answer says why.
  FileRead LoadCaveSet(const char* path, ReadFrom from = ReadFrom::Game);
  CaveRecordStatus CheckCaveRecord(int caveIndex) const;  // reads nothing outside caveSetData
  bool ParseCaveRecord(int caveIndex);  // fills `parameters`; false (nothing changed) when bad
  // What decides the cave: the set's format byte, then the record's fields and the object
  // stream as far as the decoder reads it. Empty when the record cannot be decoded. An
  // unchanged cave gives the same bytes in any set.
  std::vector<uint8_t> CaveRecordBytes(int caveIndex) const;
  int NextRandom();            // cave generator: next number 0 .. 255
  void RandomFill(int level);  // seeds the cave generator and fills rows 1 .. h-2
  // Drawing primitives on rawGrid; `code` is a cave-file code, x the column, y the row.
  void DrawPoint(int code, int x, int y);
  void DrawLine(int code, int x, int y, int length, int direction);
  void DrawRectangle(int code, int x, int y, int width, int height);
  void DrawFilledRectangle(int code, int x, int y, int width, int height, int fillCode);
  void DrawRaster(int code, int x, int y, int countPerRow, int rows, int stepX, int stepY);
  void AddBeside(int findCode, int offset, int putCode);  // offset: a signed cell offset
  void DrawObject(const CaveObject& object);  // one object of a stream, through the above
  void DecodeObjects();                       // runs the record's object stream through the above
  // The record's fill, border and objects at level 0 .. 4 in rawGrid, and nothing more: no
  // cells, no play fields. False, changing nothing, for a bad level or undecodable record.
  bool DecodeRawGrid(int caveIndex, int level);
  void BuildCells(int caveIndex, int level);  // rawGrid -> cells, and the per-cave fields

  // ---- Grid and cell primitives ----------------------------------------------------------
  // A neighbour index outside the grid counts as steel wall: it is never read nor written.
  void SetSize(int newWidth, int newHeight);  // height cut so width * height <= 16384
  bool InGrid(int index) const { return index >= 0 && index < width * height; }
  uint8_t TileAt(int index) const { return InGrid(index) ? cells[index].tile : uint8_t{SteelWall}; }
  bool IsSpace(int index) const { return TileAt(index) == Space; }
  bool IsRoundedAtRest(int index) const {
    if (!InGrid(index)) return false;
    const CaveCell& cell = cells[index];
    return (cell.tile == BrickWall || cell.tile == Boulder || cell.tile == Jewel) && !cell.falling;
  }
  bool CanTunkoEnter(int index) const;
  bool NeighbourSettled(int index, uint8_t element) const;
  void SetCell(int index, uint8_t element);
  bool MoveCell(int from, int direction);
  void Explode(int index, uint8_t element);

  // ---- Play ------------------------------------------------------------------------------
  // Decodes cave 0 .. 19 at level 0 .. 4 and resets the play fields (never `score`,
  // `performedMove`). False, changing nothing, for a bad index or level or an undecodable record.
  bool StartCave(int caveIndex, int level);
  bool Advance(double ticks);  // elapsed time in ticks (capped at 1.0); true when a tick ran
  void Tick();
  void Animate(double ticks);
  void UpdateHeroPosition();
  void FillWithJewels();  // the debug key: inner cells but Tunko, Entrance, steel -> Jewel

  // ---- Play state ------------------------------------------------------------------------
  // Save and restore every field the play uses, GameRandom's state included: a restored play
  // runs on exactly as the saved one would have. The cave set and record stay as they are.
  CavePlayState SavePlay() const;
  void RestorePlay(const CavePlayState& state);
  // A hash of the state the rules decide, taken right after a tick: elements, directions and
  // flags of the cells, the counters, the hero's last move and both generators. Motion,
  // angles, ghosts, the tick fraction and the pending requests are left out: they follow the
  // frame rate, and the same requests at any frame rate give the same hash.
  uint64_t RuleHash() const;

  // ---- The hero --------------------------------------------------------------------------
  void HeroStep(int index);
  void HeroEnter(int index, int direction, bool snap);
  // The frame's request update: folds this frame's request (direction | snap flag, 8 for no
  // key) into `input` and `queuedInput`, looking at `performedMove`. Call between ticks.
  void UpdateRequest(int request);

  // ---- Dump and raw snapshot -------------------------------------------------------------
  std::string DumpString() const;         // the text dump: two header lines and one line per row
  bool DumpText(const char* path) const;  // appends DumpString(); false (nothing written)
                                          // when the file cannot be opened
  // 0, or the errno of the write; a tool names the file on its command line.
  int SaveRawGrid(const char* path, WriteTo to = WriteTo::PlayerFiles) const;
  int LoadRawGrid(const char* path);  // 0, or the errno; a short file replaces only
                                      // the bytes it holds

  // ---- State -------------------------------------------------------------------------------
  std::array<CellHandler, kHandlerSlotCount> handlers{};
  double tickFraction = 0.0;           // ticks
  double elapsedTicks = 0.0;           // ticks since the cave started
  double heroX = 0.0;                  // mean column of the Tunko and Entrance cells, with motion
  double heroY = 0.0;                  // mean row
  int32_t input = kNoRequest;          // request for the next tick
  int32_t queuedInput = kNoRequest;    // one further request; 8 when empty
  int32_t performedMove = kNoRequest;  // what the hero did or tried in the last tick
  int32_t lastDirection = kNoRequest;  // direction of the previous hero step, no snap flag
  int32_t jewelsCollected = 0;
  int32_t score = 0;  // never reset by StartCave
  int32_t amoebaLimit = 200;
  uint8_t cornerAssist = 0;
  int32_t ticksPlayed = 0;  // ticks run since the cave started (the running one included)
  int32_t width = 0;
  int32_t height = 0;
  int32_t amoebaCount = 0;
  uint8_t amoebaEnclosed = 0;
  uint32_t slimeMask = 0;
  int32_t timeLeft = 0;  // units of cave time; counts down only in arcade mode
  int32_t caveTime = 0;  // the level's cave time, which timeLeft starts from
  // Arcade mode: the cave time counts down by the ticks played, runs out (every Tunko, birth
  // and entrance explodes) and gives a time bonus at the exit. Off, the time stays as it
  // started. A mode of the run: StartCave keeps it.
  bool arcade = false;
  int32_t jewelsNeeded = 0;
  int32_t magicWallTime = 0;
  int32_t jewelValue = 0;
  int32_t extraJewelValue = 0;
  int32_t caveIndex = 0;  // 0 .. 19, shown as A .. T
  int32_t level = 0;      // 0 .. 4, shown as 1 .. 5
  uint8_t exitReached = 0;
  // What happened in the last tick: emptied by every Tick, every Advance (so it is empty after
  // one that ran no tick) and StartCave.
  CaveEventList events;
  uint16_t randomState = 0;            // cave generator: seed1 in the high byte, seed2 in the low
  std::vector<CaveCell> cells;         // width * height, row by row
  uint8_t rawGrid[kRawGridSize] = {};  // the grid in cave-file codes, as decoded
  int32_t directionOffsets[kDirectionCount] = {};  // cell-index step per direction
  std::vector<uint8_t> caveSetData;                // the whole cave set file
  CaveParameters parameters;

 private:
  void PutRaw(int position, int code);               // writes only inside rawGrid
  void ReportExplosion(int index, uint8_t element);  // the explosion and any hero caught in it
  int ExitCell(int fallback) const;                  // the first Exit cell, else `fallback`
  void RunHeroInRequestProtocol(int index);
  void CountDown(bool exitThisTick);  // arcade: the end of a tick
  int HeroCell() const;               // the cell nearest heroX, heroY

  // Request values at the start of the tick and after the last hero step (request protocol).
  int32_t tickStartInput = kNoRequest;
  int32_t tickStartQueued = kNoRequest;
  int32_t tickStartLastDirection = kNoRequest;
  int32_t stepInput = kNoRequest;
  int32_t stepQueued = kNoRequest;
  int32_t stepPerformed = kNoRequest;
  int32_t stepLastDirection = kNoRequest;
  int heroStepsThisTick = 0;
};

// ---- Cell primitives, inline: the rules call them for nearly every cell of every tick --------

inline bool Cave::NeighbourSettled(int index, uint8_t element) const {
  for (int direction : {kDirUp, kDirLeft, kDirRight, kDirDown}) {
    const int neighbour = index + directionOffsets[direction];
    if (!InGrid(neighbour)) continue;
    const CaveCell& cell = cells[neighbour];
    if (cell.tile == element && cell.shift >= 0.0) return true;
  }
  return false;
}

inline void Cave::SetCell(int index, uint8_t element) {
  if (!InGrid(index)) return;
  CaveCell& cell = cells[index];
  if (cell.tile == SteelWall) return;
  cell.tile = element;
  cell.shift = 0.0;
  cell.angle = 0.0;
  cell.falling = 0;
  cell.landed = 0;
  cell.born = 1;
  cell.dir =
      (element == Explosion || element == JewelExplosion || element == TunkoBirth) ? 0 : kDirNone;
}

inline bool Cave::MoveCell(int from, int direction) {
  if (direction < 0 || direction >= kDirNone) return false;
  const int to = from + directionOffsets[direction];
  if (!InGrid(from) || !InGrid(to)) return false;
  CaveCell& source = cells[from];
  CaveCell& target = cells[to];
  if (target.tile != Space) {
    target.ghostTile = target.tile;
    target.ghostAngle = target.angle;
    target.ghostDir = static_cast<uint8_t>(direction);
    target.ghostEaten = 1;
    target.ghostShift = -1.0;
  }
  target.tile = source.tile;
  target.angle = source.angle;
  target.falling = source.falling;
  target.shift = -1.0;
  target.dir = static_cast<uint8_t>(direction);
  target.born = 1;
  source.tile = Space;
  source.shift = 0.0;
  source.angle = 0.0;
  source.dir = kDirNone;
  source.falling = 0;
  return true;
}
