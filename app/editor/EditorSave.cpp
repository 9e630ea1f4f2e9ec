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

// Writes an edited cave under caves/ in the player's folder and builds a playable set from it.
// PlayerSetFolder chooses the folder for saving, for unsaved edits and for looking up a saved
// source, so the three agree on one place. SaveEditedCave writes the source first and the compiled
// set last, because CompileFolder reads the sources back from disk. WriteTestSet needs no source
// and names its file by its content. The paths handed back are relative to the player's folder.
constexpr const char* kCompiledSetName = "my-caves.cav";

std::string Letter(int caveIndex) {
  return std::string(1, static_cast<char>('A' + caveIndex));
}

// Holds the SetIdentity of the set the folder serves, followed by a newline. PlayerSetFolder
// compares the whole content, so writer and reader must keep the same form.
constexpr const char* kMadeForName = "made-for.txt";

// Declared ahead because ClaimFolder uses it before its definition further down.
bool WriteSafely(const fs::path& path, const std::string& contents, std::string& error);

// The set a folder of the player's caves was made for, by its absolute path.
std::string SetIdentity(const std::string& setPath, const std::string& playerFolder) {
  fs::path path(setPath);
  // A relative path counts from the player's folder, not from the working directory:
  // "caves/x/../a.cav" with the folder "/p" becomes "/p/caves/a.cav". The path is tidied as text
  // only, so links are not followed and two routes to one file remain two identities.
  if (path.is_relative()) path = fs::path(playerFolder) / path;
  std::error_code ignored;
  return fs::absolute(path, ignored).lexically_normal().string();
}

// A folder's name under caves/ ends in "my-caves.cav" for the set saved there: it is its own.
bool IsSavedSetOf(const std::string& setPath) {
  const fs::path path(setPath);
  // "caves/foo/my-caves.cav" passes: its file name fits and the folder above "foo" is "caves".
  return path.filename() == kCompiledSetName &&
         path.parent_path().parent_path().filename() == "caves";
}

// Marks `folder` (relative to the player's folder) as made for the set, unless it is marked.
bool ClaimFolder(const std::string& folder, const std::string& setPath,
                 const std::string& playerFolder, std::string& error) {
  const fs::path mark = fs::path(playerFolder) / folder / kMadeForName;
  std::error_code ignored;
  // A saved set puts no mark on its own folder: its path differs from that of the set the folder
  // was made for, which would then be sent on to another folder. An existing mark is not compared
  // here; PlayerSetFolder has done that.
  if (IsSavedSetOf(setPath) || fs::exists(mark, ignored)) return true;
  return WriteSafely(mark, SetIdentity(setPath, playerFolder) + "\n", error);
}

// The cave's record as the played set has it, compiled from the source saved in `folder`; false
// when there is none or it does not compile.
bool SavedRecordOf(const fs::path& source, std::vector<uint8_t>& record) {
  std::string text, error;
  CompiledCave compiled;
  // Failing to read and failing to compile both end as false, and the error text is dropped.
  // `record` is written only on success.
  if (!ReadOutsideFile(source.string(), kCaveSourceFileLimit, ReadFrom::Game, &text) ||
      !CompileCaveSource(source.string(), text, compiled, error)) {
    return false;
  }
  record = compiled.record;
  return true;
}

