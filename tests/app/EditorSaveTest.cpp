// Saving from the editor into a scratch player's folder: the source and the compiled set are
// written, the set decodes to what the editor showed, the other caves come from the set being
// played or from sources saved before, and a cave that breaks a house rule is not saved.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/CaveSetChoice.h"
#include "app/editor/CaveEditor.h"
#include "app/editor/EditorSave.h"
#include "cave/CaveSource.h"
#include "tests/cave/CaveSetBuilder.h"
#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> SmallSet() {
  std::vector<TestCaveRecord> records(20);
  for (int cave = 0; cave < 20; ++cave) {
    TestCaveRecord& record = records[static_cast<size_t>(cave)];
    for (int level = 0; level < 5; ++level) {
      record.levelJewels[level] = static_cast<uint8_t>(cave + level);
      record.levelTime[level] = 100;
      record.levelSeed[level] = static_cast<uint8_t>(level * 7 + cave);
    }
    record.fillElement[0] = 0x10;
    record.fillProbability[0] = 30;
    record.objects =
        Objects({stream2::Point(0x25, 2, 2 + cave), stream2::Point(0x04, 19, 37), stream2::End()});
  }
  return BuildCaveSet('2', records);
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// The cells the two sets decode cave `index` to are the same at every level.
void ExpectSameCave(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int index) {
  Cave left, right;
  left.caveSetData = a;
  right.caveSetData = b;
  for (int level = 0; level < 5; ++level) {
    ASSERT_TRUE(left.StartCave(index, level));
    ASSERT_TRUE(right.StartCave(index, level));
    EXPECT_EQ(std::memcmp(left.rawGrid, right.rawGrid, 40 * 22), 0) << index << " " << level;
    EXPECT_EQ(left.jewelsNeeded, right.jewelsNeeded);
  }
}

TEST(PlayerSetName, ComesFromTheSetsFileName) {
  const std::pair<const char*, const char*> cases[] = {
      {"gravlox1_real.cav", "gravlox1_real"},
      {"/home/p/My Set (2).cav", "My_Set__2_"},
      {"caves/gravlox1_real/my-caves.cav", "gravlox1_real"},
      {"/x/caves/mine/my-caves.cav", "mine"},
      {"/x/other/my-caves.cav", "my-caves"},
      {"..cav", "caves"},
      {"", "caves"},
  };
  for (const auto& [path, name] : cases) EXPECT_EQ(PlayerSetName(path), name) << path;
}

TEST(EditorSave, WritesTheSourceAndTheSetThePlayerPlaysNext) {
  ScratchFolder player;
  const std::vector<uint8_t> base = SmallSet();
  CaveEditModel model;
  std::string error;
  ASSERT_TRUE(model.Load(base, 2, error)) << error;
  ASSERT_TRUE(model
                  .Insert(2, {.kind = CaveObjectKind::Raster,
                              .code = 0x14,
                              .x = 10,
                              .y = 5,
                              .countPerRow = 4,
                              .rows = 3,
                              .stepX = 3,
                              .stepY = 2})
                  .done);
  ASSERT_TRUE(model.SetName("Jewel Grid").done);

  EditorSaveResult saved = SaveEditedCave(model, base, "/sets/small.cav", player.Path());
  ASSERT_TRUE(saved.saved) << saved.message;
  EXPECT_EQ(saved.sourcePath, "caves/small/C.cave");
  EXPECT_EQ(saved.setPath, "caves/small/my-caves.cav");
  const fs::path folder = fs::path(player.Path()) / "caves/small";
  EXPECT_TRUE(fs::exists(folder / "C.cave"));
  // No temporary file is left behind.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
  }

  // The set on disk is the set the game plays next, sound, with the edited cave in it.
  std::ifstream in(folder / "my-caves.cav", std::ios::binary);
  const std::vector<uint8_t> written{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(written, saved.setFile);
  EXPECT_EQ(CaveSetDamage(written), "");
  ExpectSameCave(written, model.MergedInto(base), 2);
  for (int other : {0, 1, 3, 19}) ExpectSameCave(written, base, other);

  // The source compiles by itself to the cave the editor showed.
  const std::string source = ReadText(folder / "C.cave");
  EXPECT_NE(source.find("cave C \"Jewel Grid\""), std::string::npos) << source;
  CompiledCave compiled;
  ASSERT_TRUE(CompileCaveSource("C.cave", source, compiled, error)) << error;
  EXPECT_EQ(compiled.record, model.RecordBytes());

  // Saving cave E later from the new set keeps cave C's edit.
  CaveEditModel next;
  ASSERT_TRUE(next.Load(written, 4, error));
  ASSERT_TRUE(next.Insert(0, {.kind = CaveObjectKind::Point, .code = 0x02, .x = 9, .y = 9}).done);
  EditorSaveResult second = SaveEditedCave(next, written, saved.setPath, player.Path());
  ASSERT_TRUE(second.saved) << second.message;
  EXPECT_EQ(second.setPath, "caves/small/my-caves.cav");
  ExpectSameCave(second.setFile, model.MergedInto(base), 2);
  ExpectSameCave(second.setFile, next.MergedInto(written), 4);
}

