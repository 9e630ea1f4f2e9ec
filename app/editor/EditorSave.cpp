// Writing the editor's cave as a source and compiling the player's folder of the set.
#include "app/editor/EditorSave.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "cave/CaveSource.h"
#include "cave/CaveSourceWriter.h"
#include "platform/core/SafeFile.h"
#include "platform/core/Sha256.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kCompiledSetName = "my-caves.cav";

std::string Letter(int caveIndex) {
  return std::string(1, static_cast<char>('A' + caveIndex));
}

std::string SetFolder(const std::string& setPath) {
  return std::string("caves/") + PlayerSetName(setPath);
}

// The cave's source text, its first line saying who wrote it.
bool SourceOf(const CaveEditModel& model, const std::vector<uint8_t>& baseSet, std::string& text,
              std::string& error) {
  WrittenCaveSource source;
  if (!WriteCaveSource(model.MergedInto(baseSet), model.CaveIndex(), model.Name(), source, error)) {
    return false;
  }
  const size_t firstLineEnd = source.text.find('\n');
  text = "# Cave " + Letter(model.CaveIndex()) + " \"" + model.Name() +
         "\", written by the game's cave editor.\n" + source.text.substr(firstLineEnd + 1);
  return true;
}

// The player's files are written whole or not at all (a temporary file, synced, renamed).
bool WriteSafely(const fs::path& path, const std::string& contents, std::string& error) {
  const int failure = WriteFileSafely(path.string(), contents, SafeWrite::Replace);
  if (failure == 0) return true;
  error = "cannot write \"" + path.string() + "\": " + WriteFailureText(failure);
  return false;
}

bool WriteText(const fs::path& path, const std::string& text, std::string& error) {
  std::error_code made;
  fs::create_directories(path.parent_path(), made);
  if (made) {
    error = "cannot make the folder \"" + path.parent_path().string() + "\": " + made.message();
    return false;
  }
  return WriteSafely(path, text, error);
}

FileRead ReadText(const fs::path& path, std::string& text) {
  return ReadOutsideFile(path.string(), kCaveSourceFileLimit, ReadFrom::Game, &text);
}

// Every letter's record: the folder's source where there is one, else the set's own record.
bool CompileFolder(const fs::path& folder, const std::vector<uint8_t>& set,
                   std::vector<CompiledCave>& caves, std::string& error) {
  for (int i = 0; i < kCaveSetRecords; ++i) {
    const fs::path source = folder / (Letter(i) + ".cave");
    CompiledCave cave;
    std::string text;
    const FileRead read = ReadText(source, text);
    if (!read && read.failure != ReadFailure::Missing) {
      error = DescribeFileRead(source.string(), read);
      return false;
    }
    if (read) {
      if (!CompileCaveSource(source.string(), text, cave, error)) return false;
      if (cave.caveIndex != i) {
        error = source.string() + ": the source is of cave " + Letter(cave.caveIndex);
        return false;
      }
    } else {
      CaveEditModel record;
      if (!record.Load(set, i, error)) return false;
      cave.caveIndex = i;
      cave.format = set[1];
      cave.sourceFile = "cave " + Letter(i) + " of the set";
      cave.record = record.RecordBytes();
    }
    caves.push_back(std::move(cave));
  }
  return true;
}

}  // namespace

std::string PlayerSetName(const std::string& setPath) {
  const fs::path path(setPath);
  std::string name = path.stem().string();
  if (path.filename() == kCompiledSetName &&
      path.parent_path().parent_path().filename() == "caves") {
    name = path.parent_path().filename().string();
  }
  for (char& c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.';
    if (!plain) c = '_';
  }
  if (name.empty() || name.find_first_not_of('.') == std::string::npos) name = "caves";
  return name;
}

EditorSaveResult SaveEditedCave(const CaveEditModel& model, const std::vector<uint8_t>& baseSet,
                                const std::string& baseSetPath, const std::string& playerFolder) {
  EditorSaveResult result;
  const std::array<std::string, kCaveLevels> faults = model.HouseRuleFaults();
  for (size_t level = 0; level < kCaveLevels; ++level) {
    if (!faults[level].empty()) {
      result.message = "not saved: level " + std::to_string(level + 1) + ": " + faults[level];
      return result;
    }
  }
  const std::string folder = SetFolder(baseSetPath);
  const fs::path where = fs::path(playerFolder) / folder;
  const std::vector<uint8_t> merged = model.MergedInto(baseSet);
  std::string text, error;
  std::vector<CompiledCave> caves;
  std::vector<uint8_t> setFile;
  result.sourcePath = folder + "/" + Letter(model.CaveIndex()) + ".cave";
  if (!SourceOf(model, baseSet, text, error) ||
      !WriteText(fs::path(playerFolder) / result.sourcePath, text, error) ||
      !CompileFolder(where, merged, caves, error) || !AssembleCaveSet(caves, setFile, error)) {
    result.message = "not saved: " + error;
    return result;
  }
  result.setPath = folder + "/" + kCompiledSetName;
  if (!WriteSafely(fs::path(playerFolder) / result.setPath,
                   std::string(setFile.begin(), setFile.end()), error)) {
    result.message = "not saved: " + error;
    return result;
  }
  result.saved = true;
  result.setFile = std::move(setFile);
  result.message = "saved " + result.sourcePath + " and compiled " + result.setPath;
  return result;
}

bool WriteUnsavedEdits(const CaveEditModel& model, const std::vector<uint8_t>& baseSet,
                       const std::string& baseSetPath, const std::string& playerFolder,
                       std::string& writtenPath, std::string& error) {
  std::string text;
  if (!SourceOf(model, baseSet, text, error)) return false;
  writtenPath = SetFolder(baseSetPath) + "/" + Letter(model.CaveIndex()) + ".unsaved.cave";
  return WriteText(fs::path(playerFolder) / writtenPath, text, error);
}

bool WriteTestSet(const CaveEditModel& model, const std::vector<uint8_t>& baseSet,
                  const std::string& playerFolder, std::vector<uint8_t>& setFile, std::string& path,
                  std::string& error) {
  setFile = model.MergedInto(baseSet);
  path = "caves/test-" + Sha256Hex(setFile.data(), setFile.size()) + ".cav";
  const fs::path where = fs::path(playerFolder) / path;
  std::error_code ignored;
  if (fs::exists(where, ignored)) return true;  // named by its bytes: already there
  fs::create_directories(where.parent_path(), ignored);
  return WriteSafely(where, std::string(setFile.begin(), setFile.end()), error);
}