// A saved source the editor did not start from (the game played another set's cave, say) is
// kept as "L.cave.N" before the new one takes its name. Returns the name kept, "" for none.
std::string KeepReplacedSource(const fs::path& source, const std::vector<uint8_t>& baseSet,
                               int caveIndex, std::vector<uint8_t> startRecord) {
  std::error_code ignored;
  if (!fs::exists(source, ignored)) return "";
  std::vector<uint8_t> saved;
  CaveEditModel played;
  std::string error;
  // Without a start record, the cave as the base set has it is the one to compare with.
  if (startRecord.empty() && played.Load(baseSet, caveIndex, error)) {
    startRecord = played.RecordBytes();
  }
  // Records are compared, not texts, so a source that differs only in what does not reach the
  // record is not kept. One that does not compile cannot be matched and goes on to be kept.
  if (SavedRecordOf(source, saved) && saved == startRecord) return "";
  for (int number = 1; number < 10000; ++number) {
    const fs::path kept = source.string() + "." + std::to_string(number);
    // With ".1" and ".2" taken, the copy becomes ".3". symlink_status looks at the link itself, so
    // a link to a missing file also counts as taken.
    if (fs::exists(fs::symlink_status(kept, ignored))) continue;
    std::string text;
    if (!ReadOutsideFile(source.string(), kCaveSourceFileLimit, ReadFrom::Game, &text) ||
        WriteFileSafely(kept.string(), text, SafeWrite::NeverOver) != 0) {
      return "";
    }
    return kept.filename().string();
  }
  return "";
}

}  // namespace

// Tries "caves/name", then "caves/name-2", "-3" and so on, until a folder does not exist, has no
// readable mark, or is marked for this set. Two sets called a.cav in different places thus get
// "caves/a" and "caves/a-2". It only looks: WriteText makes the folder and ClaimFolder marks it.
std::string PlayerSetFolder(const std::string& setPath, const std::string& playerFolder) {
  const std::string name = PlayerSetName(setPath);
  // A saved set goes on in the folder it lies in, without a look at the mark.
  if (IsSavedSetOf(setPath)) return "caves/" + name;
  const std::string identity = SetIdentity(setPath, playerFolder);
  for (int number = 1;; ++number) {
    const std::string folder = "caves/" + name + (number == 1 ? "" : "-" + std::to_string(number));
    const fs::path where = fs::path(playerFolder) / folder;
    std::error_code ignored;
    if (!fs::exists(where, ignored)) return folder;
    std::string madeFor;
    if (!ReadOutsideFile((where / kMadeForName).string(), 4096, ReadFrom::Game, &madeFor)) {
      return folder;  // a folder from before the marks: it goes on serving the set that opens it
    }
    if (madeFor == identity + "\n") return folder;
  }
}

namespace {

std::string SetFolder(const std::string& setPath, const std::string& playerFolder) {
  return PlayerSetFolder(setPath, playerFolder);
}

// The cave's source text, its first line saying who wrote it.
bool SourceOf(const CaveEditModel& model, const std::vector<uint8_t>& baseSet, std::string& text,
              std::string& error) {
  WrittenCaveSource source;
  // The writer takes a whole set and an index, so the edited cave is first merged into the base
  // set.
  if (!WriteCaveSource(model.MergedInto(baseSet), model.CaveIndex(), model.Name(), source, error)) {
    return false;
  }
  const size_t firstLineEnd = source.text.find('\n');
  // The writer's first line is replaced. If the text had no newline, npos + 1 wraps to 0 and the
  // whole text is kept below the new line.
  text = "# Cave " + Letter(model.CaveIndex()) + " \"" + model.Name() +
         "\", written by the game's cave editor.\n" + source.text.substr(firstLineEnd + 1);
  return true;
}

// The player's files are written whole or not at all (a temporary file, synced, renamed).
bool WriteSafely(const fs::path& path, const std::string& contents, std::string& error) {
  // WriteFileSafely returns 0 for success and otherwise a code that WriteFailureText puts into
  // words.
  const int failure = WriteFileSafely(path.string(), contents, SafeWrite::Replace);
  if (failure == 0) return true;
  error = "cannot write \"" + path.string() + "\": " + WriteFailureText(failure);
  return false;
}

bool WriteText(const fs::path& path, const std::string& text, std::string& error) {
  std::error_code made;
  // Makes all missing folders on the way. One that already exists is no error, so `made` is set
  // only by a real failure.
  fs::create_directories(path.parent_path(), made);
  if (made) {
    error = "cannot make the folder \"" + path.parent_path().string() + "\": " + made.message();
    return false;
  }
  return WriteSafely(path, text, error);
}

// Returns the FileRead itself, not a bool, because CompileFolder must tell a missing file from one
// that cannot be read.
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
    // Only a missing source may fall back to the set's record. If another read failure did so too,
    // the player's cave would silently drop out of the compiled set.
    if (!read && read.failure != ReadFailure::Missing) {
      error = DescribeFileRead(source.string(), read);
      return false;
    }
    if (read) {
      if (!CompileCaveSource(source.string(), text, cave, error)) return false;
      // The letter in the source must fit the file's name: a B.cave that describes cave A is
      // refused, as its record would land in the wrong place.
      if (cave.caveIndex != i) {
        error = source.string() + ": the source is of cave " + Letter(cave.caveIndex);
        return false;
      }
    } else {
      CaveEditModel record;
      if (!record.Load(set, i, error)) return false;
      cave.caveIndex = i;
      // The format is taken from the set's second byte, after Load has accepted the set.
      cave.format = set[1];
      cave.sourceFile = "cave " + Letter(i) + " of the set";
      cave.record = record.RecordBytes();
    }
    caves.push_back(std::move(cave));
  }
  return true;
}

}  // namespace