TEST(EditorSave, RefusesACaveThatBreaksAHouseRuleAndKeepsUnsavedEdits) {
  ScratchFolder player;
  const std::vector<uint8_t> base = SmallSet();
  CaveEditModel model;
  std::string error;
  ASSERT_TRUE(model.Load(base, 0, error));
  ASSERT_TRUE(model.Remove(1).done);  // the exit
  EditorSaveResult refused = SaveEditedCave(model, base, "small.cav", player.Path());
  EXPECT_FALSE(refused.saved);
  EXPECT_EQ(refused.message, "not saved: level 1: there is no exit");
  EXPECT_FALSE(fs::exists(fs::path(player.Path()) / "caves"));

  std::string written;
  ASSERT_TRUE(WriteUnsavedEdits(model, base, "small.cav", player.Path(), written, error)) << error;
  EXPECT_EQ(written, "caves/small/A.unsaved.cave");
  const std::string source = ReadText(fs::path(player.Path()) / written);
  CompiledCave compiled;
  ASSERT_TRUE(CompileCaveStatements("A.unsaved.cave", source, compiled, error)) << error;
  EXPECT_EQ(compiled.record, model.RecordBytes());
}

// Two sets of the same file name in different folders (and a name that cleans to the same
// characters) each get a folder of their own: the second's save leaves the first's edits.
TEST(EditorSave, TwoSetsOfOneNameKeepTheirEditsApart) {
  ScratchFolder player;
  const std::vector<uint8_t> base = SmallSet();
  std::string error;
  struct Saved {
    std::string setPath;
    int caveIndex;
    std::string folder;
  };
  const Saved saves[] = {{"/a/x.cav", 1, "caves/x"},
                         {"/b/x.cav", 1, "caves/x-2"},
                         {"/c/x.cav", 3, "caves/x-3"},
                         {"/a/x.cav", 5, "caves/x"}};  // the first set again: its own folder
  std::vector<std::vector<uint8_t>> records;
  for (const Saved& save : saves) {
    SCOPED_TRACE(save.setPath);
    CaveEditModel model;
    ASSERT_TRUE(model.Load(base, save.caveIndex, error)) << error;
    const uint8_t x = static_cast<uint8_t>(5 + records.size());
    ASSERT_TRUE(
        model.Insert(0, {.kind = CaveObjectKind::Point, .code = 0x02, .x = x, .y = 9}).done);
    const EditorSaveResult saved = SaveEditedCave(model, base, save.setPath, player.Path());
    ASSERT_TRUE(saved.saved) << saved.message;
    EXPECT_EQ(saved.setPath, save.folder + "/my-caves.cav");
    EXPECT_EQ(PlayerSetFolder(save.setPath, player.Path()), save.folder);
    records.push_back(model.RecordBytes());
  }
  // Every saved source is still the edit made for its own set.
  for (size_t i = 0; i < records.size(); ++i) {
    const std::string source = ReadText(fs::path(player.Path()) / saves[i].folder /
                                        (std::string(1, char('A' + saves[i].caveIndex)) + ".cave"));
    CompiledCave compiled;
    ASSERT_TRUE(CompileCaveSource("x.cave", source, compiled, error)) << error;
    EXPECT_EQ(compiled.record, records[i]) << saves[i].setPath;
  }
  // A folder from before the records goes on serving the set that opens it.
  fs::create_directories(fs::path(player.Path()) / "caves/older");
  EXPECT_EQ(PlayerSetFolder("/d/older.cav", player.Path()), "caves/older");
}

