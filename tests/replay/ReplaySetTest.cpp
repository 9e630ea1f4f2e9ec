// A replay's set is found by its SHA-256 where the game ran, in its caves/ folder or in the
// working folder; a file of the same name holding another set is passed over with a clear reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/SafeFile.h"
#include "replay/ReplaySet.h"
#include "tests/replay/ReplayTestSupport.h"
#include "tests/support/ScratchFolder.h"

namespace {

void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  ASSERT_EQ(WriteFileSafely(path, std::string(bytes.begin(), bytes.end()), SafeWrite::Replace), 0);
}

TEST(ReplaySet, FoundByItsShaBesideTheReplaysOrInCaves) {
  ScratchFolder folder;
  const std::vector<uint8_t> set = GameCaveSet();
  const Replay replay = ReplayOfSolution(set, GameSolutions()[0]);
  const std::string replayPath = folder.Path() + "/given/replays/a.replay";
  const std::string text = FormatReplay(replay);
  Write(replayPath, std::vector<uint8_t>(text.begin(), text.end()));
  std::string found, error;
  std::vector<uint8_t> bytes;
  EXPECT_FALSE(FindReplaySet(replayPath, replay, &found, &bytes, &error));
  EXPECT_EQ(error,
            "the cave set \"gravlox1_real.cav\" of the replay is not beside it, in its "
            "caves/ folder or here");
  std::vector<uint8_t> other = set;
  other.back() ^= 1;
  Write(folder.Path() + "/given/gravlox1_real.cav", other);
  EXPECT_FALSE(FindReplaySet(replayPath, replay, &found, &bytes, &error));
  EXPECT_EQ(error,
            "the cave set \"gravlox1_real.cav\" found for the replay is not the one it was "
            "played on");
  Write(folder.Path() + "/given/caves/gravlox1_real.cav", set);
  ASSERT_TRUE(FindReplaySet(replayPath, replay, &found, &bytes, &error)) << error;
  EXPECT_EQ(found, folder.Path() + "/given/replays/../caves/gravlox1_real.cav");
  EXPECT_EQ(bytes, set);
}

}  // namespace