// The name becomes a folder's name: "sets/My Caves.cav" gives "My_Caves". A saved set is named
// after its folder, since its file name is the same for all of them: "caves/foo/my-caves.cav"
// gives "foo".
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
    // Works byte by byte, so a letter of two bytes in UTF-8 becomes two underscores.
    if (!plain) c = '_';
  }
  // Dots are allowed above, but "." and ".." would mean the folder itself or the one above it, so
  // a name of dots only is replaced.
  if (name.empty() || name.find_first_not_of('.') == std::string::npos) name = "caves";
  return name;
}

// True only when the saved source can be read, compiles, is for this letter and gives a record
// other than the set's, and the new set could be assembled. `sourcePath` is filled in either way,
// `name` only once those tests have passed.
bool SavedSourceDiffers(const std::vector<uint8_t>& setFile, const std::string& setPath,
                        int caveIndex, const std::string& playerFolder,
                        std::vector<uint8_t>& withSource, std::string& sourcePath,
                        std::string& name) {
  sourcePath = SetFolder(setPath, playerFolder) + "/" + Letter(caveIndex) + ".cave";
  const fs::path source = fs::path(playerFolder) / sourcePath;
  std::string text, error;
  CompiledCave saved;
  CaveEditModel played;
  if (!ReadOutsideFile(source.string(), kCaveSourceFileLimit, ReadFrom::Game, &text) ||
      !CompileCaveSource(source.string(), text, saved, error) || saved.caveIndex != caveIndex ||
      !played.Load(setFile, caveIndex, error) || saved.record == played.RecordBytes()) {
    return false;
  }
  std::vector<CompiledCave> caves;
  for (int i = 0; i < kCaveSetRecords; ++i) {
    // Only this cave comes from its source; the others keep the set's records, even where the
    // folder has sources for them. CompileFolder, in contrast, takes every source it finds.
    if (i == caveIndex) {
      caves.push_back(saved);
      continue;
    }
    CaveEditModel record;
    if (!record.Load(setFile, i, error)) return false;
    CompiledCave cave;
    cave.caveIndex = i;
    cave.format = setFile[1];
    cave.sourceFile = "cave " + Letter(i) + " of the set";
    cave.record = record.RecordBytes();
    caves.push_back(std::move(cave));
  }
  name = saved.name;
  return AssembleCaveSet(caves, withSource, error);
}