// The player saved cave A, then plays the installed set and opens its cave A: a save keeps the
// source saved before as "A.cave.1" instead of replacing it unseen.
TEST(EditorSave, ASavedSourceTheEditorDidNotStartFromIsKept) {
  ScratchFolder player;
  const std::vector<uint8_t> base = SmallSet();
  std::string error;
  CaveEditModel first;
  ASSERT_TRUE(first.Load(base, 0, error));
  ASSERT_TRUE(first.Insert(0, {.kind = CaveObjectKind::Point, .code = 0x02, .x = 7, .y = 7}).done);
  const EditorSaveResult saved = SaveEditedCave(first, base, "small.cav", player.Path());
  ASSERT_TRUE(saved.saved) << saved.message;
  const std::string earlier = ReadText(fs::path(player.Path()) / saved.sourcePath);

  // Edited again from the saved set: the editor started from that source, nothing is kept.
  CaveEditModel again;
  ASSERT_TRUE(again.Load(saved.setFile, 0, error));
  ASSERT_TRUE(again.Insert(0, {.kind = CaveObjectKind::Point, .code = 0x02, .x = 8, .y = 7}).done);
  const EditorSaveResult resaved =
      SaveEditedCave(again, saved.setFile, saved.setPath, player.Path());
  ASSERT_TRUE(resaved.saved) << resaved.message;
  EXPECT_FALSE(fs::exists(fs::path(player.Path()) / "caves/small/A.cave.1"));
  const std::string second = ReadText(fs::path(player.Path()) / saved.sourcePath);

  // From the installed set's own cave A: the saved source is kept before it is replaced.
  CaveEditModel fromInstalled;
  ASSERT_TRUE(fromInstalled.Load(base, 0, error));
  ASSERT_TRUE(
      fromInstalled.Insert(0, {.kind = CaveObjectKind::Point, .code = 0x03, .x = 9, .y = 9}).done);
  const EditorSaveResult over = SaveEditedCave(fromInstalled, base, "small.cav", player.Path());
  ASSERT_TRUE(over.saved) << over.message;
  EXPECT_NE(over.message.find("kept as A.cave.1"), std::string::npos) << over.message;
  EXPECT_EQ(ReadText(fs::path(player.Path()) / "caves/small/A.cave.1"), second);
  EXPECT_NE(second, earlier);
}

// The editor opened on a cave whose saved source differs from the cave as played says which of
// the two it shows, and Ctrl+O opens the other; a save from the saved source keeps no copy.
TEST(EditorSave, TheEditorSaysWhetherItShowsTheCaveAsPlayedOrTheSavedSource) {
  ScratchFolder player;
  const fs::path before = fs::current_path();
  fs::current_path(player.Path());  // the editor works in the player's folder
  const std::vector<uint8_t> base = SmallSet();
  std::string error;
  CaveEditModel edited;
  ASSERT_TRUE(edited.Load(base, 0, error));
  ASSERT_TRUE(edited.Insert(0, {.kind = CaveObjectKind::Point, .code = 0x02, .x = 7, .y = 7}).done);
  ASSERT_TRUE(SaveEditedCave(edited, base, "small.cav", ".").saved);

  CaveEditModel played;
  ASSERT_TRUE(played.Load(base, 0, error));
  CaveEditor editor;
  ASSERT_TRUE(editor.Open(base, "small.cav", 0, 0));
  EXPECT_EQ(editor.Message(),
            "cave A as played; your saved source caves/small/A.cave differs (Ctrl+O opens it)");
  EXPECT_EQ(editor.model.RecordBytes(), played.RecordBytes());
  editor.ToggleSavedSource();
  EXPECT_EQ(editor.Message(),
            "cave A from your saved source caves/small/A.cave (Ctrl+O: the cave as played)");
  EXPECT_EQ(editor.model.RecordBytes(), edited.RecordBytes());
  ASSERT_TRUE(
      editor.model.Insert(0, {.kind = CaveObjectKind::Point, .code = 0x02, .x = 9, .y = 9}).done);
  editor.ToggleSavedSource();
  EXPECT_NE(editor.Message().find("unsaved edits"), std::string::npos) << editor.Message();
  const EditorSaveResult saved =
      SaveEditedCave(editor.model, base, "small.cav", ".", editor.StartRecord());
  ASSERT_TRUE(saved.saved) << saved.message;
  EXPECT_FALSE(fs::exists("caves/small/A.cave.1")) << "the editor had opened that very source";
  fs::current_path(before);
}

}  // namespace
