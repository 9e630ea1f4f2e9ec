// Saving the editor's cave into the player's folder: its source as "caves/SETNAME/L.cave", then
// that folder's sources with the set's other caves compiled into "caves/SETNAME/my-caves.cav";
// and, when the game quits with edits not saved, their source as "L.unsaved.cave".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/editor/CaveEditModel.h"

// The name of the folder under "caves/" for the player's caves of the set at `setPath`: the
// set file's name without ".cav" (a set saved there before, "caves/X/my-caves.cav", gives X),
// with every character but letters, digits, '-', '_' and '.' made '_'.
std::string PlayerSetName(const std::string& setPath);

// The folder, relative to the player's folder, of the player's caves of the set at `setPath`:
// "caves/SETNAME", which records the set it was made for ("made-for.txt"); when that folder
// belongs to another set (another "x.cav" elsewhere, or a name that cleans to the same
// characters) "caves/SETNAME-2", "-3" ... A folder from before the records serves any set.
std::string PlayerSetFolder(const std::string& setPath, const std::string& playerFolder);

// The player's saved source of cave `caveIndex` of the set at `setPath`, when there is one that
// differs from the cave as the set `setFile` has it: true, with `withSource` the set with that
// source's cave in its place, `sourcePath` where the source lies and `name` its cave's name.
bool SavedSourceDiffers(const std::vector<uint8_t>& setFile, const std::string& setPath,
                        int caveIndex, const std::string& playerFolder,
                        std::vector<uint8_t>& withSource, std::string& sourcePath,
                        std::string& name);

struct EditorSaveResult {
  bool saved = false;
  std::string message;  // what was written, or why nothing was
  std::string sourcePath;
  std::string setPath;  // the compiled set, relative to the player's folder
  std::vector<uint8_t> setFile;
};

// Saves the cave of `model`, whose other caves come from `baseSet` (the set being played, at
// `baseSetPath`), under `playerFolder`. Refused, writing nothing, while a house rule is broken.
// `startRecord` is the record the editor opened the cave from (empty: the one of `baseSet`); a
// saved source of another record is kept as "L.cave.N" before the new source replaces it.
EditorSaveResult SaveEditedCave(const CaveEditModel& model, const std::vector<uint8_t>& baseSet,
                                const std::string& baseSetPath, const std::string& playerFolder,
                                const std::vector<uint8_t>& startRecord = {});

// The set a test play runs on: `baseSet` with the edited cave, written (once) to
// "caves/test-SHA.cav", SHA the SHA-256 of its bytes in hex, so that a replay of the test names
// a file that holds exactly what was played. `path` is relative to the player's folder.
bool WriteTestSet(const CaveEditModel& model, const std::vector<uint8_t>& baseSet,
                  const std::string& playerFolder, std::vector<uint8_t>& setFile, std::string& path,
                  std::string& error);

// Writes the unsaved edits to "caves/SETNAME/L.unsaved.cave"; false, with `error`, when it
// cannot. `writtenPath` is relative to the player's folder.
bool WriteUnsavedEdits(const CaveEditModel& model, const std::vector<uint8_t>& baseSet,
                       const std::string& baseSetPath, const std::string& playerFolder,
                       std::string& writtenPath, std::string& error);