EditorSaveResult SaveEditedCave(const CaveEditModel& model, const std::vector<uint8_t>& baseSet,
                                const std::string& baseSetPath, const std::string& playerFolder,
                                const std::vector<uint8_t>& startRecord) {
  EditorSaveResult result;
  const std::array<std::string, kCaveLevels> faults = model.HouseRuleFaults();
  for (size_t level = 0; level < kCaveLevels; ++level) {
    // An empty text means the level keeps the rules. The first fault ends the save before a file
    // is touched.
    if (!faults[level].empty()) {
      result.message = "not saved: level " + std::to_string(level + 1) + ": " + faults[level];
      return result;
    }
  }
  const std::string folder = SetFolder(baseSetPath, playerFolder);
  const fs::path where = fs::path(playerFolder) / folder;
  const std::vector<uint8_t> merged = model.MergedInto(baseSet);
  std::string text, error;
  std::vector<CompiledCave> caves;
  std::vector<uint8_t> setFile;
  result.sourcePath = folder + "/" + Letter(model.CaveIndex()) + ".cave";
  // Must come before WriteText below, which replaces the file this copies.
  const std::string keptSource = KeepReplacedSource(fs::path(playerFolder) / result.sourcePath,
                                                    baseSet, model.CaveIndex(), startRecord);
  // The order matters and the first failure stops the chain: WriteText makes the folder that
  // ClaimFolder writes its mark into, and CompileFolder then reads the new source from disk with
  // the others.
  if (!SourceOf(model, baseSet, text, error) ||
      !WriteText(fs::path(playerFolder) / result.sourcePath, text, error) ||
      !ClaimFolder(folder, baseSetPath, playerFolder, error) ||
      !CompileFolder(where, merged, caves, error) || !AssembleCaveSet(caves, setFile, error)) {
    result.message = "not saved: " + error;
    return result;
  }
  result.setPath = folder + "/" + kCompiledSetName;
  // The string serves as a byte container here; built from iterators, it keeps zero bytes.
  if (!WriteSafely(fs::path(playerFolder) / result.setPath,
                   std::string(setFile.begin(), setFile.end()), error)) {
    result.message = "not saved: " + error;
    return result;
  }
  result.saved = true;
  result.setFile = std::move(setFile);
  result.message = "saved " + result.sourcePath + " and compiled " + result.setPath;
  if (!keptSource.empty()) result.message += "; the source saved before is kept as " + keptSource;
  return result;
}

// Does not check the house rules, so a cave that SaveEditedCave would refuse can still be written.
// CompileFolder looks for "A.cave", not "A.unsaved.cave", so the file stays out of the compiled
// set. `writtenPath` is set before the write and may name a missing file when this returns false.
bool WriteUnsavedEdits(const CaveEditModel& model, const std::vector<uint8_t>& baseSet,
                       const std::string& baseSetPath, const std::string& playerFolder,
                       std::string& writtenPath, std::string& error) {
  std::string text;
  if (!SourceOf(model, baseSet, text, error)) return false;
  const std::string folder = SetFolder(baseSetPath, playerFolder);
  writtenPath = folder + "/" + Letter(model.CaveIndex()) + ".unsaved.cave";
  return WriteText(fs::path(playerFolder) / writtenPath, text, error) &&
         ClaimFolder(folder, baseSetPath, playerFolder, error);
}

bool WriteTestSet(const CaveEditModel& model, const std::vector<uint8_t>& baseSet,
                  const std::string& playerFolder, std::vector<uint8_t>& setFile, std::string& path,
                  std::string& error) {
  setFile = model.MergedInto(baseSet);
  // Equal sets get the same name, so testing an unchanged cave again writes nothing, while a
  // changed byte gives a new file.
  path = "caves/test-" + Sha256Hex(setFile.data(), setFile.size()) + ".cav";
  const fs::path where = fs::path(playerFolder) / path;
  std::error_code ignored;
  if (fs::exists(where, ignored)) return true;  // named by its bytes: already there
  // A failure here is not reported by itself; the write below is what decides the result.
  fs::create_directories(where.parent_path(), ignored);
  return WriteSafely(where, std::string(setFile.begin(), setFile.end()), error);
}
